// The single entry to the program's services from the keyboard: every menu
// (the main menu and each construction menu) hands the control and Alt keys
// it does not handle itself to DispatchControlKey.
#pragma once

#include "common/types.h"

// Carries out the command of key k from the control-key table. Ctrl-K and
// Alt-K first show the keys lists, from which the user may pick another key;
// that key is then carried out instead. Returns the key carried out (k, or
// the picked key), so that the main menu can see a restart (Ctrl-G) picked
// from the list. A key with no row goes to the graph window's key handler.
KeyCode DispatchControlKey(KeyCode k);
