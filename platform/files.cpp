// Record and text files with one sticky I/O status, for the settings file,
// the data files and the help document. Every operation after a failure is
// skipped until the caller reads IOResult, so a command issues its reads or
// writes, closes, and tests the status once. Close always gives the host
// file back, even after a failure. Status codes are DOS's and the classic
// run-time library's: 2 file not found, 3 path not found, 4 too many open
// files, 5 access denied, 100 read error (also a short record or reading past
// the end), 101 write error, 102 not assigned, 103 not open, 104 not open for
// input, 105 not open for output.
//
// Rewrite writes a hidden new file in the target's directory and renames it
// over the target when the file is given back with every write, the flush,
// the sync and the close successful; on any failure the new file is removed
// and the old one was never touched, so a full disk or a crash during a save
// cannot lose the file that was there before.
#include "platform/files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/backends.h"
#include "platform/dos.h"

namespace {

enum IoStatus {
    FileNotFound = 2,
    PathNotFound = 3,
    TooManyOpenFiles = 4,
    AccessDenied = 5,
    ReadError = 100,
    WriteError = 101,
    NotAssigned = 102,
    NotOpen = 103,
    NotOpenForInput = 104,
    NotOpenForOutput = 105,
};

enum LastOperation { NoOperation, ReadOperation, WriteOperation };

constexpr int EndOfText = 0x1A; // Ctrl-Z ends a DOS text file

constinit FileFaults Faults{0, 0, 0, -1};

// Counts an operation down to its injected fault; true when this one fails.
bool Injected(std::uint32_t& countdown) {
    return countdown != 0 && --countdown == 0;
}

// How many of n bytes a write may put on the disk before it is full.
std::size_t WritableBytes(std::size_t n) {
    if (Faults.DiskFullAfter < 0) return n;
    const std::size_t room = static_cast<std::size_t>(Faults.DiskFullAfter);
    const std::size_t fits = n < room ? n : room;
    Faults.DiskFullAfter -= static_cast<std::int64_t>(fits);
    return fits;
}

// fwrite with the injected faults: false when not every byte was written.
bool WriteBytes(const void* data, std::size_t n, std::FILE* file) {
    if (Injected(Faults.FailWrite)) return false;
    const std::size_t fits = WritableBytes(n);
    return std::fwrite(data, 1, fits, file) == fits && fits == n;
}

// fclose with the injected fault: the file is closed all the same.
bool CloseBytes(std::FILE* file) {
    const bool failed = Injected(Faults.FailClose);
    return std::fclose(file) == 0 && !failed;
}

bool ParentExists(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return true;
    struct stat st;
    const std::string parent = slash == 0 ? "/" : path.substr(0, slash);
    return stat(parent.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int OpenError(int error, const std::string& path) {
    switch (error) {
    case ENOENT: return ParentExists(path) ? FileNotFound : PathNotFound;
    case ENOTDIR: return PathNotFound;
    case EMFILE:
    case ENFILE: return TooManyOpenFiles;
    default: return AccessDenied;
    }
}

bool IsDirectory(std::FILE* file) {
    struct stat st;
    return fstat(fileno(file), &st) == 0 && S_ISDIR(st.st_mode);
}

// Opens path (host form) in mode; on failure sets status and gives nullptr.
std::FILE* Open(const std::string& path, const char* mode, int& status) {
    std::FILE* file = std::fopen(path.c_str(), mode);
    if (!file) {
        status = OpenError(errno, path);
        return nullptr;
    }
    if (IsDirectory(file)) {
        std::fclose(file);
        status = AccessDenied;
        return nullptr;
    }
    return file;
}

// Closes file if open; a failed close (data not written) is a write error.
void CloseFile(std::FILE*& file, int& status) {
    if (!file) return;
    if (!CloseBytes(file) && status == 0) status = WriteError;
    file = nullptr;
}

// The path a rewritten file finally takes: through a symbolic link the file
// it names is replaced, not the link.
std::string ReplacedPath(const std::string& path) {
    struct stat st;
    char resolved[PATH_MAX];
    if (lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode) && realpath(path.c_str(), resolved))
        return resolved;
    return path;
}

// The new file that a Rewrite of target (host form) writes: created beside
// target with target's permissions (or the usual ones for a new file) and
// named in replacement. A directory or a write-protected file in target's
// place is refused as opening it for writing would be.
std::FILE* OpenReplacement(const std::string& target, const char* mode, std::string& replacement,
                           int& status) {
    struct stat st;
    const bool exists = stat(target.c_str(), &st) == 0;
    if (exists && (S_ISDIR(st.st_mode) || access(target.c_str(), W_OK) != 0)) {
        status = AccessDenied;
        return nullptr;
    }
    const std::size_t slash = target.rfind('/');
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    std::string pattern = target.substr(0, start) + "." + target.substr(start) + ".XXXXXX";
    const int fd = mkstemp(pattern.data());
    if (fd < 0) {
        status = OpenError(errno, target);
        return nullptr;
    }
    mode_t permissions = st.st_mode & 07777;
    if (!exists) {
        const mode_t mask = umask(0);
        umask(mask);
        permissions = 0666 & ~mask;
    }
    fchmod(fd, permissions); // mkstemp's owner-only mode otherwise; not worth failing over
    std::FILE* file = fdopen(fd, mode);
    if (!file) {
        close(fd);
        unlink(pattern.c_str());
        status = TooManyOpenFiles;
        return nullptr;
    }
    replacement = pattern;
    return file;
}

// Gives back a file opened by OpenReplacement: renamed over target when
// nothing failed, else removed with a write error as the status.
void FinishReplacement(std::FILE*& file, std::string& replacement, const std::string& target,
                       bool& writeFailed, int& status) {
    bool ok = !writeFailed && std::fflush(file) == 0 && fsync(fileno(file)) == 0;
    ok = CloseBytes(file) && ok;
    file = nullptr;
    ok = ok && std::rename(replacement.c_str(), target.c_str()) == 0;
    if (!ok) {
        unlink(replacement.c_str());
        if (status == 0) status = WriteError;
    }
    replacement.clear();
    writeFailed = false;
}

} // namespace

void SetFileFaults(const FileFaults& faults) {
    Faults = faults;
}

// ---- RecordFile ----

RecordFile::~RecordFile() {
    Release();
}

void RecordFile::Release() {
    if (!file_) return;
    if (replacement_.empty())
        CloseFile(file_, status_);
    else
        FinishReplacement(file_, replacement_, target_, writeFailed_, status_);
    Platform.Backend->FileClosed();
}

void RecordFile::Assign(const std::string& name, std::uint32_t recordSize) {
    Release();
    name_ = name;
    recordSize_ = recordSize ? recordSize : 1;
    lastOp_ = NoOperation;
}

void RecordFile::Reset() {
    if (status_ != 0) return;
    if (name_.empty()) {
        status_ = NotAssigned;
        return;
    }
    Release();
    if (status_ != 0) return;
    const std::string path = HostPath(name_);
    file_ = std::fopen(path.c_str(), "r+b");
    if (!file_ && (errno == EACCES || errno == EROFS)) file_ = std::fopen(path.c_str(), "rb");
    if (!file_) {
        status_ = OpenError(errno, path);
        return;
    }
    if (IsDirectory(file_)) {
        std::fclose(file_);
        file_ = nullptr;
        status_ = AccessDenied;
        return;
    }
    lastOp_ = NoOperation;
}

void RecordFile::Rewrite() {
    if (status_ != 0) return;
    if (name_.empty()) {
        status_ = NotAssigned;
        return;
    }
    Release();
    if (status_ != 0) return;
    target_ = ReplacedPath(HostPath(name_));
    file_ = OpenReplacement(target_, "w+b", replacement_, status_);
    lastOp_ = NoOperation;
}

void RecordFile::Read(void* record) {
    if (status_ != 0) return;
    if (!file_) {
        status_ = NotOpen;
        return;
    }
    if (lastOp_ == WriteOperation) std::fseek(file_, 0, SEEK_CUR);
    lastOp_ = ReadOperation;
    if (std::fread(record, 1, recordSize_, file_) != recordSize_ || Injected(Faults.FailRead))
        status_ = ReadError;
}

void RecordFile::Write(const void* record) {
    if (status_ != 0) {
        writeFailed_ = writeFailed_ || !replacement_.empty(); // the new file would lack it
        return;
    }
    if (!file_) {
        status_ = NotOpen;
        return;
    }
    if (lastOp_ == ReadOperation) std::fseek(file_, 0, SEEK_CUR);
    lastOp_ = WriteOperation;
    if (!WriteBytes(record, recordSize_, file_)) {
        status_ = WriteError;
        writeFailed_ = true;
    }
}

bool RecordFile::Eof() {
    if (status_ != 0) return true;
    if (!file_) {
        status_ = NotOpen;
        return true;
    }
    if (lastOp_ == WriteOperation && std::fflush(file_) != 0) {
        status_ = WriteError;
        writeFailed_ = true;
        return true;
    }
    struct stat st;
    const long position = std::ftell(file_);
    if (position < 0 || fstat(fileno(file_), &st) != 0) {
        status_ = ReadError;
        return true;
    }
    return position >= st.st_size;
}

void RecordFile::Close() {
    if (!file_) {
        if (status_ == 0) status_ = NotOpen;
        return;
    }
    Release();
    lastOp_ = NoOperation;
}

int RecordFile::IOResult() {
    const int status = status_;
    status_ = 0;
    return status;
}

// ---- TextFile ----

TextFile::~TextFile() {
    Release();
}

void TextFile::Release() {
    if (!file_) return;
    if (replacement_.empty())
        CloseFile(file_, status_);
    else
        FinishReplacement(file_, replacement_, target_, writeFailed_, status_);
    Platform.Backend->FileClosed();
}

void TextFile::Assign(const std::string& name) {
    Release();
    name_ = name;
}

void TextFile::Reset() {
    if (status_ != 0) return;
    if (name_.empty()) {
        status_ = NotAssigned;
        return;
    }
    Release();
    if (status_ != 0) return;
    file_ = Open(HostPath(name_), "rb", status_);
    writing_ = false;
}

void TextFile::Rewrite() {
    if (status_ != 0) return;
    if (name_.empty()) {
        status_ = NotAssigned;
        return;
    }
    Release();
    if (status_ != 0) return;
    target_ = ReplacedPath(HostPath(name_));
    file_ = OpenReplacement(target_, "wb", replacement_, status_);
    writing_ = true;
}

void TextFile::ReadLn(std::string& line) {
    line.clear();
    if (status_ != 0) return;
    if (!file_) {
        status_ = NotOpen;
        return;
    }
    if (writing_) {
        status_ = NotOpenForInput;
        return;
    }
    int c;
    while ((c = std::fgetc(file_)) != EOF && c != '\n') {
        if (c == EndOfText) {
            std::ungetc(c, file_);
            break;
        }
        line.push_back(static_cast<char>(c));
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (std::ferror(file_) || Injected(Faults.FailRead)) status_ = ReadError;
}

void TextFile::Write(const std::string& s) {
    if (status_ != 0) {
        writeFailed_ = writeFailed_ || !replacement_.empty();
        return;
    }
    if (!file_) {
        status_ = NotOpen;
        return;
    }
    if (!writing_) {
        status_ = NotOpenForOutput;
        return;
    }
    if (!WriteBytes(s.data(), s.size(), file_)) {
        status_ = WriteError;
        writeFailed_ = true;
    }
}

void TextFile::WriteLn(const std::string& s) {
    Write(s + "\n");
}

bool TextFile::Eof() {
    if (status_ != 0) return true;
    if (!file_) {
        status_ = NotOpen;
        return true;
    }
    if (writing_) return true;
    const int c = std::fgetc(file_);
    if (c == EOF) {
        if (std::ferror(file_)) status_ = ReadError;
        return true;
    }
    std::ungetc(c, file_);
    return c == EndOfText;
}

void TextFile::Close() {
    if (!file_) {
        if (status_ == 0) status_ = NotOpen;
        return;
    }
    Release();
}

int TextFile::IOResult() {
    const int status = status_;
    status_ = 0;
    return status;
}
