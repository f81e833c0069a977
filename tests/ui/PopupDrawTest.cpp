// Popups on a real screen: the shade falls just before the top popup, once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "HeadlessGL.h"
#include "ShellReset.h"
#include "UiTestSupport.h"
#include "gfx/PopupCtrl.h"
#include "platform/Renderer.h"

namespace {
TEST(PopupDrawTest, ShadeLiesUnderTheTopPopupOnly) {
  HeadlessApp();
  ResetShellState();
  const RgbaColor red{255, 0, 0, 255};
  UiSheets sheets(&red);
  for (int open : {1, 2, 3}) {
    auto pop = std::make_unique<CPopupCtrl>();  // large tables: kept off the stack
    for (int i = 0; i < open; ++i) pop->Create("", 255, 255, 255, 20, 2, -1, 0);
    Renderer& r = HeadlessApp().GetRenderer();
    r.BeginFrame();
    r.FillRect(0, 0, kDesignWidth, kDesignHeight, RgbaColor{255, 255, 255, 255}, BlendMode::Straight);
    pop->Draw();
    ScreenPixels px = ReadScreenPixels();
    const RgbaColor outside = px.At(20, 20);
    EXPECT_NEAR(outside.r, 55, 2) << open << " open";  // white under one shade of alpha 200
    EXPECT_NEAR(outside.g, 55, 2) << open << " open";
    const RgbaColor panel = px.At(400, 200);
    EXPECT_EQ(panel.r, 255) << open << " open";  // the top popup itself is not shaded
    EXPECT_EQ(panel.g, 0) << open << " open";
  }
  ResetShellState();
}
}  // namespace
