// The test card: a diagnostic of a back-end on a new machine, shown by
// --test-card. It draws, in the current graphics mode, the 256 glyphs at
// sizes 1 and 2, a bar of every colour, XOR lines drawn twice (which leave
// nothing), a rectangle, and an image saved and put back, then shows the
// bytes of the last keys read until Esc. Space and PgDn turn to the next
// page (the size-2 glyphs), PgUp back.
#pragma once

// Called by main after InitGraph has succeeded; returns when Esc is read.
void RunTestCard();
