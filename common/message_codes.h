// Every message code of the program and its text, in one place. Operations
// post a code (common/message.h); the message line shows its text
// (ui/messages). Codes 10 and 12 have no text: 10 is a "no" answer to a
// yes/no question, 12 an empty or cancelled answer, and 12 shows nothing.
#pragma once

#include "common/types.h"

inline constexpr MessageCode MsgNotUnderstood = 1;
inline constexpr MessageCode MsgOutOfBounds = 3;
inline constexpr MessageCode MsgFileAlreadyOpen = 4;
inline constexpr MessageCode MsgCheckParentheses = 5;
inline constexpr MessageCode MsgTicksChanged = 7;
inline constexpr MessageCode MsgMissingOperator = 8;
inline constexpr MessageCode MsgAnswerNo = 10;
inline constexpr MessageCode MsgPositiveValue = 11;
inline constexpr MessageCode MsgCancelled = 12;
inline constexpr MessageCode MsgCannotOpenFile = 14;
inline constexpr MessageCode MsgAreYouSure = 15;
inline constexpr MessageCode MsgWorking = 16;
inline constexpr MessageCode MsgNoMoreRoom = 17;
inline constexpr MessageCode MsgDiscardWork = 18;
inline constexpr MessageCode MsgFileExists = 21;
inline constexpr MessageCode MsgPauseQuit = 22;
inline constexpr MessageCode MsgNeedOne = 24;
inline constexpr MessageCode MsgNothingToShow = 25;
inline constexpr MessageCode MsgEmptyList = 26;
inline constexpr MessageCode MsgNoFileOpen = 27;
inline constexpr MessageCode MsgIoError = 28;
inline constexpr MessageCode MsgNoSolution = 30;
inline constexpr MessageCode MsgNonnegative = 33;
inline constexpr MessageCode MsgPressAnyKey = 35;
inline constexpr MessageCode MsgInconsistent = 36;
inline constexpr MessageCode MsgDone = 37;
inline constexpr MessageCode MsgOverflow = 38;
inline constexpr MessageCode MsgHomeForCredits = 39;
inline constexpr MessageCode MsgDivisionByZero = 40;
inline constexpr MessageCode MsgCheckPrinter = 41;
inline constexpr MessageCode MsgFloatingPoints = 42;
inline constexpr MessageCode MsgFixedPoints = 43;
inline constexpr MessageCode MsgFocusOnDirectrix = 46;
inline constexpr MessageCode MsgPointsTooClose = 47;
inline constexpr MessageCode MsgFillsPlane = 48;
inline constexpr MessageCode MsgSettingsDamaged = 49; // names the settings file
// The window's close button with curves not saved: the question on the
// message line before the program ends.
inline constexpr MessageCode MsgEndUnsaved = 50;
// Shift-F12: the figures' names (set when they are written), or the failure.
inline constexpr MessageCode MsgFigureWritten = 51;
inline constexpr MessageCode MsgFigureFailed = 52;

inline constexpr int MaxMessageCode = 52;

// Each row carries its own code because row numbers and codes differ: row 0 holds code 1, row 1
// code 3 and row 6 code 11.
struct MessageTextEntry {
    MessageCode Code;
    // Points to a string literal, which lives as long as the program and is never freed. The type
    // does not enforce the length; "Home to see credits" already takes 19.
    const char* Text; // at most 20 characters
};

// The texts of the message line, by code.
inline constexpr MessageTextEntry MessageTextTable[] = {
    {MsgNotUnderstood, "I do not understand"},
    {MsgOutOfBounds, "out of bounds"},
    {MsgFileAlreadyOpen, "file already open"},
    {MsgCheckParentheses, "check parentheses"},
    {MsgTicksChanged, "ticks changed"},
    {MsgMissingOperator, "missing operator"},
    {MsgPositiveValue, "positive value?"},
    {MsgCannotOpenFile, "cannot open file"},
    {MsgAreYouSure, "are you sure, Y/N?"},
    {MsgWorking, "I am working"},
    {MsgNoMoreRoom, "no more room"},
    {MsgDiscardWork, "discard work, Y/N?"},
    {MsgFileExists, "it exists; OK? Y/N"},
    {MsgPauseQuit, "P=pause   Esc=quit"},
    {MsgNeedOne, "need at least one"},
    {MsgNothingToShow, "nothing to show"},
    {MsgEmptyList, "empty list"},
    {MsgNoFileOpen, "no file open"},
    {MsgIoError, "i/o error"},
    {MsgNoSolution, "no solution!"},
    {MsgNonnegative, "nonnegative?"},
    {MsgPressAnyKey, "press any key"},
    {MsgInconsistent, "inconsistent data"},
    {MsgDone, "done"},
    {MsgOverflow, "overflow"},
    {MsgHomeForCredits, "Home to see credits"},
    {MsgDivisionByZero, "division by zero"},
    {MsgCheckPrinter, "check printer"},
    {MsgFloatingPoints, "floating points"},
    {MsgFixedPoints, "fixed points"},
    {MsgFocusOnDirectrix, "Focus on directrix."},
    {MsgPointsTooClose, "Points too close."},
    {MsgFillsPlane, "Graph fills plane!"},
    {MsgSettingsDamaged, "VERALI.INI damaged"},
    {MsgEndUnsaved, "not saved; end? Y/N"},
    {MsgFigureWritten, "figure written"},
    {MsgFigureFailed, "figure not written"},
};
