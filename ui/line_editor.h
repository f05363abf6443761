// The one line editor of the program: every typed number, file name, search
// text and overlay text is edited here, in the edit field that OpenField
// (ui/panels.h) prepared in the current panel. Keys come from the platform
// (platform/crt.h), so the headless back-end drives every dialogue.
#pragma once

#include <string>

inline constexpr int MaxTextLength = 255;

struct LineEditorState {
    // Typing a character as the first key replaces a preset text; moving
    // first keeps it. The settings and a few menus may turn it off.
    bool ReplaceOnFirstKey;
    // The floating-point display switch of FormatReal (Alt-F).
    bool FloatFormat;
};

extern LineEditorState LineEditor;

// ReplaceOnFirstKey true, FloatFormat false. Called by the program reset and
// tests.
void LineEditorStartUp();

// Edits text in the current edit field until Enter or Esc (Esc keeps what was
// typed). Posts 12 when the text ends empty; otherwise upper-cases a..z when
// upperCase is set. The text never grows past 255 characters.
void EditLine(std::string& text, bool upperCase);

// Alt-F: flips FloatFormat and posts 42 ("floating points") or 43 ("fixed
// points").
void ToggleFloatFormat();
