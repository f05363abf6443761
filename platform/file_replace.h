// Inside the platform layer only: how a Rewrite of files.cpp puts its new
// contents where the old file was, without losing what is there.
//
// - A regular file the program may replace gets a hidden new file beside it
//   (".NAME.verali-PID-XXXXXX", given the old file's permissions, owner and
//   group), renamed over it once complete.
// - A regular file that a rename would harm is written in place: when the
//   new file could not be given the old one's owner or group, when the
//   folder cannot take a new file (not writable, or a sticky folder where
//   only the file's owner may replace it), and when the file has other hard
//   links. The new contents are gathered in an anonymous file first and
//   copied over the old ones only once complete, with their room reserved
//   beforehand, so a full disk still leaves the old file as it was.
// - A device, FIFO or socket is never replaced: it is written in place,
//   opened without waiting (a FIFO nobody reads is refused at once).
// - A symbolic link in a shared sticky folder (world-writable, like /tmp) is
//   followed only as the kernel's link protection allows: when it belongs to
//   the saving user or to the folder's owner. Otherwise the save is refused.
//
// Each save in a folder first removes the program's own left-over hidden
// files there from runs that were killed (made before this run started, by
// a process that is gone), and ".NAME.XXXXXX" left by earlier versions for
// the file being saved.
#pragma once

#include <cstdio>
#include <ctime>
#include <string>

struct Replacement {
    enum Method { None, Rename, InPlace } How = None;
    std::string Target;  // the host path finally written (a link's file)
    std::string Temp;    // Rename: the hidden new file
    int TempSlot = -1;   // Rename: its slot with the signal handler
    int TargetFd = -1;   // InPlace: the target, open for writing
    bool Regular = true; // InPlace: a regular file (else a device or FIFO)
};

// Starts the save of path (host form): the stream the new contents are
// written to (opened in mode), or nullptr with a DOS status (5 access
// denied, 2/3 not found, 4 too many files, 12 a device or FIFO that cannot
// be written now, as a FIFO nobody reads).
std::FILE* BeginReplacement(const std::string& path, const char* mode, Replacement& r, int& status);
// The new contents of an InPlace save, read back from its stream before it
// is closed; false on a read error.
bool ReadBackContents(std::FILE* file, std::string& bytes);
// Ends the save after its stream was closed: ok (every write, the flush, the
// sync and the close succeeded) puts the new contents in place, otherwise the
// old file stays and the hidden file is removed. True when the target holds
// the new contents.
bool FinishReplacement(Replacement& r, const std::string& bytes, bool ok);

// The DOS status for an open that failed with errno error: 2 file not found,
// 3 path not found, 4 too many open files, 5 access denied.
int DosOpenError(int error, const std::string& path);
// When this run started, as its first file operation saw it: left-overs
// older than that belong to no save in progress.
const timespec& RunStart();
