// Test support for the cases where who runs the program matters: a body run
// in a forked child as an unprivileged user (CI runs the tests as root, whom
// file permissions do not bind), with a time limit so that a hang fails the
// test instead of stopping the run, and a small real file system to fill.
// Header only, so that the platform suites, which link the platform alone,
// use it too. The child reports through its exit code only: 0 when its body
// finished with no failed assertion; gtest prints the failures there.
//
//   GiveToUnprivileged(".");                 // the temp folder, for nobody
//   RunUnprivileged([] {                     // nobody, in a child
//       RunProgram("Alt-H");
//       EXPECT_EQ(MessageLine(), "done");    // failures count in the parent
//   });                                      // a failure is the test's
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

// The user the children run as: nobody (65534) when the tests run as root,
// else the test's own user, who is unprivileged already.
inline uid_t UnprivilegedUid();
inline gid_t UnprivilegedGid();

// Hands path (not following a link) to that user; nothing when not root.
inline void GiveToUnprivileged(const std::string& path);

// Runs body in a forked child: first setup as the test's own user (root in
// CI: what only root may do, such as mounting), then body as the
// unprivileged user. The child is killed after seconds. True when body ran
// to its end without a failed assertion; otherwise a test failure names
// what happened (a failed assertion, a crash, a hang) and false is returned.
// The assertions' own texts appear in the child's output.
inline bool RunUnprivileged(const std::function<void()>& body, int seconds = 60,
                            const std::function<void()>& setup = {});
// The same without the change of user: a body that may hang, run in a child.
inline bool RunInChild(const std::function<void()>& body, int seconds = 60);

// Inside a child only (setup of RunUnprivileged or RunInChild): mounts a
// tmpfs of bytes on the existing folder dir in a mount namespace of the
// child's own, so that nothing outside sees it and it goes with the child.
// Root mounts it directly; another user through a user namespace of his
// own (he is then root inside it, and the child stays that user). Returns
// an empty string, or why it could not (no namespaces in this container).
inline std::string MountSmallFileSystem(const std::string& dir, std::uint64_t bytes);
// Why MountSmallFileSystem cannot work here (tried in a child), or empty:
// only a container without mount and user namespaces lacks them.
inline std::string SmallFileSystemUnavailable();
// Fills the file system fillerPath is on: that file grown until the disk is
// full; true when it is.
inline bool FillFileSystem(const std::string& fillerPath);

namespace unprivileged_detail {

inline constexpr uid_t Nobody = 65534;
inline constexpr int ChildFailed = 1;
inline constexpr int ChildNotUnprivileged = 2;

// Set in a child that made a user namespace of its own: its root there is
// the test's user outside, and it has no other user to become.
inline bool InOwnUserNamespace = false;

inline bool Root() {
    return geteuid() == 0 && !InOwnUserNamespace;
}

// Ends the child without the parent's atexit work (gtest's reports).
[[noreturn]] inline void EndChild(int code) {
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(code);
}

inline bool DropPrivileges() {
    if (!Root()) return true;
    return setgroups(0, nullptr) == 0 && setgid(UnprivilegedGid()) == 0 &&
           setuid(UnprivilegedUid()) == 0 && geteuid() != 0;
}

inline bool RunChild(const std::function<void()>& body, int seconds,
                     const std::function<void()>& setup, bool drop) {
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

inline bool WriteText(const std::string& path, const std::string& text) {
    std::ofstream out(path);
    out << text;
    out.close();
    return static_cast<bool>(out);
}

} // namespace unprivileged_detail

inline uid_t UnprivilegedUid() {
    return unprivileged_detail::Root() ? unprivileged_detail::Nobody : geteuid();
}

inline gid_t UnprivilegedGid() {
    return unprivileged_detail::Root() ? unprivileged_detail::Nobody : getegid();
}

inline void GiveToUnprivileged(const std::string& path) {
    if (unprivileged_detail::Root() &&
        lchown(path.c_str(), UnprivilegedUid(), UnprivilegedGid()) != 0)
        ADD_FAILURE() << "lchown " << path << ": " << std::strerror(errno);
}

inline bool RunUnprivileged(const std::function<void()>& body, int seconds,
                            const std::function<void()>& setup) {
    return unprivileged_detail::RunChild(body, seconds, setup, true);
}

inline bool RunInChild(const std::function<void()>& body, int seconds) {
    return unprivileged_detail::RunChild(body, seconds, {}, false);
}

inline std::string MountSmallFileSystem(const std::string& dir, std::uint64_t bytes) {
    const uid_t uid = geteuid();
    const gid_t gid = getegid();
    if (unshare(CLONE_NEWNS) != 0) {
        // Not root (or a container without the right): a user namespace of
        // our own, in which we are root with the same files.
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return std::string("no mount namespace: ") + std::strerror(errno);
        if (!unprivileged_detail::WriteText("/proc/self/setgroups", "deny") ||
            !unprivileged_detail::WriteText("/proc/self/uid_map",
                                            "0 " + std::to_string(uid) + " 1") ||
            !unprivileged_detail::WriteText("/proc/self/gid_map",
                                            "0 " + std::to_string(gid) + " 1"))
            return "the user namespace's maps could not be written";
        unprivileged_detail::InOwnUserNamespace = true;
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

inline std::string SmallFileSystemUnavailable() {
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

inline bool FillFileSystem(const std::string& fillerPath) {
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
