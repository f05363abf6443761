// The main menu, where the user steps through the curve list, draws and
// deletes curves and opens the New Example menu and the Extras; and the key
// sets and control-key labels that every reset of the curve list gives it.
#pragma once

// Run by the main loop after each start of the display; returns only after
// Ctrl-G (the loop then starts the display again).
void MainMenu();
// The six ways of defining a curve; opened with N from the main menu.
void NewExampleMenu();

// RedrawKeys, MenuControlKeys (followed by the pull-down window keys) and
// the labels of Ctrl-A, Ctrl-R, Ctrl-S and Ctrl-X. ResetCurveList calls it
// through its hook, which the main loop installs.
void SetMainMenuKeys();
