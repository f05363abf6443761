// Save data and Retrieve data: the set's SPX member opened here, its content
// written or read by the saved curve file.
#include "datafiles/curve_files.h"

#include "common/message.h"
#include "common/message_codes.h"
#include "curves/curve_list.h"
#include "curves/saved_file.h"
#include "datafiles/data_files.h"

void SaveCurves() {
    OpenDataFilesForWriting(MaskSPX);
    if (MessagePending()) return; // the dialog has posted its reason
    WriteCurveFile(DataSet.DataFiles[FileSPX]);
    if (Pending.PendingMessage == MsgDone) Curves.ChangedSinceFile = false;
}

void RetrieveCurves() {
    OpenDataFilesForReading(MaskSPX);
    if (MessagePending()) return;
    ReadCurveFile(DataSet.DataFiles[FileSPX]);
    // The retrieved curves were appended with KeepCurve: the list now holds
    // what the file holds (and what was kept before it) as the user chose.
    if (!MessagePending()) Curves.ChangedSinceFile = false;
}
