// The screen as text: a channel that says, in reading order, what a sighted
// user sees change, for students who cannot see the screen. At every key
// wait (the platform's key-wait hook) it reads the characters on the screen
// from the raster layer's text layer (platform/text_layer.h), row by row, the
// menu column first and then the rest of the screen, and reports the rows
// that are new since the last wait: a menu's title and lines with their hot
// keys named ("N, New"), the description panel, the message line, the edit
// field and its value, the keys lists, the questions of the dialogs, the help
// viewer's page. A whole menu is reported again whenever it draws its title.
// Lines that are not on the screen as text (the summary of what was drawn in
// the graph window) are noted by their writers and reported after the rows.
// Numbers are read as numbers ("0.5" for 0.50000000000, "minus" for a
// negative sign). The report goes to the --transcript file as plain lines and,
// with --speak or Alt-S, to the speech service (platform/speech.h),
// interrupting what is still being said.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One row of text on the screen.
struct ScreenRow {
    int Region;       // 0 the menu column, 1 the rest of the screen, 2 the 80x25 text screen
    int Y;            // screen pixel of the row's top (text screen: its row)
    int X;            // screen pixel of its first character
    std::string Text; // the characters as shown, blanks where no glyph stands
    std::string Mark; // per character: 'h' a hot key, 's' a highlighted cell, ' ' plain
};

struct TextChannelState {
    std::vector<ScreenRow> Rows;       // what the screen showed at the last report
    std::uint64_t Generation = 0;      // of the text layer at the last report
    bool MenuDrawn = false;            // a menu drew its title since the last report
    std::vector<std::string> Notes;    // lines for the next report, after the rows
    std::vector<std::string> LastSaid; // the last report that held any line
    int EditRowY = -1;                 // screen pixel of the edit field's row; -1 none
    bool Started = false;              // the start-up ran once in this process
    bool Speaking = false;             // reports go to the speech service
    bool SpeechOpen = false;           // the service is connected
    bool SpeechRefused = false;        // it could not be; said once
    int TranscriptFd = -1;             // --transcript, -1 without
    bool KeepLines = false;            // tests: Lines keeps every line reported
    std::vector<std::string> Lines;
    void (*AfterReport)() = nullptr; // tests: called after every report, to check it
};

extern TextChannelState TextChannel;

// Nothing reported yet; speaking as --speak asked; the --transcript file
// opened (once for the run) and the key-wait hook installed. Called by the
// framework's start-up.
void ScreenTextStartUp();

// The key-wait hook: reports what changed since the last call. Also called
// by tests to take a report at once.
void ReportScreen();
// The rows the screen shows now, in reading order.
std::vector<ScreenRow> ReadScreenRows();

// DrawTitle: a menu drew itself, so the next report holds all of it.
void NoteMenuDrawn();
// Whether anything takes the reports (a transcript, speech, a test); the
// writers of notes may skip making them when not.
bool ScreenTextListened();
// A line for the next report that the screen shows only as pixels.
void NoteScreenText(const std::string& line);
// The line editor's field starts at the row of screen pixel y; -1 when the
// editing ends. Its row is reported as "editing" and its text.
void NoteEditField(int y);

// Alt-S: speech on or off (said either way); Alt-L: the last report again.
void ToggleSpeech();
void RepeatLastSaid();

// How a row is said: hot keys named before their item ("N, New"), a
// highlighted cell as "selected", then the words.
std::string SpokenRow(const std::string& text, const std::string& mark);
// Numbers as numbers: trailing zeros dropped, at most six significant digits
// past the integer part, "minus" for a sign, an exponent as "times ten to the
// power"; arrows, superscript two, pi and the root sign as words; blanks
// collapsed.
std::string SpokenText(const std::string& text);
