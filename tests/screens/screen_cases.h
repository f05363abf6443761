// What the screen shows after a key script, written as data: the program is
// started as a user starts it, the keys are typed, and the menu panel is read
// back. screen_cases_test.cpp runs every case in all 29 adapter modes.
//
//   {"name", "keys typed from the first main menu",
//    "menu title" or nullptr, {{row, "menu row as shown"}, ...},
//    "message line" or nullptr}
//
// A row's text is right-trimmed, the title is row 1 without its blanks;
// nullptr leaves the title or the message line unchecked. Add a case here
// rather than a test of its own when the screen alone shows the behaviour.
#pragma once

#include <string>
#include <utility>
#include <vector>

struct ScreenCase {
    const char* name; // a test name: letters, digits and _
    const char* keys; // key-script syntax
    const char* title;
    std::vector<std::pair<int, std::string>> rows;
    const char* message;
};

inline const std::vector<ScreenCase>& ScreenCases() {
    static const std::vector<ScreenCase> cases = {
        // The first main menu. (Its row 3, "the list is empty", touches the
        // list box's frame in the 200-line modes and in 1024x768, where the
        // reader cannot take it: the main menu test reads it in VGA.)
        {"FirstMainMenu",
         "",
         "Main Menu",
         {{16, " New Graph Delete"}, {17, "      Extras"}},
         "Home to see credits"},
        // The main menu's keys list: Ctrl-K offers every Ctrl key of the menu.
        {"CtrlKeysListOffersTheMainMenuKeys",
         "Ctrl-K",
         nullptr,
         {{3, "Ctrl-Analytic geom"},
          {4, "Ctrl-Density"},
          {5, "Ctrl-Erase"},
          {6, "Ctrl-Graphics card"},
          {7, "Ctrl-Hues"},
          {8, "Ctrl-Keys"},
          {9, "Ctrl-Overlay text"},
          {10, "Ctrl-Printer"},
          {11, "Ctrl-Retrieve data"},
          {12, "Ctrl-Save data"},
          {13, "Ctrl-Windows"},
          {14, "Ctrl-XY cursor"},
          {15, "Ctrl-End program"},
          {16, "Help?"}},
         nullptr},
        // N offers six ways to a new example; Esc returns to the main menu.
        {"NewExampleMenuOffersSixWays",
         "N",
         "New Example",
         {{3, " Second-degree eq"},
          {4, "  Focus/directrix"},
          {5, "     Two foci"},
          {6, "      Circle"},
          {7, "     5 points"},
          {8, "     Rotation"}},
         nullptr},
        {"NewExampleEscReturnsToTheMainMenu", "N Esc", "Main Menu", {}, nullptr},
        // The circle menu: each edit keeps centre, diameter and point in step.
        {"CircleDiameterMovesThePoint",
         "N C D \"4\" Enter",
         nullptr,
         {{4, "  x =  0.00000000"},
          {5, "  y =  0.00000000"},
          {7, "  Diam =  4.00000"},
          {10, "  x =  2.00000000"},
          {11, "  y =  0.00000000"}},
         ""},
        {"CircleCentreMovesKeepingTheDiameter",
         "N C C X \"3\" Enter",
         nullptr,
         {{4, "  x =  3.00000000"},
          {5, "  y =  0.00000000"},
          {7, "  Diam =  4.00000"},
          {10, "  x =  1.00000000"},
          {11, "  y =  0.00000000"}},
         ""},
        {"CirclePointGivesTheDiameter",
         "N C C Y \"-1\" Enter P Y \"2\" Enter",
         nullptr,
         {{4, "  x =  0.00000000"},
          {5, "  y = -1.00000000"},
          {7, "  Diam =  6.32456"},
          {10, "  x =  1.00000000"},
          {11, "  y =  2.00000000"}},
         ""},
        {"CircleNegativeDiameterIsKept",
         "N C D \"-2\" Enter",
         nullptr,
         {{4, "  x =  0.00000000"},
          {5, "  y =  0.00000000"},
          {7, "  Diam = -2.00000"},
          {10, "  x = -1.00000000"},
          {11, "  y =  0.00000000"}},
         ""},
        {"CircleEmptyDiameterIsTheStartValue",
         "N C D Enter",
         nullptr,
         {{4, "  x =  0.00000000"},
          {5, "  y =  0.00000000"},
          {7, "  Diam =  2.00000"},
          {10, "  x =  1.00000000"},
          {11, "  y =  0.00000000"}},
         ""},
        {"CircleCentreThenDiameter",
         "N C C X \"2\" Enter D \".5\" Enter",
         nullptr,
         {{4, "  x =  2.00000000"},
          {5, "  y =  0.00000000"},
          {7, "  Diam =  0.50000"},
          {10, "  x =  2.25000000"},
          {11, "  y =  0.00000000"}},
         ""},
        {"CircleNumberNotUnderstood",
         "N C X \"..\" Enter",
         nullptr,
         {{4, "  x =  0.00000000"},
          {5, "  y =  0.00000000"},
          {7, "  Diam =  0.00000"},
          {10, "  x =  0.00000000"},
          {11, "  y =  0.00000000"}},
         "I do not understand"},
        // The focus-directrix eccentricity: a negative, empty or bad entry
        // leaves one half.
        {"EccentricityNegativeIsRefused",
         "N F E \"-1\" Enter",
         nullptr,
         {{7, "Eccentr = 0.5000000"}},
         "positive value?"},
        {"EccentricityEmptyKeepsHalf", "N F E Enter", nullptr, {{7, "Eccentr = 0.5000000"}}, ""},
        {"EccentricityNotUnderstood",
         "N F E \"1x\" Enter",
         nullptr,
         {{7, "Eccentr = 0.5000000"}},
         "I do not understand"},
    };
    return cases;
}
