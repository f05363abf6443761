// Typed numbers through the line editor, and the number display.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

#include "common/message.h"
#include "common/real_maths.h"
#include "platform/graph.h"
#include "tests/support/screen_reader.h"
#include "ui/line_editor.h"
#include "ui/messages.h"
#include "ui/number_entry.h"
#include "ui/panels.h"

namespace {

// Runs read in a field over columns 5..15 of row 4 of the menu panel.
template <typename Read> void InField(const std::string& script, Read read) {
    // The start-ups come before the field opens, so that read finds the editor ready and a field
    // to type in. The field is 11 cells wide, though a script may type far more. A message that
    // read posts stays in Pending after the run, which is where the callers check it.
    EXPECT_TRUE(RunKeysInMode(VGA, 2, script, [&] {
        LineEditorStartUp();
        NumberEntryStartUp();
        SelectPanel(Panels.MenuPanel);
        OpenField(5, 4, 15, 4);
        read();
    })) << script;
}

TEST(NumberEntry, ReadRealTable) {
    struct Case {
        const char* typed; // then Enter
        Real value;
        MessageCode pending;
    };
    const Case cases[] =
        {
            // A blank before the sign, and an exponent, are arithmetic now (below).
            {"--5", 5, 0},   {"- 5", -5, 0},      {" -5", -5, 0}, {"3 . 5", 3.5L, 0},
            {"1.2.5", 0, 1}, {"1E5", 100000, 0},  {"12a", 0, 1},  {".", 0, 0},
            {".5", 0.5L, 0}, {"-.25", -0.25L, 0}, {"7.", 7, 0},   {"-", 0, 1},
            {"   ", 0, 1},   {"", 0, 12}, // empty: stores 0, nothing shown
        };
    for (const Case& c : cases) {
        Real x = 99;
        InField("\"" + std::string(c.typed) + "\" Enter", [&] { ReadReal(x); });
        EXPECT_EQ(x, c.value) << '"' << c.typed << '"';
        EXPECT_EQ(Pending.PendingMessage, c.pending) << '"' << c.typed << '"';
        Pending.PendingMessage = 0;
    }
}

// Numbers as people write them, typed into the field as a student would;
// the editor's own pi, root and square keys among them.
TEST(NumberEntry, ArithmeticInANumberField) {
    const Real pi = 3.14159265358979323846264338327950288L;
    struct Case {
        std::string keys; // then Enter
        Real value;
        MessageCode pending;
    };
    const Case cases[] = {
        {"\"1/3\"", 1.0L / 3, 0},
        {"\"1e-9\"", 1e-9L, 0},
        {"\"2.5E3\"", 2500, 0},
        {"\"-1.5e+2\"", -150, 0},
        {"\"pi\"", pi, 0},
        {"\"-PI/2\"", -pi / 2, 0},
        {"\"2pi\"", 2 * pi, 0},
        {"\"sqrt(2)\"", std::sqrt(2.0L), 0},
        {"\"sqrt 2 / 2\"", std::sqrt(2.0L) / 2, 0},
        {"\"1 + 2 * 3\"", 7, 0},
        {"\"(1+2)*3\"", 9, 0},
        {"\"3-2-1\"", 0, 0},
        {"\"8/2/2\"", 2, 0},
        {"\"2(3+4)\"", 14, 0},
        {"\"-(1/3)\"", -(1.0L / 3), 0},
        {"\"2*-3\"", -6, 0},
        {"\"2\" Ctrl-P", 2 * pi, 0},            // the editor's pi
        {"Ctrl-S \"2)\"", std::sqrt(2.0L), 0},  // its root types "(" after it
        {"\"3\" Ctrl-E", 9, 0},                 // its square
        {"\"-3\" Ctrl-E", -9, 0},               // a sign binds looser than a square
        {"Ctrl-S \"9)\" Ctrl-E \"+1\"", 10, 0}, // the root's square
        // Not numbers: "I do not understand", and 0 is stored.
        {"\"1/0\"", 0, 1},
        {"\"sqrt(-1)\"", 0, 1},
        {"\"(1+2\"", 0, 1},
        {"\"1+2)\"", 0, 1},
        {"\"1+\"", 0, 1},
        {"\"*3\"", 0, 1},
        {"\"2e\"", 0, 1},
        {"\"1e99999\"", 0, 1},
        {"\"1e4000*1e4000\"", 0, 1},
        {"\"1..2\"", 0, 1},
        {"\"sin(1)\"", 0, 1},
        {"\"pie\"", 0, 1},
        // Deep but within the editor's 255 characters.
        {"\"" + std::string(120, '(') + "1" + std::string(120, ')') + "\"", 1, 0},
        {"\"" + std::string(200, '-') + "+1\"", 1, 0},
    };
    for (const Case& c : cases) {
        Real x = 99;
        InField(c.keys + " Enter", [&] { ReadReal(x); });
        EXPECT_EQ(x, c.value) << c.keys;
        EXPECT_EQ(Pending.PendingMessage, c.pending) << c.keys;
        Pending.PendingMessage = 0;
    }
    // A whole number field takes arithmetic whose value is whole.
    const struct {
        const char* typed;
        std::int16_t value;
        MessageCode pending;
    } whole[] = {{"6/2", 3, 0}, {"1e1", 10, 0}, {"2*5-1", 9, 0}, {"10/4", 4, 1},
                 {"2pi", 4, 1}, {"3e9", 4, 1},  {"5*3", 4, 3}};
    for (const auto& c : whole) {
        std::int16_t v = 4;
        InField("\"" + std::string(c.typed) + "\" Enter", [&] { ReadInteger(1, 10, v); });
        EXPECT_EQ(v, c.value) << c.typed;
        EXPECT_EQ(Pending.PendingMessage, c.pending) << c.typed;
        Pending.PendingMessage = 0;
    }
}

TEST(NumberEntry, EmptyEntryShowsNoMessage) {
    Real x = 3;
    // ReadReal leaves code 12 pending for an empty entry. ShowMessage has to use that code up,
    // back to 0, without writing on the last row of the menu panel.
    InField("Enter", [&] {
        ReadReal(x);
        ShowMessage();
    });
    EXPECT_EQ(x, 0);
    EXPECT_EQ(PanelRowText(3, Panels.Panel[3].Rows), "");
    EXPECT_EQ(Pending.PendingMessage, 0);
}

TEST(NumberEntry, HugeNumeralsAreRefused) {
    Real x = 5;
    EXPECT_FALSE(ConvertNumeral("1" + std::string(5000, '0'), x));
    EXPECT_EQ(x, 0);
    EXPECT_FALSE(ConvertNumeral("-1" + std::string(5000, '0') + ".5", x));
    // Tiny numerals read as the nearest Real.
    EXPECT_TRUE(ConvertNumeral("0." + std::string(5000, '0') + "1", x));
    EXPECT_EQ(x, 0);
    EXPECT_TRUE(ConvertNumeral("1" + std::string(4000, '0'), x));
    EXPECT_NEAR(RealLog(x) / RealLog(10), 4000, 1e-9);
    // The longest numeral the editor takes still fits.
    InField("\"1" + std::string(254, '0') + "\" Enter", [&] { ReadReal(x); });
    EXPECT_EQ(Pending.PendingMessage, 0);
    EXPECT_NEAR(std::log10(x), 254, 1e-9);
}

// A refused entry leaves the variable alone, unlike ReadReal, which stores 0. The start value 4
// lies within 1..10, so it can only come back through a refusal.
TEST(NumberEntry, ReadIntegerKeepsTheValueOnFailure) {
    struct Case {
        const char* typed;
        std::int16_t value;
        MessageCode pending;
    };
    // Code 3 means a whole number outside the bounds and code 1 text that is no usable integer.
    // 99999999999 exceeds 32 bits and so gets code 1, not 3, and 2.0 is refused for its point
    // although its value is whole.
    const Case cases[] = {
        {"7", 7, 0},   {"10", 10, 0},         {"1", 1, 0},  {"--3", 3, 0},
        {"11", 4, 3},  {"0", 4, 3},           {"-3", 4, 3}, // out of bounds
        {"2.0", 4, 1}, {"99999999999", 4, 1}, {"x", 4, 1},  {"", 4, 12},
    };
    for (const Case& c : cases) {
        std::int16_t v = 4;
        InField("\"" + std::string(c.typed) + "\" Enter", [&] { ReadInteger(1, 10, v); });
        EXPECT_EQ(v, c.value) << c.typed;
        EXPECT_EQ(Pending.PendingMessage, c.pending) << c.typed;
        Pending.PendingMessage = 0;
    }
    std::int32_t wide = 0;
    // The magnitude 2147483648 does not fit in 32 bits, so a reader that converts the digits first
    // and negates afterwards would fail on this lowest value.
    InField("\"-2147483648\" Enter", [&] { ReadLongInRange(INT32_MIN, INT32_MAX, wide); });
    EXPECT_EQ(wide, INT32_MIN);
    EXPECT_EQ(Pending.PendingMessage, 0);
}

TEST(NumberFormat, FormatRealTable) {
    struct Case {
        Real x;
        int w, d;
        bool floatFormat;
        const char* text;
    };
    const Case cases[] = {
        {1234.5678L, 11, 8, false, "1234.567800"},
        {1234.5678L, 11, 8, true, "1234.567800"},
        {123456789012.5L, 11, 8, false, "1.23457E+11"},
        {123456789012.5L, 11, 8, true, "1.23457E+11"},
        {-123456789012.5L, 11, 8, false, "-1.2346E+11"},
        {0.00005L, 11, 8, true, "5.000000E-5"},
        {0.00005L, 11, 8, false, " 0.00005000"},
        {-0.00005L, 11, 8, true, "-5.00000E-5"},
        {0, 11, 8, true, "0.000000E+0"},
        {0, 11, 8, false, " 0.00000000"},
        {12.5L, 11, 8, true, "12.50000000"},
        {0.05L, 11, 8, true, " 0.05000000"}, // the exponent would not save enough zeros
        {1e100L, 11, 8, false, "1.0000E+100"},
        {1e-1000L, 11, 8, true, "1.000E-1000"},
        {2.5L, 4, 2, false, "2.50"},
        {-3, 6, 0, false, "    -3"},
        // Rounding to fewer decimals must not change the exponent shown.
        {9.99996e11L, 11, 8, false, "9.99996E+11"},
        // What shows as zero has no sign; a leftover that the exponent form
        // shows keeps it.
        {-1e-15L, 13, 11, false, "0.00000000000"},
        {-0.0L, 13, 11, false, "0.00000000000"},
        {-0.0L, 13, 11, true, "0.00000000E+0"},
        {-4e-12L, 13, 11, false, "0.00000000000"},
        {-6e-12L, 13, 11, false, " 0.0000000000"}, // -0.00000000001 is too wide
        {-1e-15L, 13, 11, true, "-1.000000E-15"},
        {-0.04L, 5, 1, false, "  0.0"},
        {-0.04L, 5, 1, true, "  0.0"},
        {-0.4L, 3, 0, false, "  0"},
        {-0.6L, 3, 0, false, " -1"},
    };
    for (const Case& c : cases) {
        LineEditor.FloatFormat = c.floatFormat;
        EXPECT_EQ(FormatReal(c.x, c.w, c.d), c.text)
            << static_cast<double>(c.x) << " w" << c.w << " d" << c.d << " float " << c.floatFormat;
    }
    LineEditor.FloatFormat = false;
}

TEST(NumberFormat, WideFieldsKeepTheirWidth) {
    // Exponent forms of many decimals, with the switch on and by overflow.
    LineEditor.FloatFormat = true;
    const std::string small = FormatReal(0.00005L, 140, 8);
    LineEditor.FloatFormat = false;
    EXPECT_EQ(small.size(), 140u);
    // The nearest 80-bit 0.00005 is a little above it, the nearest binary128
    // one (the browser build) a little below.
    EXPECT_EQ(small.rfind(LDBL_MANT_DIG == 64 ? "5.0000000000" : "4.9999999999", 0), 0u) << small;
    EXPECT_EQ(small.substr(small.size() - 3), "E-5");
    const std::string huge = FormatReal(-0x1p9000L, 140, 8); // about -1.86E+2709
    EXPECT_EQ(huge.size(), 140u);
    EXPECT_EQ(huge.rfind("-1.86", 0), 0u) << huge;
    EXPECT_EQ(huge.substr(huge.size() - 6), "E+2709");
}

// The first two arguments are the first and last column and the third is the row. Columns 3 to 6
// keep four digits of 123456, and -12 in columns 3 to 8 must leave nothing of 987654 behind.
TEST(NumberFormat, ShowRealAndShowIntegerWriteIntoTheirColumns) {
    ASSERT_TRUE(RunKeysInMode(VGA, 2, "", [] {
        LineEditorStartUp();
        OpenPanel(Panels.MenuPanel);
        ShowInteger(3, 6, 6, 123456); // cut to the four columns
        ShowInteger(3, 8, 8, 987654);
        ShowInteger(3, 8, 8, -12); // the old value is wiped
        ShowReal(3, 13, 7, 11, 8, 1234.5678L);
    }));
    EXPECT_EQ(PanelRowText(3, 6), "  1234");
    EXPECT_EQ(PanelRowText(3, 7), "  1234.567800");
    EXPECT_EQ(PanelRowText(3, 8), "  -12");
}

} // namespace
