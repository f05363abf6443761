// The dispatcher: the keys help first, then the key's row of the control-key
// table. The main menu and the construction menus call it for every key they
// do not handle themselves.
#include "commands/dispatcher.h"

#include "commands/key_table.h"
#include "common/key_codes.h"
#include "ui/info_screens.h"

namespace {

// Every other key goes to the graph window: its window keys and the
// pull-down window keys. Nothing here handles them yet.
void OtherGraphWindowKey(KeyCode) {}

} // namespace

KeyCode DispatchControlKey(KeyCode k) {
    if (k == KeyCtrlK || k == KeyAltK) ShowKeysHelp(k);
    if (const ControlKeyRow* row = FindControlKey(k)) {
        if (row->Run != nullptr) row->Run();
        return k;
    }
    OtherGraphWindowKey(k);
    return k;
}
