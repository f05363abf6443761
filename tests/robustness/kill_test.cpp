// The built program killed at random moments of a long run of saves and
// Alt-H, as a user's session ends when the machine or the terminal goes:
// SIGKILL mostly, and SIGTERM, SIGHUP and SIGINT, which end it as Ctrl-End
// does. Every file is whole afterwards; the termination signals leave no
// hidden file; what the kills left is gone after the next save there.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "common/real_codec.h"
#include "tests/support/temp_dir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string CurveFile(int n) {
    std::string bytes;
    const auto add = [&bytes](Real v) {
        const RealBytes b = EncodeReal10(v);
        bytes.append(b.begin(), b.end());
    };
    for (Real v : {Real(12345), Real(n), Real(0), Real(0), Real(10), Real(1)}) add(v);
    for (int i = 1; i <= n; ++i)
        for (Real v : {Real(1), Real(0), Real(2), Real(0), Real(0), -Real(i)}) add(v);
    return bytes;
}

// The program on the key script file, its output dropped.
pid_t Start(const std::string& script) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::string program = VERALI_PROGRAM, headless = "--headless", keys = "--keys";
    std::string path = script;
    char* argv[] = {program.data(), headless.data(), keys.data(), path.data(), nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

int Wait(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

// The hidden new files of saves ("." NAME ".verali-" PID "-" ...) in the
// folder; of one process only when pid is given.
std::vector<std::string> HiddenFiles(pid_t pid = 0) {
    const std::string mark = pid == 0 ? ".verali-" : ".verali-" + std::to_string(pid) + "-";
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(".")) {
        const std::string name = e.path().filename().string();
        if (name[0] == '.' && name.find(mark) != std::string::npos) names.push_back(name);
    }
    return names;
}

class KillTest : public InTempDir {};

TEST_F(KillTest, KillsDuringSavesLeaveEveryFileWholeAndNothingAfterTheNextSave) {
    const std::string five = CurveFile(5), old = CurveFile(1), settings(44, '\x01');
    WriteFile("0SRC.SPX", five); // listed first: the curves every run saves
    WriteFile("A.SPX", old);
    WriteFile("B.SPX", old);
    WriteFile("VERALI.INI", settings);
    {
        std::ofstream script("run.keys");
        script << "Ctrl-R Enter\n";
        for (int i = 0; i < 3000; ++i) // over half a second even on a RAM disk
            script << R"(Ctrl-S "A" Enter Y Alt-H Ctrl-S "B" Enter Y Ctrl-H T Esc)" << '\n';
    }
    // A left-over of a process that still runs stays (pid 1 always does).
    const std::string alive = ".A.SPX.verali-1-abcdef";
    WriteFile(alive, "x");

    std::mt19937 random(20270103);
    // SIGKILL at any moment; the other signals once the program has surely
    // set up its handler (its start takes some 30 ms under the sanitizers).
    std::uniform_int_distribution<int> killDelayMs(5, 150), signalDelayMs(100, 250);
    const int signals[] = {SIGTERM, SIGHUP, SIGINT};
    constexpr int Rounds = 48;
    int killedMidway = 0, endedAsCtrlEnd = 0, killsThatLeftAFile = 0;
    for (int round = 0; round < Rounds; ++round) {
        const bool kill9 = round % 4 != 0;
        const int signal = kill9 ? SIGKILL : signals[(round / 4) % 3];
        SCOPED_TRACE("round " + std::to_string(round) + ", signal " + std::to_string(signal));
        const pid_t pid = Start("run.keys");
        ASSERT_GT(pid, 0);
        const int delay = kill9 ? killDelayMs(random) : signalDelayMs(random);
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        kill(pid, signal);
        const int status = Wait(pid);
        if (WIFSIGNALED(status) && WTERMSIG(status) == signal) ++killedMidway;
        for (const char* name : {"A.SPX", "B.SPX"}) {
            const std::string bytes = ReadFile(name);
            EXPECT_TRUE(bytes == old || bytes == five) << name << ": " << bytes.size() << " bytes";
        }
        EXPECT_EQ(ReadFile("VERALI.INI").size(), 44u);
        const int hidden = static_cast<int>(HiddenFiles(pid).size());
        if (kill9) {
            killsThatLeftAFile += hidden > 0 ? 1 : 0;
        } else {
            // Ended as by Ctrl-End (or, before it set up its handler, by the
            // signal itself); its own hidden file is gone either way.
            EXPECT_TRUE((WIFEXITED(status) && WEXITSTATUS(status) == 0) ||
                        (WIFSIGNALED(status) && WTERMSIG(status) == signal));
            if (WIFEXITED(status) && WEXITSTATUS(status) == 0) ++endedAsCtrlEnd;
            EXPECT_EQ(hidden, 0) << "it left none of its own";
        }
    }
    EXPECT_EQ(killedMidway + endedAsCtrlEnd, Rounds) << "every run was still saving";
    EXPECT_GE(endedAsCtrlEnd, Rounds / 8);

    // The next saves clean what the kills left in the folder (and, should
    // no kill have hit a save, what a killed run of ours would have left, and
    // what earlier versions left beside the file).
    pid_t gone = Start("/nonexistent.keys");
    ASSERT_GT(gone, 0);
    Wait(gone);
    WriteFile(".B.SPX.verali-" + std::to_string(gone) + "-Zq3xYw", "half a save");
    WriteFile(".A.SPX.k2LmQ9", "half a save");
    {
        std::ofstream script("once.keys");
        script << R"(Ctrl-R Enter Ctrl-S "A" Enter Y Ctrl-S "B" Enter Y Alt-H Ctrl-End)" << '\n';
    }
    const int status = Wait(Start("once.keys"));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(HiddenFiles(), std::vector<std::string>{alive});
    EXPECT_FALSE(fs::exists(".A.SPX.k2LmQ9"));
    EXPECT_EQ(ReadFile("A.SPX"), five);
    EXPECT_EQ(ReadFile("B.SPX"), five);
    std::printf("%d rounds: %d ended by the signal, %d as Ctrl-End; %d SIGKILLs left a hidden "
                "file, none there after the next save\n",
                Rounds, killedMidway, endedAsCtrlEnd, killsThatLeftAFile);
}

} // namespace
