// What every fuzz target shares: the program started once on the headless
// back-end in a scratch directory, key scripts for the dialogs a target
// drives, and the check that stops a run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

// A fresh scratch directory for the process's files, ending in '/' (the
// current directory stays, so that the fuzzer's own paths keep working).
const std::string& FuzzScratch();
// Once per process: the scratch directory, the headless back-end, every module reset and a VGA
// 640x480 display started with the graph window at its defaults and an empty curve list.
void FuzzStartProgram();
// Back to an empty list, the default view and nothing pending.
void FuzzFreshList();
// Runs body on a key script; true when it returned. A dialog that waits for
// more keys than the script holds is stopped there, its saved screen blocks
// dropped, and false returned.
bool FuzzRunKeys(const std::string& script, const std::function<void()>& body);
// A script that types the bytes: printable ones as a quoted string, the
// others as editing keys (Left, Right, Home, End, Backspace, Del, Ins, Esc).
std::string TypedScript(const std::uint8_t* data, std::size_t size);
// Aborts with the message when fault is not empty (a finding).
void FuzzCheck(const std::string& fault);
