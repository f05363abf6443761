// The end of the program asked for from outside: SIGTERM, SIGHUP (the
// terminal closed, a log-out) and SIGINT. The handler removes the hidden new
// files of the saves in progress at once (their targets stay as they were)
// and notes the request; the program then ends as with Ctrl-End at its next
// key wait, key poll or delay (platform/keyboard.cpp calls
// EndIfTerminationRequested).
#pragma once

// Installs the handler; PlatformStart calls it once for the program (tests
// that run the program in-process do not).
void StartSignalHandling();
// True once one of the signals arrived.
bool TerminationRequested();
// Ends the program through Halt(0) when a signal asked for it.
void EndIfTerminationRequested();

// The files layer (platform/files.cpp) names each hidden new file it creates
// while the file exists, so that the handler can remove it. HoldTempFile
// gives a slot (-1 when all are taken: the file is then not removed by a
// signal, only by the next save's clean-up); ReleaseTempFile frees it. Both
// hold the signals back while they run.
int HoldTempFile(const char* path);
void ReleaseTempFile(int slot);

// Hold the signals back around a step that must not be cut by the handler
// (creating a temporary file and naming it, renaming it into place).
void BlockTerminationSignals();
void UnblockTerminationSignals();
