// The plotting suites' screen: VGA mode 2 on the headless back-end, the
// default windows, and graph panel 2 marked as having its axes, so that a
// drawer puts its curve alone on a blank panel. SetView sets window 2's
// centre, half width and the plotting density.
#pragma once

#include <gtest/gtest.h>

#include "common/real.h"
#include "graphwin/world_window.h"
#include "platform/graph.h"
#include "platform/platform.h"
#include "tests/support/screen_reader.h"
#include "ui/panels.h"

class BlankGraphPanelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(StartHeadless(""));
        StartGraphics(VGA, 2); // panel 2: 455 x 463 pixels
        SetWindowDefaults();   // the windows of this layout
        RecomputeWindow();
        Panels.Panel[2].AxesDrawn = true; // the curves alone, on a blank panel
    }

    static void SetView(WorldPoint centre, Real halfWidth, Real density) {
        GraphWindowRec& w = Graph.GraphWindow[2];
        w.ViewCentre = centre;
        w.HalfWidth = halfWidth;
        Graph.PlotDensity = density;
        RecomputeWindow();
    }
};
