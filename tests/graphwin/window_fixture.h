// A graph window on a 640x480 VGA screen (default stretch 0.96) whose panel 2
// is redefined to exactly 400 x 300 pixels, at the defaults of start-up.
#pragma once

#include <gtest/gtest.h>

#include "common/colour_roles.h"
#include "common/message.h"
#include "graphwin/world_window.h"
#include "platform/graph.h"
#include "platform/platform.h"
#include "tests/support/screen_reader.h"
#include "ui/graphics_startup.h"
#include "ui/panels.h"

// Screen position of panel 2's top-left corner in this fixture.
inline constexpr int PanelLeft = 100;
inline constexpr int PanelTop = 50;

class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(StartHeadless(""));
        StartGraphics(VGA, 2);
        WorldWindowStartUp();
        DefinePanel(2, PixelRect{PanelLeft, PanelTop, PanelLeft + 400, PanelTop + 300},
                    PixelRect{PanelLeft + 1, PanelTop + 1, PanelLeft + 399, PanelTop + 299});
        SetWindowDefaults();
        Pending.PendingMessage = 0;
    }

    // Changes of the current window's record take effect through this.
    static GraphWindowRec& Window() { return CurrentGraphWindow(); }

    // Colour of a pixel of panel 2, in panel coordinates.
    static int PanelPixel(int x, int y) {
        const FrameView f = CurrentFrame();
        return f.pixels[(y + PanelTop) * f.width + x + PanelLeft];
    }

    // How many pixels of the panel rectangle (x1, y1)-(x2, y2) have the colour.
    static int CountColourIn(int x1, int y1, int x2, int y2, int colour) {
        int n = 0;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) n += PanelPixel(x, y) == colour;
        return n;
    }
    // The same inside panel 2's frame.
    static int CountColour(int colour) { return CountColourIn(1, 1, 399, 299, colour); }
};
