// The directory browser of Retrieve data: a box of 30 x 16 cells listing the
// files of one extension and the subdirectories of DataDirectory, 36 to a
// page in three columns, with a selection that the arrow keys move and wrap.
#include <algorithm>
#include <cstdint>
#include <string>

#include "common/colour_roles.h"
#include "common/key_codes.h"
#include "common/message.h"
#include "common/message_codes.h"
#include "datafiles/data_files.h"
#include "platform/dos.h"
#include "platform/graph.h"
#include "platform/pointer.h"
#include "ui/block_stack.h"
#include "ui/graphics_startup.h"
#include "ui/keys.h"
#include "ui/line_editor.h"
#include "ui/messages.h"
#include "ui/panels.h"
#include "ui/screen_text.h"

namespace {

constexpr int BoxColumns = 30;
constexpr int BoxRows = 16;
constexpr int EntryColumns = 3;
constexpr int EntryStride = 10; // cells from one column of entries to the next
constexpr int EntryCells = 8;   // cells the highlight frames

// The box's corner cells in the panel it is drawn in.
struct BoxRec {
    int Panel;
    int L;
    int T;
    int R;
    int B;
};

char LastChar(const std::string& s) {
    return s.empty() ? '\0' : s.back();
}

bool IsDirectoryEntry(const FileListEntry& e) {
    return (e.Attr & faDirectory) != 0;
}

// Name part and extension part of an entry's name. The name is the host's
// own, so it is cut at its last dot only: a '\\' or ':' in it is an ordinary
// character, not a folder. "." and ".." are all extension.
void SplitEntry(const FileListEntry& e, std::string& name, std::string& extension) {
    const std::size_t dot = e.Name.rfind('.');
    if (e.Name.find_first_not_of('.') == std::string::npos) {
        name.clear();
        extension = e.Name;
    } else if (dot == std::string::npos) {
        name = e.Name;
        extension.clear();
    } else {
        name = e.Name.substr(0, dot);
        extension = e.Name.substr(dot);
    }
}

bool Listed(const std::string& name) {
    for (int i = 1; i <= DataSet.EntryCount; ++i)
        if (DataSet.FileList[i].Name == name) return true;
    return false;
}

// Appends the entries of DataDirectory + mask with attr that take accepts,
// "." left out, until the search ends or the list is full.
template <typename Take> void Collect(const std::string& mask, std::uint8_t attr, Take take) {
    SearchRec rec;
    FindFirst(DataSet.DataDirectory + mask, attr, rec);
    while (DosError() == 0 && DataSet.EntryCount < MaxFileEntries) {
        if (rec.Name != "." && take(rec)) {
            FileListEntry& e = DataSet.FileList[++DataSet.EntryCount];
            e = FileListEntry{rec.Name, rec.Attr, rec.Time, rec.Size};
        }
        FindNext(rec);
    }
}

int EntryColumn(const BoxRec& box, int i) {
    return box.L + 1 + ((i - DataSet.PageFirst) % EntryColumns) * EntryStride;
}
int EntryRow(const BoxRec& box, int i) {
    return box.T + 2 + (i - DataSet.PageFirst) / EntryColumns;
}

// Entries PageFirst .. PageFirst + 35: files by their name part, names
// without one by their extension part, and folders by their whole name (the
// same but for the folders with a dot in their names, which would otherwise
// look like files); a name longer than the 8 cells of its column ends in the
// cut mark.
void ShowPage(const BoxRec& box) {
    const int last = std::min(DataSet.PageFirst + PageEntries - 1, DataSet.EntryCount);
    ClearField(box.L + 1, box.T + 2, box.R - 1, box.B - 2);
    SetColor(ColourRoles.TextColour);
    for (int i = DataSet.PageFirst; i <= last; ++i) {
        std::string name, extension;
        SplitEntry(DataSet.FileList[i], name, extension);
        const FileListEntry& e = DataSet.FileList[i];
        const std::string& shown = IsDirectoryEntry(e) ? e.Name : name.empty() ? extension : name;
        MoveToCell(EntryColumn(box, i), EntryRow(box, i));
        // Long names as far as the column allows, visibly cut; no hot keys in names.
        OutText(FitToCells(shown, EntryCells, false));
    }
}

void ShowDirectory(const BoxRec& box) {
    ClearField(box.L + 6, box.T + 1, box.R - 1, box.T + 1);
    MoveToCell(box.L + 6, box.T + 1);
    // A long path shows its end, the directory the files are in.
    OutText(FitToCells(DataSet.DataDirectory, box.R - box.L - 6, true));
}

// A frame round the selected entry's 8 cells in XOR: drawn twice it is gone.
void ToggleHighlight(const BoxRec& box) {
    const int w = Graphics.CellWidth;
    const int h = Graphics.CellHeight;
    const int m = Graphics.CellMargin;
    const int c = EntryColumn(box, DataSet.Selected);
    const int r = EntryRow(box, DataSet.Selected);
    SetWriteMode(XorPut);
    SetColor(ColourRoles.HighlightColour);
    Rectangle((c - 1) * w, (r - 1) * h, (c + EntryCells - 1) * w + 2 * m - 1, r * h - 1);
    SetWriteMode(CopyPut);
    SetColor(ColourRoles.TextColour);
}

// An arrow key: the selection moves by one entry or one row and wraps round
// the list; the page follows it a row of three at a time.
void MoveSelection(const BoxRec& box, KeyCode key) {
    int& s = DataSet.Selected;
    const int n = DataSet.EntryCount;
    switch (key) {
    case KeyUp: s -= EntryColumns; break;
    case KeyLeft: s -= 1; break;
    case KeyRight: s += 1; break;
    case KeyDown: s += EntryColumns; break;
    default: return;
    }
    while (s < 1) s += n;
    while (s > n) s -= n;
    const int before = DataSet.PageFirst;
    while (s >= DataSet.PageFirst + PageEntries) DataSet.PageFirst += EntryColumns;
    while (s < DataSet.PageFirst) DataSet.PageFirst -= EntryColumns;
    if (DataSet.PageFirst != before) ShowPage(box);
}

// A click that hit no click target, on an entry of the page: the selected
// entry's click is Enter (it is chosen, or its directory opened); another
// entry's selects it (0 is returned). 0 too for a click beside the entries.
KeyCode ClickOnEntry(const BoxRec& box) {
    int x = 0, y = 0;
    if (!LastClick(x, y)) return 0;
    const PanelRec& panel = Panels.Panel[box.Panel];
    const int px = x - panel.Outer.x1, py = y - panel.Outer.y1;
    const int w = Graphics.CellWidth, h = Graphics.CellHeight, m = Graphics.CellMargin;
    const int last = std::min(DataSet.PageFirst + PageEntries - 1, DataSet.EntryCount);
    for (int i = DataSet.PageFirst; i <= last; ++i) {
        const int c = EntryColumn(box, i), r = EntryRow(box, i);
        // The cells ToggleHighlight frames.
        if (px < (c - 1) * w || px > (c + EntryCells - 1) * w + 2 * m - 1 || py < (r - 1) * h ||
            py > r * h - 1)
            continue;
        if (i == DataSet.Selected) return KeyEnter;
        DataSet.Selected = i;
        return 0;
    }
    return 0;
}

// Lists the directory afresh: the files of ext, then the subdirectories and
// the files without an extension (what the DOS search for "*." with the
// directory attribute gives), folders with a dot in their names among them,
// each entry once.
void ListDirectory(const BoxRec& box, const std::string& ext) {
    DataSet.EntryCount = 0;
    Collect("*." + ext, faAnyFile, [](const SearchRec&) { return true; });
    Collect("*.*", faDirectory, [](const SearchRec& rec) {
        const bool folder = (rec.Attr & faDirectory) != 0;
        const bool noExtension = rec.Name.find('.') == std::string::npos;
        return (folder || noExtension) && (rec.Name == ".." || !Listed(rec.Name));
    });
    DataSet.Selected = 1;
    DataSet.PageFirst = 1;
    ShowPage(box);
    ShowDirectory(box);
}

// The loop of keys until a file is chosen or Esc; the chosen name part, or
// empty when nothing was chosen.
std::string Browse(const BoxRec& box, const std::string& ext) {
    KeyCode key = 'D';
    std::string name, extension;
    for (;;) {
        const char last = LastChar(DataSet.DataDirectory);
        if (!DataSet.DataDirectory.empty() && last != '/' && last != '\\')
            DataSet.DataDirectory += '/';
        if (key == 'D') ListDirectory(box, ext);
        ToggleHighlight(box);
        // The frame is no text: the screen's text channel names the entry.
        if (DataSet.EntryCount > 0)
            NoteScreenText("selected, " + DataSet.FileList[DataSet.Selected].Name);
        key = WaitHotKey(MakeKeySet({KeyEnter, 'D', KeyUp, KeyLeft, KeyRight, KeyDown, KeyClick}));
        ToggleHighlight(box);
        if (key == KeyClick) key = ClickOnEntry(box);
        const bool any = DataSet.EntryCount > 0;
        name.clear();
        extension.clear();
        if (any) SplitEntry(DataSet.FileList[DataSet.Selected], name, extension);
        if (key == KeyEnter && any) {
            const FileListEntry& e = DataSet.FileList[DataSet.Selected];
            if (name + extension == ".") continue;
            if (!IsDirectoryEntry(e)) return name;
            DataSet.DataDirectory = FExpand(DataSet.DataDirectory + e.Name);
            key = 'D';
        } else if (key == KeyEsc) {
            return "";
        } else if (key == 'D') {
            OpenField(box.L + 6, box.T + 1, box.R - 1, box.T + 1);
            EditLine(DataSet.DataDirectory, false);
            // An emptied field means the current directory, not a cancel.
            if (Pending.PendingMessage == MsgCancelled) PostMessage(0);
        } else if (any) {
            MoveSelection(box, key);
        }
    }
}

} // namespace

void DirectoryDialog(const std::string& ext) {
    BoxRec box{2, 0, 0, 0, 0};
    SelectPanel(box.Panel);
    if (Panels.Columns < BoxColumns + 2) {
        box.Panel = 1;
        SelectPanel(box.Panel);
    }
    box.L = (Panels.Columns - BoxColumns) / 2 + 1;
    box.T = (Panels.Rows - BoxRows) / 2 + 1;
    box.R = box.L + BoxColumns - 1;
    box.B = box.T + BoxRows - 1;
    SaveBlock(box.Panel, box.L, box.T, box.R, box.B);
    if (MessagePending()) return;
    DrawBox(box.L, box.T, box.R, box.B, 0, ColourRoles.HighlightColour);
    MoveToCell(box.L + 1, box.T + 1);
    WriteMenuText("@Dir:");
    MoveToCell(box.L + 1, box.B - 1);
    WriteMenuText(std::string("\x1B\x18\x19\x1A") + "    ENTER choice     Esc");
    const std::string chosen = Browse(box, ext);
    RestoreBlock(box.Panel);
    SetColor(ColourRoles.TextColour);
    if (chosen.empty())
        PostMessage(MsgCancelled);
    else
        DataSet.DataFileName = chosen;
}
