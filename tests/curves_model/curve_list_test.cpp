// The curve list: reset, keep with its limit and colour sequence, load, delete.
#include <gtest/gtest.h>

#include <cstdint>

#include "model_check.h"

namespace {

// Marks the working curve so that slots can be told apart after moves.
void MarkWorking(int mark) {
    // Mark 4 gives SemiA 4, Coef[6] -4 and the points (4, -4) and (8, 0); every other field keeps
    // what it held.
    WorkingCurve.SemiA = mark;
    WorkingCurve.Coef[6] = -mark;
    WorkingCurve.FivePoints[1] = {Real(mark), Real(-mark)};
    WorkingCurve.FivePoints[5] = {Real(2 * mark), 0.0L};
}

// Reads the mark back from SemiA. Slot 0 is the working curve, so MarkOf(0) tells what that holds.
int MarkOf(int slot) {
    return static_cast<int>(Curves.CurveList[slot].SemiA);
}

// Keeps count curves marked 1..count, with distinct colours from 9 upwards.
void KeepMarked(int count) {
    // Colours run from 9 to 15 and then wrap to 9. Title colour 1 lies outside that range, so none
    // is skipped, and the first seven curves differ in colour. CurveColour is left at the next
    // colour: 12 after three curves.
    ColourRoles.MaxColour = 15;
    ColourRoles.TitleColour = 1;
    ColourRoles.CurveColour = 9;
    for (int i = 1; i <= count; ++i) {
        MarkWorking(i);
        KeepCurve();
    }
}

// A slot whose every field holds a value of its own, derived from seed.
CurveSlot DistinctSlot(int seed) {
    // The offsets below run from 1 to 44 without repeating, so a step of 100 per seed keeps these
    // values apart between slots too. Seed 3 gives Coef 301 to 306 and Focus (343, 344).
    const Real b = 100.0L * seed;
    CurveSlot s{};
    for (int i = 1; i <= 6; ++i) s.Coef[i] = b + i;
    for (int i = 1; i <= 5; ++i) s.FivePoints[i] = {b + 10 + i, b + 20 + i};
    s.SemiA = b + 31;
    s.SemiB = b + 32;
    s.FocalC = b + 33;
    s.Angle = b + 34;
    s.Line1 = {b + 35, b + 36, b + 37};
    s.Line2 = {b + 38, b + 39, b + 40};
    s.Centre = {b + 41, b + 42};
    s.Focus = {b + 43, b + 44};
    // The seeds used here, 3, 4, 5 and 7, each give a different kind and colour.
    s.Kind = static_cast<CurveKind>(seed % 10);
    s.Colour = static_cast<std::int16_t>(seed);
    return s;
}

// Exact equality is right here, since the values compared are copied or assigned, not computed.
void ExpectSamePoint(const WorldPoint& a, const WorldPoint& b) {
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
}

void ExpectSameLine(const LineRec& a, const LineRec& b) {
    EXPECT_EQ(a.Cu, b.Cu);
    EXPECT_EQ(a.Cv, b.Cv);
    EXPECT_EQ(a.C0, b.C0);
}

// Every field of two slots, element 0 of the arrays aside (unused).
void ExpectSameSlot(const CurveSlot& a, const CurveSlot& b) {
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(a.Coef[i], b.Coef[i]) << "Coef " << i;
    for (int i = 1; i <= 5; ++i) ExpectSamePoint(a.FivePoints[i], b.FivePoints[i]);
    EXPECT_EQ(a.SemiA, b.SemiA);
    EXPECT_EQ(a.SemiB, b.SemiB);
    EXPECT_EQ(a.FocalC, b.FocalC);
    EXPECT_EQ(a.Angle, b.Angle);
    ExpectSameLine(a.Line1, b.Line1);
    ExpectSameLine(a.Line2, b.Line2);
    ExpectSamePoint(a.Centre, b.Centre);
    ExpectSamePoint(a.Focus, b.Focus);
    EXPECT_EQ(a.Kind, b.Kind);
    EXPECT_EQ(a.Colour, b.Colour);
}

using CurveListTest = CurveModelTest;

// The main menu's key sets that go with a fresh list are the display start's
// (shell/main_loop.cpp), checked by the main menu tests.
TEST_F(CurveListTest, ResetGivesEveryCircleAndAnEmptyList) {
    ColourRoles.CurveColour = 5;
    KeepMarked(3);
    Curves.EraseMode = true;
    ColourRoles.CurveColour = 5;
    ResetCurveList();

    EXPECT_EQ(Curves.CurveCount, 0);
    EXPECT_EQ(Curves.CurrentEntry, 0);
    EXPECT_FALSE(Curves.EraseMode);
    const Real coef[7] = {0, 1, 0, 1, 0, 0, -8.41L};
    for (const CurveSlot& slot : Curves.CurveList) {
        EXPECT_EQ(slot.Kind, KindCircle);
        EXPECT_EQ(slot.SemiA, 2.9L);
        EXPECT_EQ(slot.SemiB, 2.9L);
        EXPECT_EQ(slot.FocalC, 0.0L);
        EXPECT_EQ(slot.Angle, 0.0L);
        EXPECT_EQ(slot.Colour, 5);
        EXPECT_EQ(slot.Centre.x, 0.0L);
        EXPECT_EQ(slot.Focus.y, 0.0L);
        EXPECT_EQ(slot.Line1.C0, 0.0L);
        EXPECT_EQ(slot.Line2.Cu, 0.0L);
        for (int i = 1; i <= 5; ++i) EXPECT_EQ(slot.FivePoints[i].x, 0.0L);
        for (int i = 1; i <= 6; ++i) EXPECT_EQ(slot.Coef[i], coef[i]);
    }
    CurveSlot circle{};
    for (int i = 1; i <= 6; ++i) circle.Coef[i] = coef[i];
    circle.SemiA = circle.SemiB = 2.9L;
    circle.Kind = KindCircle;
    circle.Colour = 5;
    for (const CurveSlot& slot : Curves.CurveList) ExpectSameSlot(slot, circle);
}

TEST_F(CurveListTest, FiftyCurvesFitAndTheFiftyFirstIsRefused) {
    KeepMarked(50);
    EXPECT_EQ(Curves.CurveCount, 50);
    EXPECT_EQ(Curves.CurrentEntry, 50);
    EXPECT_EQ(MarkOf(50), 50);
    EXPECT_EQ(Pending.PendingMessage, 37);

    // Moved away from 50, so that a refused keep which still selected the last entry would show.
    Curves.CurrentEntry = 7;
    const std::int16_t colour = ColourRoles.CurveColour;
    MarkWorking(51);
    KeepCurve();
    EXPECT_EQ(Pending.PendingMessage, 17);
    EXPECT_EQ(Curves.CurveCount, 50);
    EXPECT_EQ(Curves.CurrentEntry, 7);
    EXPECT_EQ(ColourRoles.CurveColour, colour);
    EXPECT_EQ(MarkOf(50), 50);
    // The refused curve stays in the working slot, while entry 50 keeps its own mark.
    EXPECT_EQ(MarkOf(0), 51);
}

TEST_F(CurveListTest, KeptColoursFollowTheDisplayMode) {
    struct Case {
        std::int16_t maxColour, titleColour, curveColour;
        std::int16_t kept[3];
        std::int16_t next;
    };
    // In the first row 13 is stored, 14 is passed over as the title colour, 15 is stored, and the
    // step past 15 wraps to 9; the next colour is then 10.
    const Case cases[] = {
        {15, 14, 13, {13, 15, 9}, 10},  // skips the title colour, wraps to 9
        {15, 15, 14, {14, 9, 10}, 11},  // skipping the title colour 15 wraps
        {14, 14, 13, {13, 13, 13}, 13}, // fewer than 16 colours: no advance
        {3, 3, 2, {2, 2, 2}, 2},        // four colours
        {1, 1, 1, {1, 1, 1}, 1},        // two colours
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "MaxColour " << c.maxColour);
        ResetCurveList();
        ColourRoles.MaxColour = c.maxColour;
        ColourRoles.TitleColour = c.titleColour;
        ColourRoles.CurveColour = c.curveColour;
        for (int i = 0; i < 3; ++i) KeepCurve();
        for (int i = 0; i < 3; ++i) EXPECT_EQ(Curves.CurveList[i + 1].Colour, c.kept[i]);
        EXPECT_EQ(ColourRoles.CurveColour, c.next);
    }
}

TEST_F(CurveListTest, KeepCopiesEverythingAndLoadLeavesFivePointsAndColour) {
    MarkWorking(4);
    WorkingCurve.Kind = KindParabola;
    WorkingCurve.Focus = {1.5L, -2.5L};
    WorkingCurve.Line2 = {1.0L, 0.0L, 3.0L};
    ColourRoles.CurveColour = 3;
    KeepCurve();
    // A copy, not a reference, because the reset below overwrites entry 1.
    const CurveSlot kept = Curves.CurveList[1];
    EXPECT_EQ(Curves.CurrentEntry, 1);
    EXPECT_EQ(kept.Kind, KindParabola);
    EXPECT_EQ(kept.Focus.y, -2.5L);
    EXPECT_EQ(kept.Line2.C0, 3.0L);
    EXPECT_EQ(kept.FivePoints[5].x, 8.0L);
    EXPECT_EQ(kept.Colour, 3);

    ResetCurveList();
    // The slot is filled directly while CurveCount is 0, so the load is expected to work from the
    // index alone.
    Curves.CurveList[2] = kept;
    Curves.CurveList[2].Colour = 12;
    Curves.CurveList[2].FivePoints[1] = {7.0L, 7.0L};
    // Differs from the entry's (7, 7), so a load that copied the five points would be noticed.
    WorkingCurve.FivePoints[1] = {-1.0L, -2.0L};
    const std::int16_t workingColour = WorkingCurve.Colour;
    LoadEntry(2);
    EXPECT_EQ(WorkingCurve.Kind, KindParabola);
    EXPECT_EQ(WorkingCurve.SemiA, 4.0L);
    EXPECT_EQ(WorkingCurve.Coef[6], -4.0L);
    EXPECT_EQ(WorkingCurve.Focus.x, 1.5L);
    EXPECT_EQ(WorkingCurve.Line2.C0, 3.0L);
    EXPECT_EQ(WorkingCurve.FivePoints[1].x, -1.0L);
    EXPECT_EQ(WorkingCurve.FivePoints[1].y, -2.0L);
    EXPECT_EQ(WorkingCurve.Colour, workingColour);
}

// Keep copies all of slot 0 but its colour, load all but the five points
// and the colour, delete moves whole slots.
TEST_F(CurveListTest, EveryFieldTravelsWithTheCurve) {
    // Differs from the colour 3 in the working slot, which shows that a kept entry takes its
    // colour from ColourRoles.
    ColourRoles.CurveColour = 12;
    WorkingCurve = DistinctSlot(3);
    KeepCurve();
    CurveSlot expected = DistinctSlot(3);
    expected.Colour = 12;
    ExpectSameSlot(Curves.CurveList[1], expected);

    Curves.CurveList[2] = DistinctSlot(4);
    Curves.CurveList[3] = DistinctSlot(5);
    // The entries were written without KeepCurve, so the count is set by hand for the delete below
    // to move both of them.
    Curves.CurveCount = 3;
    WorkingCurve = DistinctSlot(7);
    LoadEntry(2);
    expected = DistinctSlot(4);
    // The five points and colour 7 stay from the working curve; everything else comes from entry
    // 2.
    for (int i = 1; i <= 5; ++i) expected.FivePoints[i] = DistinctSlot(7).FivePoints[i];
    expected.Colour = 7;
    ExpectSameSlot(WorkingCurve, expected);

    Curves.CurrentEntry = 1;
    DeleteEntry();
    ExpectSameSlot(Curves.CurveList[1], DistinctSlot(4));
    ExpectSameSlot(Curves.CurveList[2], DistinctSlot(5));
    ExpectSameSlot(WorkingCurve, expected);
}

TEST_F(CurveListTest, DeleteMovesLaterEntriesDown) {
    struct Case {
        int count, current;
        int marksAfter[3]; // marks of entries 1..count-1
        // The selection keeps its position unless that is now past the end, when it drops to the
        // new count: deleting 2 of 3 leaves 2, deleting 3 of 3 also gives 2, and deleting the only
        // entry gives 0.
        int currentAfter;
    };
    const Case cases[] = {
        {3, 3, {1, 2}, 2}, // the last entry while current
        {3, 1, {2, 3}, 1}, // the first: 2 and 3 move down
        {3, 2, {1, 3}, 2},
        {1, 1, {}, 0}, // the only entry
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " entries, deleting " << c.current);
        ResetCurveList();
        KeepMarked(c.count);
        // Without this the working curve would still carry the mark of the last kept entry, and a
        // delete that wrote to slot 0 could go unseen.
        MarkWorking(99);
        Curves.CurrentEntry = c.current;
        DeleteEntry();
        EXPECT_EQ(Curves.CurveCount, c.count - 1);
        EXPECT_EQ(Curves.CurrentEntry, c.currentAfter);
        // Runs over the remaining entries only, so not at all when the sole entry was deleted.
        for (int i = 1; i < c.count; ++i) {
            const CurveSlot& slot = Curves.CurveList[i];
            const int mark = c.marksAfter[i - 1];
            EXPECT_EQ(MarkOf(i), mark);
            EXPECT_EQ(slot.Colour, 8 + mark); // kept with colours 9, 10, 11
            EXPECT_EQ(slot.FivePoints[1].y, -mark);
            EXPECT_EQ(slot.FivePoints[5].x, 2 * mark);
        }
        EXPECT_EQ(MarkOf(0), 99);
    }
}

TEST_F(CurveListTest, DeleteOnAnEmptyListChangesNothing) {
    // There is no reset here: the test relies on the fixture for an empty list. The count must
    // stay at 0 and not go negative.
    DeleteEntry();
    EXPECT_EQ(Curves.CurveCount, 0);
    EXPECT_EQ(Curves.CurrentEntry, 0);
}

} // namespace
