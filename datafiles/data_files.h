// Data-file sets: files that share one directory and one base name and
// differ by extension, one per kind of record. The "File as" box asks for a
// set to write, the directory browser for a set to read; the set's files are
// then bound, and the kinds asked for created or opened. What goes into them
// belongs to the caller (the saved curve file uses the SPX kind), which
// writes or reads the open files, closes them and tests their IOResult.
// Every operation reports through the pending message: none means success.
#pragma once

#include <cstdint>
#include <string>

#include "platform/files.h"

// The kinds in the order several selected ones are opened.
enum DataFileKind : std::uint8_t { FileHIR, FileSKE, FileSPX, FileFNS, DataFileKinds };

// Bits of a kind mask.
inline constexpr std::uint8_t MaskHIR = 8; // ".HIR", 1-byte records
inline constexpr std::uint8_t MaskSKE = 4; // ".SKE", 2-byte records
inline constexpr std::uint8_t MaskSPX = 2; // ".SPX", 10-byte records
inline constexpr std::uint8_t MaskFNS = 1; // ".FNS", 256-byte records

inline constexpr int MaxFileEntries = 108; // entries the browser lists
inline constexpr int PageEntries = 36;     // 12 rows of 3

// One directory entry the browser lists, as the directory search gave it.
struct FileListEntry {
    std::string Name;
    std::uint8_t Attr; // faDirectory (16) for a directory
    std::int32_t Time;
    std::int32_t Size;
};

struct DataFileState {
    // The current set: DataDirectory (empty: the current directory; ends in
    // a separator once the browser has used it) + DataFileName + extension.
    // Both persist, so each dialog starts from the last set.
    std::string DataDirectory;
    std::string DataFileName;
    RecordFile DataFiles[DataFileKinds]; // indexed by DataFileKind
    // The browser's list (entries 1..EntryCount), the selected entry and the
    // first entry of the page shown (1 more than a multiple of 3).
    FileListEntry FileList[MaxFileEntries + 1];
    int EntryCount;
    int Selected;
    int PageFirst;
};

extern DataFileState DataSet;

// Once at start-up (and by tests): an empty directory and name, the files
// unbound, an empty list.
void DataFilesStartUp();

// "File as" over the graph panel: edits DataDirectory + DataFileName and
// splits the answer (the extension typed is dropped; long names and paths
// are kept whole). The offered text taken unchanged keeps the set as it was.
// Posts 12 for an empty name; when any file of the set exists asks "it
// exists; OK? Y/N" naming that file, and leaves 10 pending unless the
// answer is Y; 38 when the box cannot be saved.
void FileAsDialog();
// The directory browser for the files with extension ext (any case) and the
// subdirectories. Enter on a directory lists it, Enter on a file chooses it
// (DataFileName := its name), D edits the directory, Esc or nothing chosen
// posts 12.
void DirectoryDialog(const std::string& ext);
// Binds the four files to DataDirectory + DataFileName + ".HIR", ".SKE",
// ".SPX" and ".FNS". Opens nothing.
void AssignDataFiles();

// "File as", then creates each kind of kinds (replacing the old file when
// it is closed). An empty name posts 27; a file not created posts 14 and the
// other kinds are still tried.
void OpenDataFilesForWriting(std::uint8_t kinds);
// The browser for the first kind of kinds in table order, then opens each
// kind of kinds for reading; a file not opened posts 14.
void OpenDataFilesForReading(std::uint8_t kinds);
