// The single entry to the program's services from the keyboard: every menu
// hands the control and Alt keys it does not handle itself to
// DispatchControlKey (the main menu, and the construction menus).
#pragma once

#include "common/types.h"

// Carries out the command of key k. Ctrl-K and Alt-K first show the keys
// lists, from which the user may pick another key; that key is then carried
// out instead. Returns the key carried out (k, or the picked key), so that
// the main menu can see a restart (Ctrl-G) or a retrieval (Ctrl-R) picked
// from the list.
KeyCode DispatchControlKey(KeyCode k);
