// The path of a curve kept in a construction menu through the main menu, as
// the construction suites check it for every kind: described after Esc,
// drawn by G (or reported, for the kinds that show nothing), and its
// equation shown by Ctrl-A.
#pragma once

#include <functional>
#include <string>

#include "common/types.h"

struct KeptCurveCase {
    const char* Name;
    std::function<void()> Prepare; // before the first main menu; may be empty
    std::string Keys;              // from the main menu up to the Esc back to it
    const char* DescriptionRow3;   // what the description's first row reads
    bool Drawn;                    // G draws it, through Probe
    WorldPoint Probe;              // a world point on the curve when Drawn
    const char* GraphMessage;      // the message G leaves otherwise
};

// Runs the case three times (to the main menu, then G, then Ctrl-A) and
// checks each stage; the kept curve is the last one of the list.
void CheckKeptCurvePath(const KeptCurveCase& c);
