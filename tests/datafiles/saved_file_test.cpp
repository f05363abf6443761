// The saved curve file: its bytes, saving and retrieving through the dialogs
// as a user answers them, the files it refuses, a retrieval into a list that
// already holds curves, a save that fails half-way, folders the user cannot
// write, FIFOs, and names with backslashes and colons.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <string>

#include "common/colour_roles.h"
#include "common/message_codes.h"
#include "common/real_codec.h"
#include "curves/analysis.h"
#include "curves/saved_file.h"
#include "datafiles/curve_files.h"
#include "tests/datafiles/data_files_fixture.h"
#include "tests/support/unprivileged.h"
#include "ui/messages.h"

namespace {

constexpr Real NaN = std::numeric_limits<Real>::quiet_NaN();
constexpr Real Inf = std::numeric_limits<Real>::infinity();

std::string Records(std::initializer_list<Real> values) {
    std::string bytes;
    for (Real v : values) {
        const RealBytes b = EncodeReal10(v);
        bytes.append(b.begin(), b.end());
    }
    return bytes;
}

// Keeps the curve A x^2 + B xy + C y^2 + D x + E y + F = 0, analysed.
void Keep(std::initializer_list<Real> coef) {
    int j = 1;
    for (Real c : coef) WorkingCurve.Coef[j++] = c;
    AnalyseEquation(WorkingCurve);
    KeepCurve();
    Pending.PendingMessage = 0;
}

// The i-th of a family of different ellipses.
void KeepEllipse(int i) {
    Keep({1, 0, 4.0L + i, 0.5L * i, -0.25L * i, -9});
}

void ExpectFreshAnalysis(const CurveSlot& kept) {
    CurveSlot saved = WorkingCurve;
    for (int j = 1; j <= 6; ++j) WorkingCurve.Coef[j] = kept.Coef[j];
    AnalyseEquation(WorkingCurve);
    EXPECT_EQ(kept.Kind, WorkingCurve.Kind);
    EXPECT_EQ(kept.Angle, WorkingCurve.Angle);
    EXPECT_EQ(kept.SemiA, WorkingCurve.SemiA);
    EXPECT_EQ(kept.SemiB, WorkingCurve.SemiB);
    EXPECT_EQ(kept.Centre.x, WorkingCurve.Centre.x);
    EXPECT_EQ(kept.Centre.y, WorkingCurve.Centre.y);
    WorkingCurve = saved;
}

struct View {
    Real x;
    Real y;
    Real halfWidth;
    Real stretch;
    bool operator==(const View&) const = default;
};

View CurrentView() {
    const GraphWindowRec& w = CurrentGraphWindow();
    return {w.ViewCentre.x, w.ViewCentre.y, w.HalfWidth, w.Stretch};
}

void SetView(const View& v) {
    GraphWindowRec& w = CurrentGraphWindow();
    w.ViewCentre = {v.x, v.y};
    w.HalfWidth = v.halfWidth;
    w.Stretch = v.stretch;
    RecomputeWindow();
}

// A file that holds the signature, the count, the view and n curves (the
// i-th the circle of radius i).
std::string CurveFile(Real count, int n, const View& v) {
    std::string bytes = Records({CurveFileSignature, count, v.x, v.y, v.halfWidth, v.stretch});
    for (int i = 1; i <= n; ++i) bytes += Records({1, 0, 1, 0, 0, -Real(i) * i});
    return bytes;
}

constexpr View Zoomed{1.5L, -2.25L, 0.75L, 1.25L};

class SavedFileTest : public DataFilesTest {};

TEST_F(SavedFileTest, AnEmptyListGivesSixtyBytesWithTheSignatureAndTheView) {
    View view{};
    Run(R"("curve1" Enter)", [&view] {
        view = CurrentView();
        SaveCurves();
    });
    EXPECT_EQ(Pending.PendingMessage, MsgDone);
    const std::string bytes = ReadFile("curve1.SPX"); // the set's extension in capitals
    ASSERT_EQ(bytes.size(), 60u);
    EXPECT_EQ(bytes.substr(0, 10), std::string("\0\0\0\0\0\0\xE4\xC0\x0C\x40", 10));
    EXPECT_EQ(bytes.substr(10), Records({0.0L, view.x, view.y, view.halfWidth, view.stretch}));
    EXPECT_NE(view.halfWidth, 0.0L);
}

TEST_F(SavedFileTest, FiftyCurvesGive3060BytesInListOrder) {
    Run(R"("FIFTY" Enter)", [] {
        for (int i = 1; i <= 50; ++i) KeepEllipse(i);
        SaveCurves();
    });
    const std::string bytes = ReadFile("FIFTY.SPX");
    ASSERT_EQ(bytes.size(), 3060u);
    EXPECT_EQ(bytes.substr(10, 10), Records({50.0L}));
    EXPECT_EQ(bytes.substr(60 + 60 * 6, 60), Records({1, 0, 11, 3.5L, -1.75L, -9}));
}

TEST_F(SavedFileTest, RetrievalRestoresTheViewAndRebuildsEveryCurve) {
    int nextColour = 0;
    Run(R"("CURVE1" Enter Enter)", [&nextColour] {
        Keep({1, 0, 1, 0, 0, -8.41L});
        Keep({4, 0, 1, 0, 0, -4});
        Keep({0, 1, 0, 0, 0, -1});                // xy = 1
        Curves.CurveList[1].Kind = KindHyperbola; // what it was when saved does not matter
        Curves.CurveList[1].Colour = 3;
        SetView(Zoomed);
        SaveCurves();
        ASSERT_EQ(Pending.PendingMessage, MsgDone);
        ShowMessage(); // as the menu does before its next key
        ResetCurveList();
        SetView({-7, 7, 20, 0.5L}); // zoomed in between
        nextColour = ColourRoles.CurveColour;
        RetrieveCurves();
    });
    EXPECT_EQ(Pending.PendingMessage, 0);
    EXPECT_EQ(CurrentView(), Zoomed);
    EXPECT_EQ(Graph.WindowBounds.XMin, Zoomed.x - Zoomed.halfWidth);
    ASSERT_EQ(Curves.CurveCount, 3);
    EXPECT_EQ(Curves.CurrentEntry, 3);
    const CurveSlot& circle = Curves.CurveList[1];
    EXPECT_EQ(circle.Kind, KindCircle);
    EXPECT_NEAR(static_cast<double>(circle.SemiA), 2.9, 1e-15);
    EXPECT_EQ(circle.Colour, nextColour); // coloured afresh by the keep
    for (int i = 1; i <= 3; ++i) ExpectFreshAnalysis(Curves.CurveList[i]);
    EXPECT_EQ(WorkingCurve.Kind, KindHyperbola); // a copy of the last curve
    EXPECT_EQ(WorkingCurve.Coef[2], 1.0L);
}

TEST_F(SavedFileTest, TheCountRecordDecidesHowManyCurvesOrRefusesTheFile) {
    const struct {
        Real count;
        int curves;    // in the file
        int retrieved; // -1: refused, nothing changed
    } cases[] = {{50.0L, 50, 50}, {51.0L, 51, -1}, {-3.0L, 3, 3}, {2.4L, 3, 2},
                 {0.0L, 0, 0},    {NaN, 3, -1},    {-Inf, 3, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<double>(c.count));
        WriteFile("SET.SPX", CurveFile(c.count, c.curves, Zoomed));
        View before{};
        Run("Enter", [&before] {
            before = CurrentView();
            RetrieveCurves();
            DataSet.DataFiles[FileSPX].Close(); // closed already: nothing to close
            EXPECT_EQ(DataSet.DataFiles[FileSPX].IOResult(), 103);
        });
        EXPECT_EQ(Pending.PendingMessage, 0);
        EXPECT_EQ(Curves.CurveCount, std::max(c.retrieved, 0));
        EXPECT_EQ(CurrentView(), c.retrieved < 0 ? before : Zoomed);
        if (c.retrieved > 0) {
            EXPECT_EQ(WorkingCurve.SemiA, c.retrieved);
        }
    }
}

TEST_F(SavedFileTest, AFileWithoutTheSignatureIsRefusedWithoutAMessage) {
    const std::string settings(44, '\x01'); // another kind of file renamed .SPX
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"settings", settings},
        {"shorter than a record", "12345"},
        {"nearly the signature",
         Records({std::nextafter(CurveFileSignature, Real(13000))}) + CurveFile(1, 1, Zoomed)},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile("OTHER.SPX", c.bytes);
        View before{};
        Run("Enter", [&before] {
            before = CurrentView();
            RetrieveCurves();
        });
        EXPECT_EQ(Pending.PendingMessage, 0);
        EXPECT_EQ(Curves.CurveCount, 0);
        EXPECT_EQ(CurrentView(), before);
    }
}

TEST_F(SavedFileTest, AFileThatEndsEarlyGivesAnIoErrorAndNoCurve) {
    const std::string whole = CurveFile(2, 2, Zoomed);
    const struct {
        const char* what;
        std::size_t length;
        bool viewRead;
    } cases[] = {{"a coefficient missing", whole.size() - 10, true},
                 {"half a record missing", whole.size() - 5, true},
                 {"only the signature", 10, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile("CUT.SPX", whole.substr(0, c.length));
        View before{};
        Run("Enter", [&before] {
            before = CurrentView();
            RetrieveCurves();
        });
        EXPECT_EQ(Pending.PendingMessage, MsgIoError);
        EXPECT_EQ(Curves.CurveCount, 0);
        EXPECT_EQ(CurrentView(), c.viewRead ? Zoomed : before); // the view read stays
    }
}

TEST_F(SavedFileTest, RetrievedCurvesAreAppendedAndTheListIsNeverOverwritten) {
    WriteFile("THREE.SPX", CurveFile(3, 3, Zoomed));
    const struct {
        int before;
        int after;
        MessageCode pending;
    } cases[] = {{2, 5, 0}, {48, 50, MsgNoMoreRoom}, {50, 50, MsgNoMoreRoom}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        CurveListState kept{};
        Run("Enter", [&] {
            for (int i = 1; i <= c.before; ++i) KeepEllipse(i);
            kept = Curves;
            RetrieveCurves();
        });
        EXPECT_EQ(Pending.PendingMessage, c.pending);
        ASSERT_EQ(Curves.CurveCount, c.after);
        EXPECT_EQ(Curves.CurrentEntry, c.after);
        for (int i = 1; i <= c.before; ++i) {
            const CurveSlot& now = Curves.CurveList[i];
            const CurveSlot& was = kept.CurveList[i];
            for (int j = 1; j <= 6; ++j) EXPECT_EQ(now.Coef[j], was.Coef[j]) << i;
            EXPECT_EQ(now.Kind, was.Kind);
            EXPECT_EQ(now.SemiA, was.SemiA);
            EXPECT_EQ(now.Colour, was.Colour);
        }
        for (int i = c.before + 1; i <= c.after; ++i) {
            EXPECT_EQ(Curves.CurveList[i].Kind, KindCircle);
            EXPECT_EQ(Curves.CurveList[i].SemiA, i - c.before);
        }
    }
}

TEST_F(SavedFileTest, CoefficientsThatAreNotNumbersGiveTheEmptyGraph) {
    std::string bytes = Records({CurveFileSignature, 2, 0, 0, 10, 1});
    bytes += Records({NaN, 0, 1, 0, 0, -1});
    bytes += Records({1, 0, 1, Inf, 0, -1});
    WriteFile("ODD.SPX", bytes);
    Run("Enter", [] { RetrieveCurves(); });
    ASSERT_EQ(Curves.CurveCount, 2);
    EXPECT_EQ(Curves.CurveList[1].Kind, KindEmpty);
    EXPECT_EQ(Curves.CurveList[2].Kind, KindEmpty);
    EXPECT_TRUE(std::isnan(Curves.CurveList[1].Coef[1]));
}

TEST_F(SavedFileTest, AFailedSaveLeavesTheOldFileAsItWas) {
    const std::string old = CurveFile(1, 1, Zoomed);
    WriteFile("CURVE1.SPX", old);
    Run(R"("CURVE1" Enter Y)", [] {
        for (int i = 1; i <= 50; ++i) KeepEllipse(i);
        const FileSizeLimit disk(1000); // full long before 3,060 bytes
        SaveCurves();
    });
    EXPECT_EQ(Pending.PendingMessage, MsgIoError);
    EXPECT_EQ(ReadFile("CURVE1.SPX"), old);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 1); // no stray file

    Run(R"("CURVE1" Enter Y)", [] { SaveCurves(); }); // the same save with room succeeds
    EXPECT_EQ(Pending.PendingMessage, MsgDone);
    EXPECT_EQ(ReadFile("CURVE1.SPX").size(), 60u);
}

// As a user whom permissions bind, in a folder he cannot write: a set that
// is there is written in place, a new one is refused with "cannot open
// file" and nothing is made.
TEST_F(SavedFileTest, SavingIntoAProtectedDirectory) {
    GiveToUnprivileged(".");
    RunUnprivileged([] {
        std::filesystem::create_directory("RO");
        WriteFile("RO/CURVE1.SPX", CurveFile(1, 1, Zoomed));
        std::filesystem::permissions("RO", std::filesystem::perms::owner_read |
                                               std::filesystem::perms::owner_exec);
        Run(R"("RO/CURVE1" Enter Y)", [] {
            KeepEllipse(1);
            KeepEllipse(2);
            SaveCurves();
        });
        EXPECT_EQ(Pending.PendingMessage, MsgDone);
        EXPECT_EQ(ReadFile("RO/CURVE1.SPX").size(), 10u * (6 + 6 * 2));
        Run(R"("RO/NEW" Enter)", [] { SaveCurves(); });
        EXPECT_EQ(Pending.PendingMessage, 14);
        std::filesystem::permissions("RO", std::filesystem::perms::owner_all);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator("RO"), {}), 1);
    });
}

// Retrieve finds a set whatever the case of its name, and a FIFO spelt in
// another case beside the file is neither listed nor opened in its place
// (nor waited for: the child would be stopped as hung).
TEST_F(SavedFileTest, AFifoBesideTheFileIsNotTakenForIt) {
    WriteFile("curve.spx", CurveFile(3, 3, Zoomed));
    ASSERT_EQ(mkfifo("Curve.SPX", 0600), 0);
    RunInChild(
        [] {
            Run("Enter", [] { RetrieveCurves(); });
            EXPECT_EQ(Pending.PendingMessage, 0);
            EXPECT_EQ(Curves.CurveCount, 3);
        },
        20);
}

// Names are the host's: backslash and colon are ordinary characters, so the
// entry x\y.spx is that file, not y.spx, and c:z.spx opens; a typed DOS
// path still reaches its folder when nothing of the literal name is there.
TEST_F(SavedFileTest, BackslashesAndColonsInNamesAreTheirOwn) {
    WriteFile("c:z.spx", CurveFile(3, 3, Zoomed));
    WriteFile("x\\y.spx", CurveFile(1, 1, Zoomed));
    WriteFile("y.spx", CurveFile(2, 2, Zoomed));
    const struct {
        const char* keys;
        int curves;
    } choices[] = {{"Enter", 3}, {"Right Enter", 1}, {"Right Right Enter", 2}};
    for (const auto& c : choices) {
        SCOPED_TRACE(c.keys);
        Run(c.keys, [] { RetrieveCurves(); });
        EXPECT_EQ(Pending.PendingMessage, 0);
        EXPECT_EQ(Curves.CurveCount, c.curves);
    }
    std::filesystem::create_directory("SUB");
    Run(R"("A:SUB\\SET" Enter)", [] { SaveCurves(); });
    EXPECT_EQ(Pending.PendingMessage, MsgDone);
    EXPECT_EQ(ReadFile("SUB/SET.SPX").size(), 60u);
}

TEST_F(SavedFileTest, ACancelledDialogReadsAndWritesNothing) {
    WriteFile("SET.SPX", CurveFile(1, 1, Zoomed));
    const struct {
        const char* keys;
        bool save;
        MessageCode pending;
    } cases[] = {{"Esc", false, MsgCancelled}, {"Enter", true, 27}, {R"("SET" Enter N)", true, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        Run(c.keys, [&c] { c.save ? SaveCurves() : RetrieveCurves(); });
        EXPECT_EQ(Pending.PendingMessage, c.pending);
        EXPECT_EQ(Curves.CurveCount, 0);
        EXPECT_EQ(ReadFile("SET.SPX"), CurveFile(1, 1, Zoomed));
    }
}

} // namespace
