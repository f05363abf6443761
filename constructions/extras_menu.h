// The Extras menu of the main menu's E key: the foci, vertices, directrices,
// symmetry axes and asymptotes of the current list entry drawn in the graph
// window and labelled in the menu column, and the two demonstrations. It works
// on a copy of the entry and never changes the curve list.
#pragma once

#include "curves/curve_list.h"

struct ExtrasState {
    CurveSlot Entry; // the copy of the current entry that the menu shows
};

extern ExtrasState Extras;

// Empties the copy. Part of the program's reset.
void ExtrasMenuStartUp();

// Runs the menu for entry CurrentEntry until Esc. Returns at once for a kind
// other than ellipse, hyperbola and parabola (the main menu does not call it
// for them). Accepts only the kind's five letters; Alt-M and Ctrl-End do
// nothing here.
void ExtrasMenu();
