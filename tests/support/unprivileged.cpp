// Children for the permission, hang and full-disk tests (unprivileged.h).
// The child reports through its exit code only: 0 when its body finished
// with no failed assertion, 1 otherwise; gtest prints the failures there.
#include "unprivileged.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr uid_t Nobody = 65534;
constexpr int ChildFailed = 1;
constexpr int ChildNotUnprivileged = 2;

// Set in a child that made a user namespace of its own: its root there is
// the test's user outside, and it has no other user to become.
bool InOwnUserNamespace = false;

bool Root() {
    return geteuid() == 0 && !InOwnUserNamespace;
}

// Ends the child without the parent's atexit work (gtest's reports).
[[noreturn]] void EndChild(int code) {
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(code);
}

bool DropPrivileges() {
    if (!Root()) return true;
    return setgroups(0, nullptr) == 0 && setgid(UnprivilegedGid()) == 0 &&
           setuid(UnprivilegedUid()) == 0 && geteuid() != 0;
}

bool RunChild(const std::function<void()>& body, int seconds, const std::function<void()>& setup,
              bool drop) {
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t pid = fork();
    if (pid < 0) {
        ADD_FAILURE() << "fork: " << std::strerror(errno);
        return false;
    }
    if (pid == 0) {
        alarm(static_cast<unsigned>(seconds)); // SIGALRM's default action ends a hung child
        if (setup) setup();
        if (::testing::Test::HasFailure()) EndChild(ChildFailed);
        if (drop && !DropPrivileges()) EndChild(ChildNotUnprivileged);
        body();
        EndChild(::testing::Test::HasFailure() ? ChildFailed : 0);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
    if (WIFEXITED(status) && WEXITSTATUS(status) == ChildNotUnprivileged)
        ADD_FAILURE() << "the child could not become user " << UnprivilegedUid();
    else if (WIFEXITED(status))
        ADD_FAILURE() << "the child's assertions failed (their texts are above)";
    else if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM)
        ADD_FAILURE() << "the child was still running after " << seconds << " s: a hang";
    else if (WIFSIGNALED(status))
        ADD_FAILURE() << "the child ended by signal " << WTERMSIG(status);
    return false;
}

bool WriteText(const std::string& path, const std::string& text) {
    std::ofstream out(path);
    out << text;
    out.close();
    return static_cast<bool>(out);
}

} // namespace

uid_t UnprivilegedUid() {
    return Root() ? Nobody : geteuid();
}

gid_t UnprivilegedGid() {
    return Root() ? Nobody : getegid();
}

void GiveToUnprivileged(const std::string& path) {
    if (Root() && lchown(path.c_str(), UnprivilegedUid(), UnprivilegedGid()) != 0)
        ADD_FAILURE() << "lchown " << path << ": " << std::strerror(errno);
}

bool RunUnprivileged(const std::function<void()>& body, int seconds,
                     const std::function<void()>& setup) {
    return RunChild(body, seconds, setup, true);
}

bool RunInChild(const std::function<void()>& body, int seconds) {
    return RunChild(body, seconds, {}, false);
}

std::string MountSmallFileSystem(const std::string& dir, std::uint64_t bytes) {
    const uid_t uid = geteuid();
    const gid_t gid = getegid();
    if (unshare(CLONE_NEWNS) != 0) {
        // Not root (or a container without the right): a user namespace of
        // our own, in which we are root with the same files.
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return std::string("no mount namespace: ") + std::strerror(errno);
        if (!WriteText("/proc/self/setgroups", "deny") ||
            !WriteText("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
            !WriteText("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
            return "the user namespace's maps could not be written";
        InOwnUserNamespace = true;
    }
    if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return std::string("private mounts: ") + std::strerror(errno);
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0777";
    if (mount("tmpfs", dir.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0)
        return std::string("tmpfs: ") + std::strerror(errno);
    GiveToUnprivileged(dir);
    chmod(dir.c_str(), 0755);
    return "";
}

std::string SmallFileSystemUnavailable() {
    char dir[] = "/tmp/verali-mount-XXXXXX";
    if (mkdtemp(dir) == nullptr) return "no temporary folder";
    int fds[2];
    if (pipe(fds) != 0) return "no pipe";
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const std::string why = MountSmallFileSystem(dir, 4096);
        const ssize_t ignored = write(fds[1], why.data(), why.size());
        static_cast<void>(ignored);
        _exit(0);
    }
    close(fds[1]);
    std::string why;
    char chunk[256];
    for (ssize_t n; (n = read(fds[0], chunk, sizeof chunk)) > 0;)
        why.append(chunk, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    rmdir(dir);
    if (pid < 0) return "no fork";
    return why;
}

bool FillFileSystem(const std::string& fillerPath) {
    const int fd = open(fillerPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const std::vector<char> block(4096, 'f');
    bool full = false;
    for (;;) {
        const ssize_t n = write(fd, block.data(), block.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            full = errno == ENOSPC;
            break;
        }
    }
    // The last partial block too: a byte at a time until nothing fits.
    while (full && write(fd, "f", 1) == 1) {
    }
    close(fd);
    return full;
}
