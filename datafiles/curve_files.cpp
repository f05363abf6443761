// Save data and Retrieve data: the set's SPX member opened here, its content
// written or read by the saved curve file.
#include "datafiles/curve_files.h"

#include "common/message.h"
#include "curves/saved_file.h"
#include "datafiles/data_files.h"

void SaveCurves() {
    OpenDataFilesForWriting(MaskSPX);
    if (MessagePending()) return; // the dialog has posted its reason
    WriteCurveFile(DataSet.DataFiles[FileSPX]);
}

void RetrieveCurves() {
    OpenDataFilesForReading(MaskSPX);
    if (MessagePending()) return;
    ReadCurveFile(DataSet.DataFiles[FileSPX]);
}
