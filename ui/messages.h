// The message table and the message line at the bottom of the menu column,
// the wait for any key, the yes/no box and the keys of the animations.
// Operations post codes (common/message.h); the menu that next waits for a
// key calls ShowMessage.
#pragma once

#include <cstdint>
#include <string>

#include "common/message_codes.h"
#include "common/types.h"

struct MessageState {
    std::string MessageTexts[MaxMessageCode + 1]; // codes 1..52, at most 20 characters
    bool QuitRequested;                           // Esc pressed during an animation
    std::uint16_t AnimationDelay;                 // ms between animation steps
    bool AnimationForward;                        // direction of the animation's parameter
};

extern MessageState Messages;

// Texts emptied, QuitRequested false, AnimationDelay 51, AnimationForward
// false. Called by the framework's start-up and tests.
void MessagesStartUp();
// The framework's texts, codes 1..43, from the message table; the program's
// start-up then loads 46..48 with LoadMessageTexts.
void InitMessageTexts();
// The texts of the codes from..to, from the message table.
void LoadMessageTexts(MessageCode from, MessageCode to);
void SetMessageText(MessageCode code, const std::string& text); // cut to 20

// Shows the pending message on the last row of the message panel (code 12
// shows nothing) and clears it; then the menu panel is selected.
void ShowMessage();
void PressAnyKey();   // "press any key", then waits for one key
void ShowPauseHint(); // "P=pause   Esc=quit"; QuitRequested := false
// One animation step's key: +/Up faster (not below 1 ms), -/Down slower,
// Space/S reverses, P pauses until P, Esc quits.
void AnimationKeys();
// Framed box with the text in the middle of the graph panel, saved on the
// block stack first; returns whether the block was saved.
bool MessageBox(int frameColour, const std::string& text);
// Asks the pending message's text: Y leaves nothing pending, any other
// accepted key (N, Esc, Alt-M, Ctrl-End) leaves 10 pending.
void AskYesNo();
// The same question about one thing, named before it ("name: text"); a name
// too long for the graph panel is shown with its end.
void AskYesNo(const std::string& subject);
