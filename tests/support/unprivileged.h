// Test support for the cases where who runs the program matters: a body run
// in a forked child as an unprivileged user (CI runs the tests as root, whom
// file permissions do not bind), with a time limit so that a hang fails the
// test instead of stopping the run, and a small real file system to fill.
//
//   GiveToUnprivileged(".");                 // the temp folder, for nobody
//   RunUnprivileged([] {                     // nobody, in a child
//       RunProgram("Alt-H");
//       EXPECT_EQ(MessageLine(), "done");    // failures count in the parent
//   });                                      // a failure is the test's
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>

// The user the children run as: nobody (65534) when the tests run as root,
// else the test's own user, who is unprivileged already.
uid_t UnprivilegedUid();
gid_t UnprivilegedGid();

// Hands path (not following a link) to that user; nothing when not root.
void GiveToUnprivileged(const std::string& path);

// Runs body in a forked child: first setup as the test's own user (root in
// CI: what only root may do, such as mounting), then body as the
// unprivileged user. The child is killed after seconds. True when body ran
// to its end without a failed assertion; otherwise a test failure names
// what happened (a failed assertion, a crash, a hang) and false is returned.
// The assertions' own texts appear in the child's output.
bool RunUnprivileged(const std::function<void()>& body, int seconds = 60,
                     const std::function<void()>& setup = {});
// The same without the change of user: a body that may hang, run in a child.
bool RunInChild(const std::function<void()>& body, int seconds = 60);

// Inside a child only (setup of RunUnprivileged or RunInChild): mounts a
// tmpfs of bytes on the existing folder dir in a mount namespace of the
// child's own, so that nothing outside sees it and it goes with the child.
// Root mounts it directly; another user through a user namespace of his
// own (he is then root inside it, and the child stays that user). Returns
// an empty string, or why it could not (no namespaces in this container).
std::string MountSmallFileSystem(const std::string& dir, std::uint64_t bytes);
// Why MountSmallFileSystem cannot work here (tried in a child), or empty:
// only a container without mount and user namespaces lacks them.
std::string SmallFileSystemUnavailable();
// Fills the file system of dir: a file of that name grown until the disk
// is full; true when it is.
bool FillFileSystem(const std::string& fillerPath);
