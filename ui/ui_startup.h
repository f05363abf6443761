// The start-up of the user interface framework, run once by the program's
// start-up before graphics start: first values for the shared state of the
// framework modules and the shared constants.
#pragma once

// Graphics start-up state, panels, keys, block stack, messages (delay 51),
// pending message, shared constants, line editor, number entry, information
// screens and palette. InitMessageTexts runs separately afterwards.
void UserInterfaceStartUp();
// Decodes the credit lines in place with the key bytes; once, at start-up.
void UnscrambleCredits();
