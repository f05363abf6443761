// Files of fixed-size records and text files with one I/O status. Operations
// after a failure do nothing until the status is read, so a command issues
// its reads or writes, closes, and tests IOResult once at the end.
//
// Rewrite never touches an existing file: it writes a new file beside it and
// puts it in the old one's place when the file is closed (Close, another
// Assign or Reset, or the destructor), and only if every write, the flush and
// the close succeeded. Otherwise the old file stays as it was, the new one is
// removed and the status is a write error (101).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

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
    void Reset();            // open an existing file for reading and writing (read-only if need be)
    void Rewrite();          // create or truncate
    void Read(void* record); // one record; a short read is an error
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
    std::string replacement_;  // the new file a Rewrite writes, until it is closed
    std::string target_;       // the file it is to replace
    bool writeFailed_ = false; // a write of this Rewrite failed or was skipped
};

class TextFile {
  public:
    TextFile() = default;
    ~TextFile();
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;

    void Assign(const std::string& name);
    void Reset();                   // open for reading
    void Rewrite();                 // create or truncate for writing
    void ReadLn(std::string& line); // without the line end (CR LF or LF)
    void Write(const std::string& s);
    void WriteLn(const std::string& s = "");
    bool Eof();
    void Close();
    int IOResult();

  private:
    void Release();

    std::FILE* file_ = nullptr;
    std::string name_;
    int status_ = 0;
    bool writing_ = false; // opened by Rewrite
    std::string replacement_;
    std::string target_;
    bool writeFailed_ = false;
};
