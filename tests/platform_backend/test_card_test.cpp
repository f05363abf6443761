// The test card on the headless back-end: it shows the bytes of the keys
// read, turns pages, and ends on Esc.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/graph.h"
#include "platform/platform.h"
#include "platform/test_card.h"

namespace {

struct ScriptEnded {};
void ThrowScriptEnded() {
    throw ScriptEnded{};
}

// The pixels of the screen rows [y, y + 8).
std::vector<std::uint8_t> Rows(int y) {
    const FrameView f = CurrentFrame();
    return {f.pixels + static_cast<std::size_t>(y) * f.width,
            f.pixels + static_cast<std::size_t>(y + 8) * f.width};
}

// Rows [y, y + 8) as they look with only text drawn there.
std::vector<std::uint8_t> RowsWithText(int y, const std::string& text) {
    SetFillStyle(SolidFill, 0);
    Bar(0, y, GetMaxX(), y + 7);
    SetColor(GetMaxColor());
    SetTextStyle(0, 0, 1);
    SetTextJustify(LeftText, TopText);
    OutTextXY(4, y, text);
    return Rows(y);
}

TEST(TestCard, ShowsTheBytesOfTheLastFourKeys) {
    const struct {
        std::int16_t driver, mode;
        const char* keys;
        const char* shown;
        const char* title;
    } cases[] = {
        {VGA, 2, "a Up Esc", "Keys: 97 | 0 72", "Test card 640x480 16 colours 1/2"},
        {CGA, 0, "Ctrl-B Space Alt-X F1 Ctrl-End Esc", "Keys: 32 | 0 45 | 0 59 | 0 117",
         "Test card 320x200 4 colours 2/3"},
        {IBM8514, 1, "PgUp Esc", "Keys: 0 73", "Test card 1024x768 256 colours 2/2"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(StartHeadless(c.keys));
        SetScriptEndHook(&ThrowScriptEnded);
        std::int16_t driver = c.driver, mode = c.mode;
        InitGraph(driver, mode, "");
        ASSERT_EQ(driver, c.driver);
        EXPECT_NO_THROW(RunTestCard()) << c.keys;
        const int keyLine = GetMaxY() - 20;
        const std::vector<std::uint8_t> keys = Rows(keyLine), title = Rows(2);
        EXPECT_EQ(keys, RowsWithText(keyLine, c.shown)) << c.keys;
        EXPECT_EQ(title, RowsWithText(2, c.title)) << c.keys;
        CloseGraph();
    }
}

} // namespace
