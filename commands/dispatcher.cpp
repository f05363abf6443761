// The dispatcher: the keys help first, then the key's row of the control-key
// table. The main menu and the construction menus call it for every key they
// do not handle themselves.
#include "commands/dispatcher.h"

#include "commands/key_table.h"
#include "common/key_codes.h"
#include "graphwin/pull_down.h"
#include "ui/info_screens.h"

namespace {

// Every other key goes to the graph window: the pull-down window keys open,
// select and close the quarters of the graph area; others do nothing.
void OtherGraphWindowKey(KeyCode k) {
    PullDownKey(k);
}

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
