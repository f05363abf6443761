// The help viewer: a plain text document read into numbered lines on the
// platform heap and shown a page at a time in the graph panel, with the
// cursor keys, PgUp/PgDn, Home/End and a case-insensitive search whose
// matched letters are highlighted. The dispatcher opens it for "?" with
// the program's own document.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/heap.h"

inline constexpr int MaxHelpLine = 60;     // characters a line keeps
inline constexpr int MaxHelpLines = 32767; // lines a document keeps
inline constexpr int HelpReserve = 1000;   // heap a line leaves free
// Bytes of a document read at most: every line it can keep at the longest
// length a line counts with (255) and a CR LF.
inline constexpr std::uint64_t HelpDocumentLimit = std::uint64_t{MaxHelpLines} * (255 + 2);

struct HelpLineRec {
    std::uint8_t Length;
    char Text[MaxHelpLine];
};

struct HelpViewerState {
    // Lines 1..HelpLineCount (HelpLines[n - 1]): the title, its underline,
    // then the document's lines; on the heap after LinesMark, only while the
    // viewer is open.
    std::vector<HelpLineRec*> HelpLines;
    std::int16_t HelpLineCount;
    std::uint8_t HelpLineWidth; // columns of the graph panel
    std::string SearchText;     // upper case; kept between uses
    std::int16_t MatchLine;     // line of the last match, 0 for none
    std::string MatchText;      // that line with "@" before each matched character
    std::int16_t TopLine;       // line shown in the first row
    std::int16_t NewTop;        // line wanted there
    std::int16_t PageRows;      // rows of the graph panel minus 2
    HeapMark LinesMark;
};

extern HelpViewerState Help;

// An empty search text and no lines; once by the program reset.
void HelpViewerStartUp();
// Shows name + ".DOC" from the directory named by KARDOC ("/" added when
// missing) or else the data directory, titled name + " Help", until Esc.
// A missing document shows "Documentation not found"; a FIFO, device or
// folder in its place shows the same without waiting and posts message 14.
void ShowHelpDocument(const std::string& name);
// The text of line n (1..HelpLineCount) while the viewer is open.
std::string HelpLineText(int n);
