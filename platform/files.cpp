// Record and text files with one sticky I/O status, for the settings file,
// the data files and the help document. Every operation after a failure is
// skipped until the caller reads IOResult, so a command issues its reads or
// writes, closes, and tests the status once. Close always gives the host
// file back, even after a failure. Status codes are DOS's and the classic
// run-time library's: 2 file not found, 3 path not found, 4 too many open
// files, 5 access denied, 100 read error (also a short record or reading past
// the end), 101 write error, 102 not assigned, 103 not open, 104 not open for
// input, 105 not open for output.
#include "platform/files.h"

#include <sys/stat.h>

#include <cerrno>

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
    if (std::fclose(file) != 0 && status == 0) status = WriteError;
    file = nullptr;
}

} // namespace

// ---- RecordFile ----

RecordFile::~RecordFile() {
    if (file_) std::fclose(file_);
}

void RecordFile::Assign(const std::string& name, std::uint32_t recordSize) {
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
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
    CloseFile(file_, status_);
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
    CloseFile(file_, status_);
    file_ = Open(HostPath(name_), "w+b", status_);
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
    if (std::fread(record, 1, recordSize_, file_) != recordSize_) status_ = ReadError;
}

void RecordFile::Write(const void* record) {
    if (status_ != 0) return;
    if (!file_) {
        status_ = NotOpen;
        return;
    }
    if (lastOp_ == ReadOperation) std::fseek(file_, 0, SEEK_CUR);
    lastOp_ = WriteOperation;
    if (std::fwrite(record, 1, recordSize_, file_) != recordSize_) status_ = WriteError;
}

bool RecordFile::Eof() {
    if (status_ != 0) return true;
    if (!file_) {
        status_ = NotOpen;
        return true;
    }
    if (lastOp_ == WriteOperation && std::fflush(file_) != 0) {
        status_ = WriteError;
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
    CloseFile(file_, status_);
    lastOp_ = NoOperation;
}

int RecordFile::IOResult() {
    const int status = status_;
    status_ = 0;
    return status;
}

// ---- TextFile ----

TextFile::~TextFile() {
    if (file_) std::fclose(file_);
}

void TextFile::Assign(const std::string& name) {
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
    name_ = name;
}

void TextFile::Reset() {
    if (status_ != 0) return;
    if (name_.empty()) {
        status_ = NotAssigned;
        return;
    }
    CloseFile(file_, status_);
    file_ = Open(HostPath(name_), "rb", status_);
    writing_ = false;
}

void TextFile::Rewrite() {
    if (status_ != 0) return;
    if (name_.empty()) {
        status_ = NotAssigned;
        return;
    }
    CloseFile(file_, status_);
    file_ = Open(HostPath(name_), "wb", status_);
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
    if (std::ferror(file_)) status_ = ReadError;
}

void TextFile::Write(const std::string& s) {
    if (status_ != 0) return;
    if (!file_) {
        status_ = NotOpen;
        return;
    }
    if (!writing_) {
        status_ = NotOpenForOutput;
        return;
    }
    if (std::fwrite(s.data(), 1, s.size(), file_) != s.size()) status_ = WriteError;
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
    CloseFile(file_, status_);
}

int TextFile::IOResult() {
    const int status = status_;
    status_ = 0;
    return status;
}
