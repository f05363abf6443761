// Pull-down window flags and keys, reset by the graph window unit's start-up.
#include "graphwin/pull_down.h"

PullDownState PullDown{};

void PullDownStartUp() {
    for (int i = 0; i <= 8; ++i) PullDown.WindowOpen[i] = (i >= 1 && i <= 3) ? 1 : 0;
    PullDown.PullDownKeys.clear();
}
