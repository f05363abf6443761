// The main menu, where the user steps through the curve list, draws and
// deletes curves and opens the New Example menu and the Extras.
#pragma once

// Run by the main loop after each start of the display; returns only after
// Ctrl-G (the loop then starts the display again).
void MainMenu();
// The six ways of defining a curve; opened with N from the main menu.
void NewExampleMenu();
