// The control-key table: one row for every control and Alt key a menu may
// hand to the dispatcher, with its label in the keys help, whether a menu
// draws itself again afterwards, which menus offer it, and its command. The
// key sets of every menu and the labels of the keys help are derived from
// it; a new control key is one new row in commands/key_table.cpp.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "common/types.h"

// Row flags.
enum ControlKeyFlag : std::uint8_t {
    KeyRedraws = 1,      // in RedrawKeys: the command covers the menu panel
    KeyEveryMenu = 2,    // in MenuControlKeys: every menu accepts it
    KeyMainMenu = 4,     // accepted by the main menu only, after MenuControlKeys
    KeyLabelAtStart = 8, // its label is set at start-up, the others by SetMenuKeys
    KeyDescribes = 16,   // the main menu describes the current entry again afterwards
};

using ControlCommand = void (*)();

struct ControlKeyRow {
    KeyCode Key;
    const char* Label; // keys-help label (at most 20 characters, "@" before the hot key), or ""
    std::uint8_t Flags;
    ControlCommand Run; // nullptr: the key does nothing
};

// The rows, in the order of their key codes.
std::span<const ControlKeyRow> ControlKeyTable();
// The row of key k, or nullptr.
const ControlKeyRow* FindControlKey(KeyCode k);
// True when k has a row with every bit of flags set.
bool ControlKeyHas(KeyCode k, std::uint8_t flags);

// Alt-H's command, "Hold setup data". The settings file belongs to the
// shell, above this table, so the program reset installs it here; until
// then (and after CommandsStartUp) Alt-H does nothing.
void SetHoldSetupCommand(ControlCommand command);

// The labels given at start-up (rows with KeyLabelAtStart). Called by the
// program reset after the framework's start-up.
void CommandsStartUp();
// RedrawKeys and MenuControlKeys (followed by the pull-down window keys) from
// the table, and the labels of the rows without KeyLabelAtStart. Every reset
// of the curve list calls it through its hook, since a fresh list goes with a
// fresh main menu.
void SetMenuKeys();
// The main menu's AcceptedKeys: MenuControlKeys followed by its own keys.
std::string MainMenuControlKeys();
