// The program's one ordered reset: every module's start-up, layer by layer
// from the bottom, then the message texts and the credits. The program runs
// it once before the main loop; test fixtures run it before each test so
// that every test starts from the state the program starts from. A new
// module adds its start-up in one place: program_reset.cpp.
#pragma once

void ResetProgram();
