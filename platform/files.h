// Files of fixed-size records and text files with one I/O status. Operations
// after a failure do nothing until the status is read, so a command issues
// its reads or writes, closes, and tests IOResult once at the end.
//
// Reset opens for reading only, and only a regular file: a directory, FIFO,
// device or socket in its place gives IoNotAFile at once, without waiting
// for a writer.
//
// Rewrite never touches an existing file before it is closed (Close, another
// Assign or Reset, or the destructor): the new contents then take the old
// file's place only if every write, the flush and the close succeeded.
// Otherwise the old file stays as it was, nothing is left beside it and the
// status is a write error (101). How they take its place (a renamed new file,
// or in place for devices, FIFOs and files a rename would harm) is in
// platform/file_replace.h.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/file_replace.h"

// Reset's status when the name is not a regular file, and Rewrite's when it
// is a device or FIFO that cannot be written now (DOS's "invalid access").
inline constexpr int IoNotAFile = 12;
// ReadLn keeps this many characters of a line and skips the rest of it.
inline constexpr std::size_t TextLineLimit = 255;

// Faults injected for the tests, as a failing disk gives them: the n-th read
// from now fails (1 the next), the n-th write, the n-th close of a file
// (after a Rewrite: the flush, sync and close before the rename); and once
// DiskFullAfter more bytes are written every further write fails. 0 (-1 for
// DiskFullAfter) injects nothing. Counted over RecordFile and TextFile alike.
struct FileFaults {
    std::uint32_t FailRead = 0;
    std::uint32_t FailWrite = 0;
    std::uint32_t FailClose = 0;
    std::int64_t DiskFullAfter = -1;
};
void SetFileFaults(const FileFaults& faults);

class RecordFile {
  public:
    RecordFile() = default;
    ~RecordFile();
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    void Assign(const std::string& name, std::uint32_t recordSize);
    void Reset();                   // open an existing regular file for reading
    void Rewrite();                 // create or truncate
    void Read(void* record);        // one record; a short read is an error
    void Write(const void* record); // one record
    bool Eof();
    void Close();
    int IOResult(); // the status (0 = ok), then cleared

  private:
    void Release(); // closes the host file; a rewritten one replaces its target or is dropped

    std::FILE* file_ = nullptr;
    std::string name_;
    std::uint32_t recordSize_ = 1;
    int status_ = 0;
    int lastOp_ = 0;           // 0 none, 1 read, 2 write: a switch needs a seek in between
    bool readOnly_ = false;    // opened by Reset
    Replacement replacement_;  // the save a Rewrite started, until it is closed
    bool writeFailed_ = false; // a write of this Rewrite failed or was skipped
};

class TextFile {
  public:
    TextFile() = default;
    ~TextFile();
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;

    void Assign(const std::string& name);
    void Reset();   // open an existing regular file for reading
    void Rewrite(); // create or truncate for writing
    // Reading ends, as at the end of the file, after this many bytes (the
    // help viewer bounds a document so).
    void LimitReading(std::uint64_t bytes);
    // Without the line end (CR LF or LF); characters past TextLineLimit are
    // read and dropped.
    void ReadLn(std::string& line);
    void Write(const std::string& s);
    void WriteLn(const std::string& s = "");
    bool Eof();
    void Close();
    int IOResult();

  private:
    void Release();

    int NextByte(); // the next byte within the limit, or EOF

    std::FILE* file_ = nullptr;
    std::string name_;
    int status_ = 0;
    bool writing_ = false; // opened by Rewrite
    std::uint64_t readLeft_ = UINT64_MAX;
    Replacement replacement_;
    bool writeFailed_ = false;
};
