// Touch sets from the host reach the current screen in screen coordinates (y down).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ShellReset.h"
#include "TestScreen.h"
#include "shell/MainFrame.h"
#include "core/FrameGlobals.h"

namespace {
class TouchRoutingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetShellState();
    g_Proc = new TestScreen(&log);
  }
  void TearDown() override { ResetShellState(); }
  std::vector<std::string> log;
};

TEST_F(TouchRoutingTest, EachTouchOfASetIsConvertedAndDeliveredInOrder) {
  g_MainFrame->TouchesBegan({{0, 10.7f, 470.2f}, {3, 799.0f, 0.0f}});
  g_MainFrame->TouchesMoved({{3, 400.0f, 240.0f}});
  g_MainFrame->TouchesEnded({{3, 0.0f, 480.0f}});
  EXPECT_EQ(log, (std::vector<std::string>{"TouchIn 10 9 0", "TouchIn 799 480 3", "TouchMove 400 240 3",
                                           "TouchOut 0 0 3"}));
}

TEST_F(TouchRoutingTest, TouchesWithoutAScreenAreIgnored) {
  delete g_Proc;
  g_Proc = nullptr;
  // Deleting the screen writes to the log too, so it is emptied before the touches are sent.
  log.clear();
  g_MainFrame->TouchesBegan({{0, 1, 1}});
  g_MainFrame->TouchesEnded({{0, 1, 1}});
  EXPECT_TRUE(log.empty());
}

// NaN ends at -100000 on both axes. Because y is flipped, a huge positive y ends at the lower
// bound and minus infinity at the upper one. For 480.9 the flip gives about -0.9, which truncates
// to 0 where rounding down would give -1.
TEST(DesignToScreenTest, NonFiniteAndHugeValuesAreClamped) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    float x, y;
    int sx, sy;
  } cases[] = {
      {nan, nan, -100000, -100000}, {inf, -inf, 100000, 100000}, {1e30f, 1e30f, 100000, -100000},
      {-0.9f, 480.9f, 0, 0},  // truncation toward zero
  };
  for (const Case& c : cases) {
    int x, y;
    DesignToScreen({0, c.x, c.y}, &x, &y);
    EXPECT_EQ(x, c.sx);
    EXPECT_EQ(y, c.sy);
  }
}
}  // namespace
