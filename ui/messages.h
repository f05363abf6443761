// The message table and the message line at the bottom of the menu column,
// the wait for any key, the yes/no box and the keys of the animations.
// Operations post codes (common/message.h); the menu that next waits for a
// key calls ShowMessage.
#pragma once

#include <cstdint>
#include <string>

#include "common/types.h"

inline constexpr int MaxMessageCode = 48;
inline constexpr MessageCode MsgNotUnderstood = 1;
inline constexpr MessageCode MsgOutOfBounds = 3;
inline constexpr MessageCode MsgAnswerNo = 10;
inline constexpr MessageCode MsgCancelled = 12;
inline constexpr MessageCode MsgPauseQuit = 22;
inline constexpr MessageCode MsgPressAnyKey = 35;
inline constexpr MessageCode MsgDone = 37;
inline constexpr MessageCode MsgOverflow = 38;

struct MessageState {
    std::string MessageTexts[MaxMessageCode + 1]; // codes 1..48, at most 20 characters
    bool QuitRequested;                           // Esc pressed during an animation
    std::uint16_t AnimationDelay;                 // ms between animation steps
    bool AnimationForward;                        // direction of the animation's parameter
};

extern MessageState Messages;

// Texts emptied, QuitRequested false, AnimationDelay 51, AnimationForward
// false. Called by InitUserInterface and tests.
void ResetMessages();
// Texts of codes 1..43; the shell then sets 46..48 with SetMessageText.
void InitMessageTexts();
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
