// The loop that every construction menu and the rotation menu run, written
// once: draw the panel after a redraw key, show the pending message, wait for
// a hot key or an accepted control key, act, repeat until Esc. A menu plugs
// in by describing itself in a ConstructionMenu and calling
// RunConstructionMenu from its entry point after giving its fields their
// start values and setting Construction.LinkedCurve.
//
// For a key of OwnKeys the loop first calls Act; when Act returns false it
// applies the common rule: a field's key edits that field (and, if the field
// defines the curve, unlinks the working curve), G builds and graphs, K
// builds and keeps, R rubs out. Every other key goes to DispatchControlKey.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "common/real.h"
#include "common/types.h"

// A fixed text of the panel, written with WriteMenuText at column 1 of Row.
struct PanelLine {
    std::int8_t Row;
    const char* Text;
};

// A number shown with ShowReal over FirstColumn..LastColumn of Row, and
// edited there when Key is pressed (Key 0: shown only).
struct MenuField {
    char Key;
    std::int8_t FirstColumn;
    std::int8_t LastColumn;
    std::int8_t Row;
    std::int8_t Width;
    std::int8_t Decimals;
    Real* Value;
    bool DefinesCurve; // editing it sets the linked curve to 0
};

struct ConstructionMenu {
    const char* Title;
    std::span<const PanelLine> Lines;
    std::span<const MenuField> Fields;
    std::string_view OwnKeys;            // hot keys, upper case; extended keys as their codes
    std::string_view ControlKeys;        // accepted besides MenuControlKeys (may be empty)
    bool HasLinkedCurve;                 // false: Keep leaves LinkedCurve at 0
    void (*DrawExtras)();                // after the lines, before the fields; may be nullptr
    void (*Validate)();                  // every pass before ShowMessage; may be nullptr
    void (*BeforeWait)(KeyCode lastKey); // after ShowMessage; may be nullptr
    void (*AfterWait)();                 // once the key is read; may be nullptr
    bool (*Act)(KeyCode key);            // true when it handled the key; may be nullptr
    bool (*Build)();                     // G and K: make the working curve; false refuses
};

struct ConstructionState {
    std::uint8_t LinkedCurve; // kept curve equal to the working curve, 0 for none
    KeyCode LastKey;          // the key of the previous pass; 11 draws the panel
};

extern ConstructionState Construction;

void ConstructionStartUp(); // LinkedCurve 0, LastKey 11

// Runs menu until Esc; the caller has set the fields and the linked curve.
void RunConstructionMenu(const ConstructionMenu& menu);

// The common commands, also for menus whose Act handles G, K or R itself.
void GraphLinkedCurve(); // DrawCurve of the linked curve
// KeepCurve; when link is set, a kept curve becomes the linked one.
void KeepWorkingCurve(bool link);
void RuboutWorkingCurve();
void ShowField(const MenuField& field);
void EditField(const MenuField& field); // OpenField, ReadReal, ShowReal
