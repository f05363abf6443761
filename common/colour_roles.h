// The four colour roles and the highest colour number of the display mode.
// Graphics start-up gives them their values, the colour menu changes them,
// the settings file keeps them; colour 0 is the background.
#pragma once

#include <cstdint>

struct ColourRoleState {
    std::int16_t TextColour;      // menu text
    std::int16_t TitleColour;     // titles, message line, axes
    std::int16_t HighlightColour; // frames, hot keys, edit fields
    std::int16_t CurveColour;     // the colour of the next kept curve
    std::int16_t MaxColour;       // highest colour number of the mode
};

extern ColourRoleState ColourRoles;

// Start values before any graphics start-up: a two-colour display.
void ColourRolesStartUp();
