// The program's start-up and its main loop. main() runs RunProgram after the
// platform has started; the loop body rebuilds everything the display holds
// each time the user asks for another graphics card.
#include "shell/main_loop.h"

#include "commands/key_table.h"
#include "common/message.h"
#include "common/message_codes.h"
#include "curves/curve_list.h"
#include "curves/geometry.h"
#include "curves/plotting.h"
#include "graphwin/pull_down.h"
#include "graphwin/world_window.h"
#include "printing/printing.h"
#include "shell/main_menu.h"
#include "shell/program_reset.h"
#include "shell/settings_file.h"
#include "ui/graphics_startup.h"
#include "ui/info_screens.h"
#include "ui/messages.h"

void StartUpOnce() {
    ResetProgram();
}

void StartDisplay() {
    GraphicsStartUp();
    Printing.PrintWholeScreen = false; // each display starts printing the graph area
    ComputeLayout();
    LoadSettings(); // colours, printer, region, palette; PullDownCount before a restart
    SetWindowDefaults();
    AllocatePullDownWindows(); // before the list's reset gives the menus their keys
    CreateCursorSprites();
    ClearScreen();
    ResetCurveList();
    SetMenuKeys(); // a fresh list goes with a fresh main menu: its key sets and labels
    RecomputeWindow();
    // An i/o error of the settings file is shown first, instead of message 39.
    if (!MessagePending()) PostMessage(MsgHomeForCredits);
    ShowTitle("VERALI");
}

void MainLoopPass() {
    StartDisplay();
    MainMenu();
}

void RunProgram() {
    StartUpOnce();
    for (;;) MainLoopPass();
}
