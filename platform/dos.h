// Operating-system services in the form the program uses them: environment,
// directory search with DOS-style masks, path splitting and expansion, and
// free disk space. Names are taken as the host writes them ('/' separates,
// '\' and ':' are ordinary characters); a path that names nothing so is read
// the DOS way (drive prefix dropped, '\' separating) where that reading names
// an entry or a place in an existing folder.
#pragma once

#include <cstdint>
#include <string>

std::string GetEnv(const std::string& name); // empty when unset

enum FileAttribute : std::uint8_t {
    faReadOnly = 1,
    faHidden = 2,
    faSysFile = 4,
    faVolumeID = 8,
    faDirectory = 16,
    faArchive = 32,
    faAnyFile = 63
};

struct SearchRec {
    std::string Name;  // the entry's own name, as the host spells it
    std::uint8_t Attr; // faDirectory for directories
    std::int32_t Time; // packed DOS date and time
    std::int32_t Size;
    // private search state
    std::string Dir;
    std::string Mask;
    std::uint8_t Want;
    std::size_t Next;
};

// Masks: "*.SPX", "*.", "*.*", "NAME.*", matched case-insensitively. attr
// selects directories (faDirectory) besides files; "." and ".." come first
// when it does (not in the root), then the entries by name regardless of
// case. A mask without a dot wants names without an extension, as "*." does.
// DosError() is 0 on a match, 18 when there are no more entries (also when
// nothing matches at all), 3 when the directory is missing, 5 when it cannot
// be read.
void FindFirst(const std::string& pathMask, std::uint8_t attr, SearchRec& rec);
void FindNext(SearchRec& rec);
int DosError();

// "A:\DATA\CURVE1.TXT" gives dir "A:\DATA\", name "CURVE1", ext ".TXT": the
// split of a typed DOS path ('/', '\' and ':' all end the folder part).
void FSplit(const std::string& path, std::string& dir, std::string& name, std::string& ext);
// The host's absolute path with '/' separators, "." and ".." resolved by name.
std::string FExpand(const std::string& path);

// The host path a name reaches, used by the file and search services: the
// name as written, or its DOS reading as above. When the named entry does
// not exist but its directory holds one whose name differs only in case,
// that entry's path is given (a regular file rather than a FIFO or device
// of the same name), so "CURVE1.SPX" finds curve1.spx.
std::string HostPath(const std::string& path);

// Free bytes of the current directory's file system; -1 when unknown.
std::int64_t DiskFree(int drive);
