// The content of the SPX member of a data-file set, written and read through
// the 10-byte Real codec. The dialogs, the file's name and its opening belong
// to datafiles/.
#include "curves/saved_file.h"

#include <cmath>

#include "common/message.h"
#include "common/message_codes.h"
#include "common/real_codec.h"
#include "curves/analysis.h"
#include "curves/curve_list.h"
#include "graphwin/world_window.h"
#include "platform/files.h"

namespace {

constexpr Real SignatureTolerance = 1e-17L;
constexpr int CoefCount = 6;

void WriteRecord(RecordFile& file, Real value) {
    const RealBytes bytes = EncodeReal10(value);
    file.Write(bytes.data());
}

// Reads the file's records in order and remembers the first failure, so that
// the caller tests once after closing.
class RecordReader {
  public:
    explicit RecordReader(RecordFile& file) : file_(file) {}
    // The next record into value; false (value untouched) once a read failed.
    bool Next(Real& value) {
        if (status_ != 0) return false;
        RealBytes bytes{};
        file_.Read(bytes.data());
        status_ = file_.IOResult();
        if (status_ != 0) return false;
        value = DecodeReal10(bytes);
        return true;
    }
    // Closes the file; true when every read and the close succeeded.
    bool Close() {
        file_.Close();
        const int closed = file_.IOResult();
        return status_ == 0 && closed == 0;
    }

  private:
    RecordFile& file_;
    int status_ = 0;
};

} // namespace

void WriteCurveFile(RecordFile& file) {
    const GraphWindowRec& view = CurrentGraphWindow();
    WriteRecord(file, CurveFileSignature);
    WriteRecord(file, Curves.CurveCount);
    WriteRecord(file, view.ViewCentre.x);
    WriteRecord(file, view.ViewCentre.y);
    WriteRecord(file, view.HalfWidth);
    WriteRecord(file, view.Stretch);
    for (int i = 1; i <= Curves.CurveCount; ++i)
        for (int j = 1; j <= CoefCount; ++j) WriteRecord(file, Curves.CurveList[i].Coef[j]);
    file.Close(); // only now does the new file replace an old one
    PostMessage(file.IOResult() != 0 ? MsgIoError : MsgDone);
}

void ReadCurveFile(RecordFile& file) {
    RecordReader in(file);
    Real signature = 0.0L;
    if (!in.Next(signature) || !(std::fabs(signature - CurveFileSignature) <= SignatureTolerance)) {
        in.Close(); // not a curve file: nothing to say
        return;
    }
    Real count = 0.0L;
    // NaN fails the test as a count above 50 does.
    if (in.Next(count) && !(std::fabs(count) <= MaxCurves)) {
        in.Close();
        return;
    }
    const int n = static_cast<int>(std::lround(std::fabs(count)));
    // The view takes effect at once, as far as it was read, if it is one a
    // window can show: finite, with a positive width and stretch, and a
    // finite height. A damaged view would leave a window nothing can be drawn
    // in for the rest of the run; the current one stays instead.
    GraphWindowRec& view = CurrentGraphWindow();
    const GraphWindowRec before = view;
    in.Next(view.ViewCentre.x);
    in.Next(view.ViewCentre.y);
    in.Next(view.HalfWidth);
    in.Next(view.Stretch);
    RecomputeWindow();
    if (!std::isfinite(view.ViewCentre.x) || !std::isfinite(view.ViewCentre.y) ||
        !(view.HalfWidth > 0.0L) || !std::isfinite(view.HalfWidth) || !(view.Stretch > 0.0L) ||
        !std::isfinite(view.Stretch) || !(view.HalfHeight > 0.0L) ||
        !std::isfinite(view.HalfHeight)) {
        view = before;
        RecomputeWindow();
    }
    // The coefficients go to a buffer first: the list's entries are never
    // written, the retrieved curves are appended after them.
    Real coef[MaxCurves][CoefCount] = {};
    for (int i = 0; i < n; ++i)
        for (Real& c : coef[i]) in.Next(c);
    if (!in.Close()) {
        PostMessage(MsgIoError);
        return;
    }
    for (int i = 0; i < n; ++i) {
        if (Curves.CurveCount == MaxCurves) {
            PostMessage(MsgNoMoreRoom);
            return;
        }
        for (int j = 1; j <= CoefCount; ++j) WorkingCurve.Coef[j] = coef[i][j - 1];
        AnalyseEquation(WorkingCurve);
        KeepCurve();
        PostMessage(0); // the "done" of each keep is not shown
    }
}
