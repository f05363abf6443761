// The program's body: the start-up of every module, once, and the loop that
// (re)starts the display and runs the main menu until the user asks for
// another graphics card. main() calls RunProgram; in-process tests call the
// two halves.
#pragma once

// The program reset (shell/program_reset.h), once.
void StartUpOnce();
// The display part of one pass of the loop: graphics start-up (with the card
// dialogue after Ctrl-G) and layout, window defaults, cursor sprites, a
// framed screen, an empty curve list, message 39 and the title.
void StartDisplay();
// One pass of the loop: StartDisplay, then the main menu, which returns
// after Ctrl-G.
void MainLoopPass();
// StartUpOnce, then MainLoopPass forever. The program ends from inside:
// Ctrl-End, or a display that cannot be started.
[[noreturn]] void RunProgram();
