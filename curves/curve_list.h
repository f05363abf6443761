// The curve list: 51 fixed slots, slot 0 being the working curve that the
// construction menus build, AnalyseEquation fills in and DrawCurve draws;
// slots 1..50 hold the curves kept by "Keep". The main menu steps through the
// list; descriptions, extras and the saved file read it.
//
// Indexing: Coef and FivePoints are 1-based like the list itself
// (Coef[1..6] = A, B, C, D, E, F; FivePoints[1..5]); element 0 is unused.
#pragma once

#include <cstdint>

#include "common/real.h"
#include "common/types.h"

// What an analysed equation describes. Readers look only at the fields that
// the slot's kind gives meaning to (comments below).
enum CurveKind : std::int16_t {
    KindCircle = 0,        // Centre, SemiA = SemiB = radius, Angle
    KindEllipse = 1,       // Centre, SemiA >= SemiB, FocalC, Angle
    KindHyperbola = 2,     // Centre, SemiA, SemiB, FocalC, Angle
    KindParabola = 3,      // Centre (vertex), Focus, Line1 (shape), Line2 (directrix)
    KindLine = 4,          // Line1
    KindParallelLines = 5, // Line1, Line2
    KindCrossingLines = 6, // Line1, Line2, Centre (the crossing point)
    KindPoint = 7,         // Centre
    KindEmpty = 8,         // no real point
    KindPlane = 9,         // 0 = 0: the whole plane
};

// Cu*u + Cv*v + C0 = 0 in the curve frame; for a parabola Line1 holds the
// shape u = Cu*v^2 + Cv*v + C0 and Line2 the directrix (1, 0, C0).
struct LineRec {
    Real Cu;
    Real Cv;
    Real C0;
};

// One curve. Coef is in world coordinates; the geometric fields are in the
// curve frame, which differs from the world by the rotation Angle about the
// origin: x = u cos(Angle) - v sin(Angle), y = u sin(Angle) + v cos(Angle).
struct CurveSlot {
    Real Coef[7];             // 1..6: A x^2 + B xy + C y^2 + D x + E y + F = 0
    WorldPoint FivePoints[6]; // 1..5: world points, start of the five-point construction
    Real SemiA;               // radius; semi-major or semi-transverse axis
    Real SemiB;               // radius; semi-minor or semi-conjugate axis
    Real FocalC;              // sqrt|a^2 - b^2|; eccentricity = FocalC / SemiA
    Real Angle;               // radians, world to curve frame
    LineRec Line1;
    LineRec Line2;
    WorldPoint Centre; // curve frame: centre, vertex, crossing point or the point
    WorldPoint Focus;  // curve frame: the parabola's focus
    CurveKind Kind;
    std::int16_t Colour; // drawing colour of a kept curve, set by KeepCurve
};

inline constexpr int MaxCurves = 50;

struct CurveListState {
    CurveSlot CurveList[MaxCurves + 1]; // 0 = working curve, 1..CurveCount stored
    std::uint8_t CurveCount;            // 0..MaxCurves
    std::uint8_t CurrentEntry;          // 0 exactly when the list is empty
    bool EraseMode;                     // curve drawing uses colour 0 while set
    // A curve was kept or deleted since the list was last saved or retrieved
    // (or emptied): closing the window asks first.
    bool ChangedSinceFile;
    // Cosine and sine of the frame angle of the curve being analysed, drawn
    // or described; read by ToWorld. Writers set them before calling it.
    Real FrameCos;
    Real FrameSin;
};

extern CurveListState Curves;

// Slot 0 of Curves.CurveList.
extern CurveSlot& WorkingCurve;

// Copy stored curve n (1..MaxCurves) into the working curve, except the
// working curve's FivePoints and Colour. DrawCurve calls it for a stored curve.
void LoadEntry(int n);

// Append the working curve with colour CurveColour, make it current, post
// "done" and advance CurveColour; on a full list post "no more room" only.
// Either of these two sets ChangedSinceFile.
void KeepCurve();

// Remove entry CurrentEntry, moving later entries down. The main menu's Delete.
void DeleteEntry();

// Every slot the circle x^2 + y^2 = 8.41, the list empty, EraseMode off.
// Called by the program reset.
void CurveListStartUp();
// The same, at every graphics (re)start: the display start (shell/) calls
// it, and then gives the main menu its key sets itself.
void ResetCurveList();
