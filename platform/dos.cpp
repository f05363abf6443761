// Operating-system services in their DOS form over the host's file system:
// the help viewer's environment lookup, the file dialog's directory search,
// path splitting and expansion, and the free space the memory screen shows.
// Names are the host's: '\' and ':' are ordinary characters. A path that
// names nothing as written is read the DOS way (a drive prefix dropped, '\'
// a separator) when that reading names an existing entry or one in an
// existing folder, so that "A:\DATA\CURVE1" still reaches /DATA/CURVE1.
#include "platform/dos.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace {

struct FoundEntry {
    std::string Name;
    std::uint8_t Attr;
    std::int32_t Time;
    std::int32_t Size;
};

// The last directory listing, kept so that FindNext does not read the
// directory again for each entry; FindFirst always lists afresh.
struct DosState {
    int Error = 0;
    std::string ListedDir;
    std::string ListedMask;
    std::uint8_t ListedWant = 0;
    std::vector<FoundEntry> Listing;
};

DosState Dos;

enum DosErrorCode { FileNotFound = 2, PathNotFound = 3, AccessDenied = 5, NoMoreFiles = 18 };

char Upper(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

bool SameIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return Upper(x) == Upper(y); });
}

// The DOS reading: drive prefix dropped and '\' made '/', nothing looked up.
std::string DosReading(const std::string& path) {
    std::string p = path;
    if (p.size() >= 2 && p[1] == ':' && std::isalpha(static_cast<unsigned char>(p[0])))
        p.erase(0, 2);
    std::replace(p.begin(), p.end(), '\\', '/');
    return p;
}

bool HasDosMarks(const std::string& path) {
    return path.find('\\') != std::string::npos ||
           (path.size() >= 2 && path[1] == ':' &&
            std::isalpha(static_cast<unsigned char>(path[0])));
}

bool Exists(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

bool IsFolder(const std::string& path) {
    struct stat st;
    return stat(path.empty() ? "." : path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// How well an entry in another case fits: a regular file (or a folder, for
// a component on the way) before anything else, so that a FIFO or device
// beside a file of the same name in another case is never preferred to it.
int Fitness(const std::string& path) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0) return 0;
    return S_ISREG(st.st_mode) || S_ISDIR(st.st_mode) ? 2 : 1;
}

// The entry of dir whose name equals name but for case, or name itself.
std::string MatchCase(const std::string& dir, const std::string& name) {
    DIR* d = opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return name;
    std::string best;
    int bestFitness = -1;
    while (const dirent* e = readdir(d)) {
        const std::string candidate = e->d_name;
        if (!SameIgnoringCase(candidate, name)) continue;
        const int fitness = Fitness(dir + candidate);
        if (fitness > bestFitness || (fitness == bestFitness && candidate < best)) {
            best = candidate;
            bestFitness = fitness;
        }
    }
    closedir(d);
    return best.empty() ? name : best;
}

// p's folder part ("" for none, "/" for the root) and whether it is a folder.
bool FolderOfExists(const std::string& p) {
    const std::size_t slash = p.rfind('/');
    if (slash == std::string::npos) return true;
    return IsFolder(slash == 0 ? "/" : p.substr(0, slash));
}

// p (components separated by '/' only) with each component that exists
// only in another case spelt as on disk.
std::string SpeltAsOnDisk(const std::string& p) {
    if (p.empty() || Exists(p)) return p;
    std::string result = p[0] == '/' ? "/" : "";
    std::size_t start = result.size();
    bool parentExists = true;
    while (start <= p.size()) {
        std::size_t end = p.find('/', start);
        if (end == std::string::npos) end = p.size();
        std::string part = p.substr(start, end - start);
        if (!part.empty()) {
            if (parentExists && !Exists(result + part)) part = MatchCase(result, part);
            result += part;
            parentExists = parentExists && Exists(result);
        }
        if (end < p.size()) result += '/';
        start = end + 1;
    }
    return result;
}

// One field (name or extension) against a mask field: '*' matches any run of
// characters, '?' any one character, or nothing once the name has ended (a
// DOS name field is padded with blanks); letters match in either case.
bool MatchField(const std::string& mask, const std::string& name) {
    std::size_t m = 0, n = 0, star = std::string::npos, resume = 0;
    while (n < name.size()) {
        if (m < mask.size() && mask[m] == '*') {
            star = m++;
            resume = n;
        } else if (m < mask.size() && (mask[m] == '?' || Upper(mask[m]) == Upper(name[n]))) {
            ++m;
            ++n;
        } else if (star != std::string::npos) {
            m = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (m < mask.size() && (mask[m] == '*' || mask[m] == '?')) ++m;
    return m == mask.size();
}

// Name and extension as 8.3 matching sees them: the extension follows the
// last dot; "." and ".." have none.
void SplitForMatch(const std::string& s, std::string& base, std::string& ext) {
    const std::size_t dot = s.rfind('.');
    if (s == "." || s == ".." || dot == std::string::npos) {
        base = s;
        ext.clear();
    } else {
        base = s.substr(0, dot);
        ext = s.substr(dot + 1);
    }
}

// "*.SPX", "*.", "*.*", "NAME.*": a mask without a dot wants no extension.
bool MatchMask(const std::string& mask, const std::string& name) {
    std::string maskBase, maskExt, base, ext;
    const std::size_t dot = mask.rfind('.');
    maskBase = mask.substr(0, dot);
    maskExt = dot == std::string::npos ? "" : mask.substr(dot + 1);
    SplitForMatch(name, base, ext);
    return MatchField(maskBase, base) && MatchField(maskExt, ext);
}

std::int32_t PackedDosTime(std::time_t t) {
    std::tm local{};
    if (!localtime_r(&t, &local) || local.tm_year < 80) return (1 << 5 | 1) << 16; // 1980-01-01
    const int year = std::min(local.tm_year - 80, 127);
    const std::uint32_t date =
        static_cast<std::uint32_t>(year << 9 | (local.tm_mon + 1) << 5 | local.tm_mday);
    const std::uint32_t time = static_cast<std::uint32_t>(local.tm_hour << 11 | local.tm_min << 5 |
                                                          std::min(local.tm_sec, 59) / 2);
    return static_cast<std::int32_t>(date << 16 | time);
}

bool Describe(const std::string& path, const std::string& name, FoundEntry& entry) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0) return false; // vanished, or a dangling link
    if (!S_ISDIR(st.st_mode) && !S_ISREG(st.st_mode)) return false;
    entry.Name = name;
    entry.Attr = S_ISDIR(st.st_mode) ? faDirectory : 0;
    entry.Time = PackedDosTime(st.st_mtime);
    entry.Size = static_cast<std::int32_t>(std::min<off_t>(st.st_size, INT32_MAX));
    return true;
}

bool IsRoot(const std::string& dir) {
    struct stat self, parent;
    return stat(dir.c_str(), &self) == 0 && stat((dir + "/..").c_str(), &parent) == 0 &&
           self.st_dev == parent.st_dev && self.st_ino == parent.st_ino;
}

// Lists dir (host form) into Dos.Listing: the entries that match mask and
// want, "." and ".." first, then by name regardless of case. Returns the
// DOS error of the listing itself (0, 3 or 5).
int ListDirectory(const std::string& dir, const std::string& mask, std::uint8_t want) {
    Dos.ListedDir = dir;
    Dos.ListedMask = mask;
    Dos.ListedWant = want;
    Dos.Listing.clear();
    DIR* d = opendir(dir.c_str());
    if (!d) return errno == EACCES ? AccessDenied : PathNotFound;
    const bool wantDirs = (want & faDirectory) != 0;
    std::vector<FoundEntry> found;
    while (const dirent* e = readdir(d)) {
        const std::string name = e->d_name;
        if (name == "." || name == ".." || !MatchMask(mask, name)) continue;
        FoundEntry entry;
        if (!Describe(dir + "/" + name, name, entry)) continue;
        if (entry.Attr == faDirectory && !wantDirs) continue;
        found.push_back(entry);
    }
    closedir(d);
    std::sort(found.begin(), found.end(), [](const FoundEntry& a, const FoundEntry& b) {
        const auto key = [](const std::string& s) {
            std::string k = s;
            std::transform(k.begin(), k.end(), k.begin(), Upper);
            return k;
        };
        const std::string ka = key(a.Name), kb = key(b.Name);
        return ka != kb ? ka < kb : a.Name < b.Name;
    });
    if (wantDirs && !IsRoot(dir)) {
        for (const char* special : {".", ".."}) {
            FoundEntry entry;
            if (MatchMask(mask, special) && Describe(dir + "/" + special, special, entry))
                Dos.Listing.push_back(entry);
        }
    }
    Dos.Listing.insert(Dos.Listing.end(), found.begin(), found.end());
    return 0;
}

void Deliver(SearchRec& rec) {
    if (rec.Next >= Dos.Listing.size()) {
        Dos.Error = NoMoreFiles;
        return;
    }
    const FoundEntry& entry = Dos.Listing[rec.Next++];
    rec.Name = entry.Name;
    rec.Attr = entry.Attr;
    rec.Time = entry.Time;
    rec.Size = entry.Size;
    Dos.Error = 0;
}

} // namespace

std::string GetEnv(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    return value ? value : "";
}

std::string HostPath(const std::string& path) {
    const std::string literal = SpeltAsOnDisk(path);
    if (!HasDosMarks(path) || Exists(literal)) return literal;
    const std::string dos = SpeltAsOnDisk(DosReading(path));
    return Exists(dos) || FolderOfExists(dos) ? dos : literal;
}

namespace {

// Folder and mask of a search path read one way.
void SplitSearch(const std::string& host, std::string& dir, std::string& mask) {
    const std::size_t slash = host.rfind('/');
    dir = slash == std::string::npos ? "." : slash == 0 ? "/" : host.substr(0, slash);
    dir = SpeltAsOnDisk(dir);
    mask = slash == std::string::npos ? host : host.substr(slash + 1);
}

} // namespace

// The path as written is searched; its DOS reading only when that finds
// nothing and the DOS reading's folder exists.
void FindFirst(const std::string& pathMask, std::uint8_t attr, SearchRec& rec) {
    SplitSearch(pathMask, rec.Dir, rec.Mask);
    rec.Want = attr;
    rec.Next = 0;
    int error = ListDirectory(rec.Dir, rec.Mask, rec.Want);
    if (HasDosMarks(pathMask) && (error != 0 || Dos.Listing.empty())) {
        std::string dir, mask;
        SplitSearch(DosReading(pathMask), dir, mask);
        if (IsFolder(dir) && (dir != rec.Dir || mask != rec.Mask)) {
            rec.Dir = dir;
            rec.Mask = mask;
            error = ListDirectory(rec.Dir, rec.Mask, rec.Want);
        }
    }
    if (error != 0) {
        Dos.Error = error;
        return;
    }
    Deliver(rec);
}

void FindNext(SearchRec& rec) {
    if (rec.Dir.empty()) { // no FindFirst before
        Dos.Error = NoMoreFiles;
        return;
    }
    if (rec.Dir != Dos.ListedDir || rec.Mask != Dos.ListedMask || rec.Want != Dos.ListedWant) {
        const int error = ListDirectory(rec.Dir, rec.Mask, rec.Want);
        if (error != 0) {
            Dos.Error = error;
            return;
        }
    }
    Deliver(rec);
}

int DosError() {
    return Dos.Error;
}

void FSplit(const std::string& path, std::string& dir, std::string& name, std::string& ext) {
    const std::size_t cut = path.find_last_of("\\/:");
    const std::size_t start = cut == std::string::npos ? 0 : cut + 1;
    dir = path.substr(0, start);
    const std::string rest = path.substr(start);
    const std::size_t dot = rest.rfind('.');
    if (rest.find_first_not_of('.') == std::string::npos) { // "", "." and ".."
        name.clear();
        ext = rest;
    } else if (dot == std::string::npos) {
        name = rest;
        ext.clear();
    } else {
        name = rest.substr(0, dot);
        ext = rest.substr(dot);
    }
}

namespace {

// p made absolute, "." and ".." resolved by name, '/' separating.
std::string Absolute(const std::string& path) {
    std::string p = path;
    const bool trailing = !p.empty() && p.back() == '/';
    if (p.empty() || p[0] != '/') {
        char cwd[PATH_MAX];
        p = std::string(getcwd(cwd, sizeof cwd) ? cwd : "/") + "/" + p;
    }
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= p.size()) {
        std::size_t end = p.find('/', start);
        if (end == std::string::npos) end = p.size();
        const std::string part = p.substr(start, end - start);
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::string result;
    for (const auto& part : parts) result += "/" + part;
    if (result.empty()) return "/";
    if (trailing) result += "/";
    return result;
}

} // namespace

// As written, unless that names nothing and the DOS reading names an entry
// or one in an existing folder.
std::string FExpand(const std::string& path) {
    const std::string literal = Absolute(path);
    if (!HasDosMarks(path) || Exists(literal)) return literal;
    const std::string dos = Absolute(DosReading(path));
    std::string bare = dos;
    while (bare.size() > 1 && bare.back() == '/') bare.pop_back();
    return Exists(bare) || FolderOfExists(bare) ? dos : literal;
}

std::int64_t DiskFree(int) {
    struct statvfs fs;
    if (statvfs(".", &fs) != 0) return -1;
    return static_cast<std::int64_t>(fs.f_bavail) * static_cast<std::int64_t>(fs.f_frsize);
}
