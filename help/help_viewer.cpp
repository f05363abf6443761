// The help viewer. ShowHelpDocument reads the document into lines on the
// platform heap, shows it in the graph panel and gives the heap back when
// the user leaves with Esc; the search text survives for the next use.
#include "help/help_viewer.h"

#include <algorithm>

#include "common/key_codes.h"
#include "common/message.h"
#include "common/message_codes.h"
#include "datafiles/data_files.h"
#include "platform/dos.h"
#include "platform/files.h"
#include "platform/graph.h"
#include "ui/block_stack.h"
#include "ui/keys.h"
#include "ui/line_editor.h"
#include "ui/panels.h"

HelpViewerState Help{};

namespace {

constexpr int GraphPanel = 2;

// The directory of the data files (empty: the current directory), where the
// document is looked for when KARDOC names none.
const std::string& DataDirectory() {
    return DataSet.DataDirectory;
}

// Appends line as number HelpLineCount + 1 with its first 60 characters,
// while more than 1000 bytes of heap are free in one piece; otherwise the
// line is dropped without a message. False when it was dropped: the heap is
// not given back while the document is read, so every later line would be.
bool AddLine(const std::string& line) {
    if (Help.HelpLineCount >= MaxHelpLines || MaxAvail() <= HelpReserve) return false;
    auto* rec = static_cast<HelpLineRec*>(HeapAlloc(sizeof(HelpLineRec)));
    if (rec == nullptr) return false;
    const std::size_t n = std::min<std::size_t>(line.size(), MaxHelpLine);
    rec->Length = static_cast<std::uint8_t>(n);
    std::copy_n(line.data(), n, rec->Text);
    Help.HelpLines.push_back(rec);
    ++Help.HelpLineCount;
    return true;
}

// Line 1 the title centred over the panel's width, line 2 its underline.
void StartLines(const std::string& title) {
    SelectPanel(GraphPanel);
    Help.HelpLineWidth = static_cast<std::uint8_t>(std::clamp<int>(Panels.Columns, 0, 255));
    Help.LinesMark = Mark();
    Help.HelpLines.clear();
    Help.HelpLineCount = 0;
    const int blanks = std::max(0, (Help.HelpLineWidth - static_cast<int>(title.size())) / 2);
    AddLine(std::string(static_cast<std::size_t>(blanks), ' ') + title);
    AddLine(std::string(Help.HelpLineWidth, '-'));
}

// Reads the document line by line; a line longer than 255 characters
// counts as its first 255 (and is then kept as its first 60), the rest of
// it skipped as it is read. Reading stops at HelpDocumentLimit bytes or once
// a line was dropped, so that no document (a file without line ends, a huge
// one) costs more than the lines it can show. A FIFO, device or folder of
// the document's name is not waited for: it shows as a missing document and
// posts message 14 ("cannot open file").
void ReadDocument(const std::string& path) {
    TextFile file;
    file.Assign(path);
    file.Reset();
    const int opened = file.IOResult();
    if (opened != 0) {
        AddLine("Documentation not found");
        if (opened == IoNotAFile) PostMessage(MsgCannotOpenFile);
        return;
    }
    file.LimitReading(HelpDocumentLimit);
    std::string line;
    while (!file.Eof()) {
        file.ReadLn(line);
        if (line.size() > static_cast<std::size_t>(MaxTextLength)) line.resize(MaxTextLength);
        if (!AddLine(line)) break;
    }
    file.Close();
    file.IOResult(); // a read error ends the document where it stopped
}

std::string UpperCase(std::string s) {
    for (char& ch : s)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 32);
    return s;
}

// Looks for SearchText in the lines after TopLine; a match becomes the top
// of the page, pulled back so that the page stays full, and is shown with
// its matched letters highlighted.
void Search() {
    const int count = Help.HelpLineCount;
    if (!Help.SearchText.empty()) {
        for (int n = std::max(Help.TopLine + 1, 1); n <= count; ++n) {
            const std::string text = HelpLineText(n);
            const std::size_t at = UpperCase(text).find(Help.SearchText);
            if (at == std::string::npos) continue;
            Help.MatchLine = static_cast<std::int16_t>(n);
            Help.MatchText = text.substr(0, at);
            for (std::size_t i = at; i < at + Help.SearchText.size(); ++i)
                Help.MatchText += std::string{'@', text[i]};
            Help.MatchText += text.substr(at + Help.SearchText.size());
            Help.NewTop = static_cast<std::int16_t>(n);
            Help.TopLine = -1;
            break;
        }
    }
    if (Help.NewTop + Help.PageRows - 1 > count)
        Help.NewTop = static_cast<std::int16_t>(count - Help.PageRows + 1);
    if (Help.NewTop < 1) Help.NewTop = 1;
}

void DrawPage() {
    for (int i = 1; i <= Help.PageRows; ++i) {
        ClearField(1, i, Help.HelpLineWidth, i);
        const int n = Help.TopLine + i - 1;
        if (n < 1 || n > Help.HelpLineCount) continue;
        WriteMenuText(n == Help.MatchLine ? Help.MatchText : HelpLineText(n));
    }
}

// Enter: "Search for" over the hint row, the text edited in upper case,
// the row put back, and the search from the first line shown.
void AskSearchText() {
    const int rows = Panels.Panel[GraphPanel].Rows;
    const int columns = Panels.Panel[GraphPanel].Columns;
    const int depth = BlockStack.Depth;
    SaveBlock(GraphPanel, 1, rows, columns, rows);
    const bool saved = BlockStack.Depth > depth;
    ClearField(1, rows, columns, rows);
    OutText("Search for");
    OpenField(12, rows, columns, rows);
    EditLine(Help.SearchText, true);
    if (saved) RestoreBlock(GraphPanel);
    Search();
}

int AtLeastOne(int n) {
    return n < 1 ? 1 : n;
}

void ViewLines() {
    Help.MatchLine = 0;
    Help.MatchText.clear();
    OpenPanel(Panels.MenuPanel);
    OpenPanel(GraphPanel);
    const int rows = Panels.Rows;
    const int columns = Panels.Columns;
    Help.PageRows = static_cast<std::int16_t>(rows - 2);
    // The hint row. A panel too narrow for the whole hint and a blank before
    // "Esc" (the 18 columns of the 320-pixel modes) takes the paging keys on
    // the row above, which the page leaves free.
    const std::string paging = std::string{'\x18', '\x19'} + " PgDn etc";
    const std::string search = "  ENTER search";
    const bool oneRow = static_cast<int>((paging + search).size()) + 1 < columns - 2;
    MoveToCell(1, oneRow ? rows : rows - 1);
    WriteMenuText(oneRow ? paging + search : paging);
    if (!oneRow) {
        MoveToCell(1, rows);
        WriteMenuText(search);
    }
    MoveToCell(columns - 2, rows);
    WriteMenuText("Esc");

    Help.TopLine = 1;
    Help.NewTop = 1;
    if (!Help.SearchText.empty()) Search();
    Help.TopLine = 0;
    const KeySet keys = Keyboard.NavigationKeys + MakeKeySet({KeyEnter});
    const int count = Help.HelpLineCount;
    const int page = Help.PageRows;
    for (;;) {
        if (Help.TopLine != Help.NewTop) {
            Help.TopLine = Help.NewTop;
            SelectPanel(GraphPanel);
            DrawPage();
        }
        const KeyCode key = WaitHotKey(keys);
        if (key == KeyEsc) break;
        int top = Help.TopLine;
        switch (key) {
        case KeyUp:
            if (top > 1) top = top - 1;
            break;
        case KeyDown:
            if (top < count) top = top + 1;
            break;
        case KeyPgUp: top = AtLeastOne(top - page + 1); break;
        case KeyPgDn:
            top = top + page - 1;
            if (top + page - 1 > count) top = count - page + 1;
            top = AtLeastOne(top);
            break;
        case KeyHome: top = 1; break;
        case KeyEnd: top = AtLeastOne(count - page + 1); break;
        case KeyEnter: AskSearchText(); continue;
        default: continue; // Left, Right, Ins, Del, Alt-M, Ctrl-End
        }
        Help.NewTop = static_cast<std::int16_t>(top);
    }
}

} // namespace

void HelpViewerStartUp() {
    Help = HelpViewerState{};
}

std::string HelpLineText(int n) {
    if (n < 1 || n > Help.HelpLineCount) return {};
    const HelpLineRec* rec = Help.HelpLines[static_cast<std::size_t>(n - 1)];
    return std::string(rec->Text, rec->Length);
}

void ShowHelpDocument(const std::string& name) {
    std::string dir = GetEnv("KARDOC");
    if (!dir.empty() && dir.back() != '/' && dir.back() != '\\') dir += '/';
    if (dir.empty()) dir = DataDirectory();
    StartLines(name + " Help");
    ReadDocument(dir + name + ".DOC");
    ViewLines();
    Help.HelpLines.clear();
    Help.HelpLineCount = 0;
    Release(Help.LinesMark);
}
