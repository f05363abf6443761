// The ways a Rewrite reaches its target (file_replace.h), and the clean-up
// of the program's own left-over hidden files.
#include "platform/file_replace.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>

#include "platform/fd_output.h"
#include "platform/signals.h"

namespace {

enum IoStatus {
    FileNotFound = 2,
    PathNotFound = 3,
    TooManyOpenFiles = 4,
    AccessDenied = 5,
    NotAFile = 12, // a device or FIFO that cannot be written now
};

constexpr int InPlaceStallMs = 5000; // a device or FIFO that takes nothing this long fails
constexpr const char* Marker = ".verali-";
constexpr std::size_t RandomPart = 6; // the XXXXXX of mkstemp

std::string DirOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The folder part as it is written before a file name: "" or "dir/".
std::string PrefixOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

bool Writable(const std::string& path, int how) {
    return faccessat(AT_FDCWD, path.c_str(), how, AT_EACCESS) == 0;
}

bool Before(const timespec& a, const timespec& b) {
    return a.tv_sec != b.tv_sec ? a.tv_sec < b.tv_sec : a.tv_nsec < b.tv_nsec;
}

bool AllDigits(const std::string& s) {
    if (s.empty()) return false;
    for (const char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

bool AllAlnum(const std::string& s) {
    for (const char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
            return false;
    return true;
}

// ".NAME.verali-PID-XXXXXX": the process that made it, or 0 when name is
// not of that form.
pid_t OwnerOfLeftOver(const std::string& name) {
    if (name.size() < 2 || name[0] != '.') return 0;
    const std::size_t marker = name.rfind(Marker);
    if (marker == std::string::npos || marker == 0) return 0;
    const std::string rest = name.substr(marker + std::string(Marker).size());
    const std::size_t dash = rest.find('-');
    if (dash == std::string::npos || rest.size() - dash - 1 != RandomPart) return 0;
    const std::string pid = rest.substr(0, dash);
    if (!AllDigits(pid) || pid.size() > 9) return 0;
    return static_cast<pid_t>(std::atol(pid.c_str()));
}

// The process is gone (a process of another user still counts as there).
bool Gone(pid_t pid) {
    return pid != getpid() && kill(pid, 0) != 0 && errno == ESRCH;
}

// ".BASE.XXXXXX": what earlier versions of the program left beside BASE.
bool EarlierLeftOver(const std::string& name, const std::string& base) {
    const std::string start = "." + base + ".";
    return name.size() == start.size() + RandomPart && name.compare(0, start.size(), start) == 0 &&
           AllAlnum(name.substr(start.size()));
}

// Removes from dir the hidden files that killed saves left: made before
// this run started, by a process that is gone (or, for the earlier form,
// beside the file now being saved).
void RemoveLeftOvers(const std::string& dir, const std::string& base) {
    DIR* d = opendir(dir.c_str());
    if (d == nullptr) return;
    const timespec& start = RunStart();
    while (const dirent* e = readdir(d)) {
        const std::string name = e->d_name;
        if (name.size() < 2 || name[0] != '.') continue;
        const pid_t owner = OwnerOfLeftOver(name);
        if (owner == 0 && !EarlierLeftOver(name, base)) continue;
        if (owner != 0 && !Gone(owner)) continue;
        const std::string path = (dir == "/" ? "" : dir) + "/" + name;
        struct stat st;
        if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid())
            continue;
        if (Before(st.st_mtim, start)) unlink(path.c_str());
    }
    closedir(d);
}

// The kernel's rule for links in shared sticky folders: a link there is
// followed only when it belongs to the follower or to the folder's owner.
bool FollowAllowed(const std::string& link, const struct stat& linkStat) {
    struct stat dir;
    if (stat(DirOf(link).c_str(), &dir) != 0) return false;
    const bool shared = (dir.st_mode & S_ISVTX) != 0 && (dir.st_mode & S_IWOTH) != 0;
    return !shared || linkStat.st_uid == geteuid() || linkStat.st_uid == dir.st_uid;
}

// A rename over target would lose something or is not allowed: other names
// of the file, a folder that takes no new file, or a sticky folder in which
// only the file's owner (or the folder's) may replace it.
bool RenameWouldHarm(const std::string& target, const struct stat& st) {
    if (st.st_nlink > 1) return true;
    const std::string dir = DirOf(target);
    if (!Writable(dir, W_OK | X_OK)) return true;
    struct stat folder;
    if (stat(dir.c_str(), &folder) != 0) return true;
    const uid_t me = geteuid();
    return (folder.st_mode & S_ISVTX) != 0 && me != 0 && st.st_uid != me && folder.st_uid != me;
}

// An anonymous file for the new contents of an in-place save: nothing of it
// can be left behind.
std::FILE* AnonymousFile() {
    const int fd = memfd_create("verali-save", MFD_CLOEXEC);
    if (fd < 0) return std::tmpfile();
    std::FILE* file = fdopen(fd, "w+b");
    if (file == nullptr) close(fd);
    return file;
}

std::FILE* OpenInPlace(const std::string& target, bool regular, Replacement& r, int& status) {
    const int fd = open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        status = !regular ? NotAFile : DosOpenError(errno, target); // ENXIO: a FIFO, no reader
        return nullptr;
    }
    std::FILE* file = AnonymousFile();
    if (file == nullptr) {
        close(fd);
        status = TooManyOpenFiles;
        return nullptr;
    }
    r.How = Replacement::InPlace;
    r.Target = target;
    r.TargetFd = fd;
    r.Regular = regular;
    return file;
}

enum class TempOutcome { Opened, InPlaceInstead, Failed };

// The hidden new file beside target, with the old file's permissions, owner
// and group (old is null for a new file). InPlaceInstead when the folder
// takes no new file or the owner or group cannot be kept.
TempOutcome OpenTemp(const std::string& target, const struct stat* old, const char* mode,
                     Replacement& r, std::FILE*& file, int& status) {
    std::string temp = PrefixOf(target) + "." + BaseOf(target) + Marker + std::to_string(getpid()) +
                       "-" + std::string(RandomPart, 'X');
    BlockTerminationSignals();
    const int fd = mkostemp(temp.data(), O_CLOEXEC);
    const int error = errno;
    const int slot = fd >= 0 ? HoldTempFile(temp.c_str()) : -1;
    UnblockTerminationSignals();
    if (fd < 0) {
        if (error == EACCES || error == EPERM || error == EROFS || error == ENAMETOOLONG)
            return TempOutcome::InPlaceInstead;
        status = DosOpenError(error, target);
        return TempOutcome::Failed;
    }
    const auto drop = [&] {
        close(fd);
        BlockTerminationSignals();
        unlink(temp.c_str());
        ReleaseTempFile(slot);
        UnblockTerminationSignals();
    };
    mode_t permissions;
    if (old != nullptr) {
        struct stat mine;
        if (fstat(fd, &mine) != 0 || ((mine.st_uid != old->st_uid || mine.st_gid != old->st_gid) &&
                                      fchown(fd, old->st_uid, old->st_gid) != 0)) {
            drop();
            return TempOutcome::InPlaceInstead;
        }
        permissions = old->st_mode & 07777;
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        permissions = 0666 & ~mask;
    }
    fchmod(fd, permissions); // after the chown, which clears set-id bits
    file = fdopen(fd, mode);
    if (file == nullptr) {
        drop();
        status = TooManyOpenFiles;
        return TempOutcome::Failed;
    }
    r.How = Replacement::Rename;
    r.Target = target;
    r.Temp = temp;
    r.TempSlot = slot;
    return TempOutcome::Opened;
}

// Copies bytes over the regular file fd from its start and cuts it there.
// The room of the whole new contents is taken first (what the file grows by,
// and the holes of a sparse old file), so that a full disk fails before
// anything of the old contents is overwritten.
bool WriteOver(int fd, const std::string& bytes) {
    const off_t size = static_cast<off_t>(bytes.size());
    if (size > 0 && fallocate(fd, 0, 0, size) != 0 && errno != EOPNOTSUPP) return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n =
            pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return ftruncate(fd, size) == 0 && fsync(fd) == 0;
}

} // namespace

const timespec& RunStart() {
    static const timespec start = [] {
        timespec t{};
        clock_gettime(CLOCK_REALTIME, &t);
        return t;
    }();
    return start;
}

int DosOpenError(int error, const std::string& path) {
    switch (error) {
    case ENOENT: {
        struct stat st;
        const std::string parent = DirOf(path);
        return stat(parent.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? FileNotFound : PathNotFound;
    }
    case ENOTDIR: return PathNotFound;
    case EMFILE:
    case ENFILE: return TooManyOpenFiles;
    default: return AccessDenied;
    }
}

std::FILE* BeginReplacement(const std::string& path, const char* mode, Replacement& r,
                            int& status) {
    r = Replacement{};
    std::string target = path;
    struct stat link;
    if (lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
        if (!FollowAllowed(path, link)) {
            status = AccessDenied;
            return nullptr;
        }
        char resolved[PATH_MAX];
        if (realpath(path.c_str(), resolved) != nullptr) target = resolved;
        // A dangling link is replaced by the new file, as a missing file would be.
    }
    struct stat st;
    const bool exists = stat(target.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) {
        status = AccessDenied;
        return nullptr;
    }
    if (exists && !S_ISREG(st.st_mode)) return OpenInPlace(target, false, r, status);
    if (exists && !Writable(target, W_OK)) {
        status = AccessDenied;
        return nullptr;
    }
    RemoveLeftOvers(DirOf(target), BaseOf(target));
    if (exists && RenameWouldHarm(target, st)) return OpenInPlace(target, true, r, status);
    std::FILE* file = nullptr;
    switch (OpenTemp(target, exists ? &st : nullptr, mode, r, file, status)) {
    case TempOutcome::Opened: return file;
    case TempOutcome::Failed: return nullptr;
    case TempOutcome::InPlaceInstead: break;
    }
    if (!exists) {
        status = AccessDenied;
        return nullptr;
    }
    return OpenInPlace(target, true, r, status);
}

bool ReadBackContents(std::FILE* file, std::string& bytes) {
    bytes.clear();
    if (std::fseek(file, 0, SEEK_SET) != 0) return false;
    char chunk[4096];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.append(chunk, n);
    return std::ferror(file) == 0;
}

bool FinishReplacement(Replacement& r, const std::string& bytes, bool ok) {
    bool done = false;
    if (r.How == Replacement::Rename) {
        BlockTerminationSignals();
        // A signal during the save removed the hidden file: the rename fails.
        done = ok && std::rename(r.Temp.c_str(), r.Target.c_str()) == 0;
        if (!done) unlink(r.Temp.c_str());
        ReleaseTempFile(r.TempSlot);
        UnblockTerminationSignals();
    } else if (r.How == Replacement::InPlace) {
        if (ok)
            done = r.Regular ? WriteOver(r.TargetFd, bytes)
                             : WriteAll(r.TargetFd, bytes.data(), bytes.size(), InPlaceStallMs) ==
                                   WriteOutcome::Written;
        if (close(r.TargetFd) != 0) done = false;
    }
    r = Replacement{};
    return done;
}
