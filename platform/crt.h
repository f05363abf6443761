// Keyboard, time and the text screen. Keys arrive as the PC BIOS delivered
// them: ordinary characters as their code, extended keys as 0 followed by the
// scan code. The menus poll KeyPressed; an empty poll waits about 1 ms on the
// back-end's event queue, so an idle menu costs next to no CPU.
#pragma once

#include <string>

bool KeyPressed();
// KeyPressed without the wait: an animation looks at the keyboard between two
// steps and goes on at once, so that its own delay alone sets its pace.
bool KeyWaiting();
char ReadKey(); // blocks until a key is available
void Delay(unsigned ms);
unsigned long TickCount(); // milliseconds of (virtual, when headless) time

// Text mode (after CloseGraph): 80x25 cells of 8x16 pixels.
void ClrScr();
void GotoXY(int column, int row); // 1-based
void TextWrite(const std::string& s);
void TextWriteLn(const std::string& s = "");
