// The set of data files, the "File as" box and the opening of a set's files
// for Save data and Retrieve data. The directory browser is in
// directory_dialog.cpp.
#include "datafiles/data_files.h"

#include "common/colour_roles.h"
#include "common/message.h"
#include "common/message_codes.h"
#include "platform/dos.h"
#include "platform/graph.h"
#include "ui/block_stack.h"
#include "ui/line_editor.h"
#include "ui/messages.h"
#include "ui/panels.h"

DataFileState DataSet;

namespace {

struct KindRec {
    std::uint8_t Mask;
    const char* Extension;
    std::uint32_t RecordSize;
};

// In DataFileKind order.
constexpr KindRec Kinds[DataFileKinds] = {
    {MaskHIR, ".HIR", 1},
    {MaskSKE, ".SKE", 2},
    {MaskSPX, ".SPX", 10},
    {MaskFNS, ".FNS", 256},
};

// The first entry DataDirectory + DataFileName + ".*" that exists, as the
// directory spells it; empty when there is none.
std::string ExistingMember() {
    SearchRec rec;
    FindFirst(DataSet.DataDirectory + DataSet.DataFileName + ".*", faAnyFile, rec);
    return DosError() == 0 ? rec.Name : std::string();
}

// Opens each kind of kinds with open (Rewrite or Reset); 14 for each that fails.
void OpenKinds(std::uint8_t kinds, void (RecordFile::*open)()) {
    for (int k = 0; k < DataFileKinds; ++k) {
        if ((kinds & Kinds[k].Mask) == 0) continue;
        RecordFile& file = DataSet.DataFiles[k];
        (file.*open)();
        if (file.IOResult() != 0) PostMessage(MsgCannotOpenFile);
    }
}

} // namespace

void DataFilesStartUp() {
    DataSet.DataDirectory.clear();
    DataSet.DataFileName.clear();
    for (int k = 0; k < DataFileKinds; ++k) {
        DataSet.DataFiles[k].Assign("", Kinds[k].RecordSize); // gives back an open file
        DataSet.DataFiles[k].IOResult();
    }
    for (FileListEntry& e : DataSet.FileList) e = FileListEntry{};
    DataSet.EntryCount = 0;
    DataSet.Selected = 1;
    DataSet.PageFirst = 1;
}

void AssignDataFiles() {
    const std::string base = DataSet.DataDirectory + DataSet.DataFileName;
    for (int k = 0; k < DataFileKinds; ++k)
        DataSet.DataFiles[k].Assign(base + Kinds[k].Extension, Kinds[k].RecordSize);
}

void FileAsDialog() {
    SelectPanel(2);
    const int mid = Panels.Rows / 2;
    const int right = Panels.Columns - 3;
    const int depth = BlockStack.Depth;
    SaveBlock(2, 4, mid - 1, right, mid + 1);
    if (BlockStack.Depth == depth) return; // 38 stays pending
    DrawBox(4, mid - 1, right, mid + 1, 0, ColourRoles.HighlightColour);
    MoveToCell(5, mid);
    WriteMenuText("File as");
    OpenField(13, mid, right - 1, mid);
    const std::string offered = DataSet.DataDirectory + DataSet.DataFileName;
    std::string text = offered;
    EditLine(text, false);
    // The answer is split as a path; names and paths keep their length (the
    // editor's 255 characters). The offered set taken as it stands stays the
    // same set, even when its name holds a dot or its path is longer than
    // the editor holds: a retrieved file is saved back to itself.
    if (text != offered.substr(0, MaxTextLength)) {
        std::string name, extension;
        FSplit(text, DataSet.DataDirectory, name, extension);
        DataSet.DataFileName = name;
    }
    if (DataSet.DataFileName.empty()) PostMessage(MsgCancelled);
    if (!MessagePending()) {
        if (const std::string member = ExistingMember(); !member.empty()) {
            PostMessage(MsgFileExists);
            AskYesNo(member); // names the file it would replace
        }
    }
    RestoreBlock(2);
    SetColor(ColourRoles.TextColour);
}

void OpenDataFilesForWriting(std::uint8_t kinds) {
    FileAsDialog();
    if (Pending.PendingMessage == MsgCancelled) PostMessage(MsgNoFileOpen);
    if (MessagePending()) return;
    AssignDataFiles();
    OpenKinds(kinds, &RecordFile::Rewrite);
}

void OpenDataFilesForReading(std::uint8_t kinds) {
    const char* extension = "FNS";
    if (kinds & MaskHIR)
        extension = "HIR";
    else if (kinds & MaskSKE)
        extension = "SKE";
    else if (kinds & MaskSPX)
        extension = "SPX";
    DirectoryDialog(extension);
    if (MessagePending()) return;
    AssignDataFiles();
    OpenKinds(kinds, &RecordFile::Reset);
}
