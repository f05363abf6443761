// Save data (Ctrl-S, from the control-key table) and Retrieve data (Ctrl-R,
// the main menu's row): the data-file set asked for, then its SPX member
// written or read by the saved curve file (curves/saved_file). Both report
// through the pending message only.
#pragma once

// "File as", then the stored curves and the view into the set's ".SPX" file:
// 37, 28, or the dialog's own message (27, 14, or nothing visible when the
// user declined to overwrite).
void SaveCurves();
// The browser on the ".SPX" files, then the file's view and its curves,
// appended to the list. Cancelled: nothing is pending that shows.
void RetrieveCurves();
