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
// Rewrite hands the save to platform/file_replace: a hidden new file renamed
// over the target, or an anonymous one copied over it in place, when the file
// is given back with every write, the flush, the sync and the close
// successful; on any failure the old file was never touched, so a full disk
// or a crash during a save cannot lose the file that was there before.
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/dos.h"

namespace {

enum IoStatus {
    TooManyOpenFiles = 4,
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

// Opens path (host form) for reading: a regular file only, looked at before
// it is opened and opened without waiting, so that neither a device is
// touched nor a FIFO put there meanwhile can hold the program; nullptr with
// the status.
std::FILE* OpenForReading(const std::string& path, int& status) {
    struct stat named;
    if (stat(path.c_str(), &named) == 0 && !S_ISREG(named.st_mode)) { // not even opened
        status = IoNotAFile;
        return nullptr;
    }
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        status = DosOpenError(errno, path);
        return nullptr;
    }
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        status = IoNotAFile;
        return nullptr;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::FILE* file = fdopen(fd, "rb");
    if (!file) {
        close(fd);
        status = TooManyOpenFiles;
    }
    return file;
}

// Closes file if open; a failed close (data not written) is a write error.
void CloseFile(std::FILE*& file, int& status) {
    if (!file) return;
    if (!CloseBytes(file) && status == 0) status = WriteError;
    file = nullptr;
}

// Gives back a file a Rewrite opened: its contents take the target's place
// when nothing failed, else they are dropped with a write error as the status.
void EndSave(std::FILE*& file, Replacement& replacement, bool& writeFailed, int& status) {
    bool ok = !writeFailed && std::fflush(file) == 0;
    std::string bytes;
    if (ok && replacement.How == Replacement::InPlace) ok = ReadBackContents(file, bytes);
    if (ok && replacement.How == Replacement::Rename) ok = fsync(fileno(file)) == 0;
    ok = CloseBytes(file) && ok;
    file = nullptr;
    if (!FinishReplacement(replacement, bytes, ok) && status == 0) status = WriteError;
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
    if (replacement_.How == Replacement::None)
        CloseFile(file_, status_);
    else
        EndSave(file_, replacement_, writeFailed_, status_);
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
    RunStart();
    file_ = OpenForReading(HostPath(name_), status_);
    readOnly_ = true;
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
    file_ = BeginReplacement(HostPath(name_), "w+b", replacement_, status_);
    readOnly_ = false;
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
        // The new file would lack it.
        writeFailed_ = writeFailed_ || replacement_.How != Replacement::None;
        return;
    }
    if (!file_) {
        status_ = NotOpen;
        return;
    }
    if (readOnly_) {
        status_ = NotOpenForOutput;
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
    if (replacement_.How == Replacement::None)
        CloseFile(file_, status_);
    else
        EndSave(file_, replacement_, writeFailed_, status_);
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
    RunStart();
    file_ = OpenForReading(HostPath(name_), status_);
    writing_ = false;
    readLeft_ = UINT64_MAX;
}

void TextFile::LimitReading(std::uint64_t bytes) {
    readLeft_ = bytes;
}

int TextFile::NextByte() {
    if (readLeft_ == 0) return EOF;
    const int c = getc_unlocked(file_);
    if (c != EOF) --readLeft_;
    return c;
}

void TextFile::Rewrite() {
    if (status_ != 0) return;
    if (name_.empty()) {
        status_ = NotAssigned;
        return;
    }
    Release();
    if (status_ != 0) return;
    file_ = BeginReplacement(HostPath(name_), "wb", replacement_, status_);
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
    bool cut = false; // past the limit: the rest of the line is dropped as it is read
    while ((c = NextByte()) != EOF && c != '\n') {
        if (c == EndOfText) {
            std::ungetc(c, file_);
            ++readLeft_;
            break;
        }
        if (line.size() < TextLineLimit + 1) // one more, for a CR before the line end
            line.push_back(static_cast<char>(c));
        else
            cut = true;
    }
    if (!cut && !line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > TextLineLimit) line.resize(TextLineLimit);
    if (std::ferror(file_) || Injected(Faults.FailRead)) status_ = ReadError;
}

void TextFile::Write(const std::string& s) {
    if (status_ != 0) {
        writeFailed_ = writeFailed_ || replacement_.How != Replacement::None;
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
    if (readLeft_ == 0) return true;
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
