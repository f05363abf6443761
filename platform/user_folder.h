// The user's own Verali folder, where the program works when the desktop
// menu starts it (--own-folder): its settings, curve files, printer files
// and screenshots stay together there instead of in the home directory.
// PlatformStart calls EnterUserFolder; started without the option the
// program keeps the directory it was started in.
#pragma once

#include <string>

// $XDG_DOCUMENTS_DIR/Verali, else ~/Verali. XDG_DOCUMENTS_DIR comes from the
// environment or from $XDG_CONFIG_HOME/user-dirs.dirs (else
// ~/.config/user-dirs.dirs), as xdg-user-dirs writes it; a documents folder
// that is the home directory itself counts as none. Empty when no home
// directory is known.
std::string UserFolder();

// Makes the folder (and its parents) when missing and makes it the current
// directory. Returns false with the reason in *why when it cannot.
bool EnterUserFolder(std::string* why);
