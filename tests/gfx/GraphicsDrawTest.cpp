// Frame draws read back from the screen: placement, mirroring, shake, sub-rectangles, clipping,
// composite children and the back buffer.
#include "GfxFixture.h"
#include "core/FrameGlobals.h"

namespace {
const RgbaColor kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kClear{0, 0, 0, 0};

// A 40 x 10 frame, hot spot (10, 5): its left 10 columns red, the rest green.
class FrameDrawTest : public GfxTest {
 protected:
  void SetUp() override {
    GfxTest::SetUp();
    WritePicture("t/bar", 40, 10, [](int x, int) { return x < 10 ? kRed : kGreen; });
    WriteFrames("t/bar", {MakeFrame(0, 0, 40, 10, 10, 5)});
    ASSERT_EQ(grp_->LoadSprite(7, "t/bar"), 1);
  }
  // First column at row y whose pixel is not the black background, or -1.
  static int LeftEdge(const ScreenPixels& px, int y) {
    for (int x = 0; x < kDesignWidth; ++x) {
      RgbaColor c = px.At(x, y);
      if (c.r > 128 || c.g > 128) return x;
    }
    return -1;
  }
};
}  // namespace

TEST_F(GfxTest, FrameListExampleLandsItsTopLeftAtDrawPositionMinusHotSpot) {
  WritePicture("t/one", 32, 48, [](int x, int y) {
    return (x >= 16 && x < 24 && y >= 32 && y < 40) ? kRed : kClear;
  });
  WriteBytes("t/one.ani", {0x00, 0x01, 0x00, 0x00, 0x10, 0x00, 0x20, 0x00, 0x08, 0x00, 0x08, 0x00, 0x04, 0x00, 0x04});
  ASSERT_EQ(grp_->LoadSprite(3, "t/one"), 1);
  EXPECT_EQ(grp_->GetSpriteSizeX(3, 0), 8);
  EXPECT_EQ(grp_->GetSpriteCenterY(3, 0), 4);
  GrpPoint tl = grp_->GetSpritePos(3, 0, 100, 100);
  EXPECT_EQ(tl.x, 96);
  EXPECT_EQ(tl.y, 96);
  ClearScreen();
  grp_->SpriteBlt(3, 0, 100, 100);
  ScreenPixels px = Read();
  EXPECT_TRUE(Near(px.At(96, 96), 255, 0, 0));
  EXPECT_TRUE(Near(px.At(103, 103), 255, 0, 0));
  EXPECT_TRUE(Near(px.At(95, 96), 0, 0, 0));
  EXPECT_TRUE(Near(px.At(96, 95), 0, 0, 0));
  EXPECT_TRUE(Near(px.At(104, 103), 0, 0, 0));
  EXPECT_TRUE(Near(px.At(103, 104), 0, 0, 0));
}

TEST_F(FrameDrawTest, MirroringMovesTheHotSpotAndFlipsThePicture) {
  ClearScreen();
  grp_->SpriteBlt(7, 0, 100, 50);      // plain: left edge 90, red on the left
  grp_->SpriteBlt(7, 0, 100, 100, 1);  // mirrored: left edge 100 - (40 - 10) = 70, red on the right
  grp_->SpriteBltH(7, 0, 100, 150);
  grp_->SpriteBlt(7, 0, 100, 200, 0x10);  // vertical mirroring flips the picture only
  ScreenPixels px = Read();
  EXPECT_EQ(LeftEdge(px, 50), 90);
  EXPECT_TRUE(Near(px.At(92, 50), 255, 0, 0));
  EXPECT_TRUE(Near(px.At(110, 50), 0, 255, 0));
  for (int y : {100, 150}) {
    EXPECT_EQ(LeftEdge(px, y), 70) << y;
    EXPECT_TRUE(Near(px.At(72, y), 0, 255, 0));
    EXPECT_TRUE(Near(px.At(107, y), 255, 0, 0));
    EXPECT_TRUE(Near(px.At(110, y), 0, 0, 0));
  }
  EXPECT_EQ(LeftEdge(px, 200), 90);
  EXPECT_EQ(LeftEdge(px, 195), 90);
  EXPECT_EQ(LeftEdge(px, 194), -1);
}

TEST_F(FrameDrawTest, HorizontalShakeCyclesOverFourFrames) {
  grp_->m_ShakeType = 1;
  const int expected[4] = {88, 89, 90, 91};  // 90 plus -2, -1, 0, 1
  for (int t = 0; t < 4; ++t) {
    g_ProcTimer = 100 + t;  // 100 mod 4 = 0
    ClearScreen();
    grp_->SpriteBlt(7, 0, 100, 50);
    grp_->SpriteBlt2(7, 0, 100, 80, 255, 0, 0, 0);
    ScreenPixels px = Read();
    EXPECT_EQ(LeftEdge(px, 50), expected[t]) << "frame " << t;
    EXPECT_EQ(LeftEdge(px, 80), expected[t]) << "frame " << t;
  }
  grp_->m_ShakeType = 2;
  g_ProcTimer = 0;
  ClearScreen();
  grp_->SpriteBlt(7, 0, 100, 50);  // top edge 45 - 2
  ScreenPixels px = Read();
  EXPECT_EQ(LeftEdge(px, 43), 90);
  EXPECT_EQ(LeftEdge(px, 42), -1);
}

TEST_F(FrameDrawTest, ScaleKeepsTheCentreAndNextRotationLastsOneDraw) {
  ClearScreen();
  grp_->SpriteBlt3(7, 0, 100, 100, 2.0f, 2.0f);  // centre (110, 100) stays; 80 x 20
  grp_->m_NextRotate = 90;
  grp_->SpriteBlt(7, 0, 300, 100);  // turned upright about the hot spot
  grp_->SpriteBlt(7, 0, 300, 300);  // rotation used up: drawn flat
  ScreenPixels px = Read();
  EXPECT_EQ(LeftEdge(px, 100), 70);
  EXPECT_TRUE(Near(px.At(149, 100), 0, 255, 0));
  EXPECT_TRUE(Near(px.At(151, 100), 0, 0, 0));
  EXPECT_TRUE(Near(px.At(110, 91), 0, 255, 0));
  EXPECT_TRUE(Near(px.At(110, 88), 0, 0, 0));
  // Upright: 10 wide around x = 300, from 10 above the hot spot to 30 below it.
  EXPECT_TRUE(Near(px.At(300, 120), 0, 255, 0));
  EXPECT_TRUE(Near(px.At(320, 100), 0, 0, 0));
  EXPECT_EQ(LeftEdge(px, 300), 290);
  EXPECT_EQ(grp_->m_NextRotate, 0);
}

TEST_F(FrameDrawTest, SubRectangleDrawsOnlyItsPartAndNegativeWidthDrawsNothing) {
  ClearScreen();
  grp_->SpriteBlt4(7, 0, 100, 100, 10, 0, 10, 10, 255, 0, 0, 0);  // a green 10 x 10 at the frame's top-left
  grp_->SpriteBlt4(7, 0, 100, 200, 0, 0, -1, 10, 255, 0, 0, 0);
  grp_->SpriteBlt(7, 0, 100, 300);  // the full rectangle again
  ScreenPixels px = Read();
  EXPECT_EQ(LeftEdge(px, 100), 90);
  EXPECT_TRUE(Near(px.At(95, 100), 0, 255, 0));
  EXPECT_TRUE(Near(px.At(100, 100), 0, 0, 0));
  EXPECT_EQ(LeftEdge(px, 200), -1);
  EXPECT_TRUE(Near(px.At(129, 300), 0, 255, 0));
}

TEST_F(FrameDrawTest, ClipHidesDrawsOutsideItUntilEndClip) {
  ClearScreen();
  grp_->SetClip(95, 40, 20, 100);
  grp_->SpriteBlt(7, 0, 100, 50);  // spans 90..129, clipped to 95..114
  grp_->FillRect(0, 200, 800, 10, 255, 255, 255, 255);
  EXPECT_EQ(grp_->m_Clip[2], 20);
  grp_->EndClip();
  EXPECT_EQ(grp_->m_Clip[0], -1);
  grp_->SpriteBlt(7, 0, 100, 100);
  ScreenPixels px = Read();
  EXPECT_EQ(LeftEdge(px, 50), 95);
  EXPECT_TRUE(Near(px.At(114, 50), 0, 255, 0));
  EXPECT_TRUE(Near(px.At(115, 50), 0, 0, 0));
  EXPECT_TRUE(Near(px.At(50, 205), 0, 0, 0));
  EXPECT_EQ(LeftEdge(px, 100), 90);
  EXPECT_TRUE(Near(px.At(129, 100), 0, 255, 0));
}

TEST_F(FrameDrawTest, ChildFrameIsDrawnWithItsParentHotSpotOnHotSpot) {
  WritePicture("t/dot", 4, 4, [](int, int) { return RgbaColor{0, 0, 255, 255}; });
  WriteFrames("t/dot", {MakeFrame(0, 0, 4, 4, 2, 2)});
  ASSERT_EQ(grp_->LoadSprite(8, "t/dot"), 1);
  grp_->AddChild(7, 0, 8, 0, 1, 20, 0);  // 20 right of the parent's hot spot
  ClearScreen();
  grp_->SpriteBlt(7, 0, 100, 50);
  ScreenPixels px = Read();
  EXPECT_TRUE(Near(px.At(120, 50), 0, 0, 255));
  EXPECT_TRUE(Near(px.At(118, 48), 0, 0, 255));
  EXPECT_TRUE(Near(px.At(123, 50), 0, 255, 0));
  grp_->ResetChild(7, 0);
  ClearScreen();
  grp_->SpriteBlt(7, 0, 100, 50);
  EXPECT_TRUE(Near(Read().At(120, 50), 0, 255, 0));
  grp_->AddChild(7, 0, 8, 0, 1);
  grp_->UnloadSprite(8);  // the child goes with its slot
  ClearScreen();
  grp_->SpriteBlt(7, 0, 100, 50);
  EXPECT_TRUE(Near(Read().At(100, 50), 0, 255, 0));
}

TEST_F(FrameDrawTest, BackBufferShowsTheSceneTransformedAndInGrey) {
  ClearScreen();
  BackBuffer* bb = grp_->m_pBackBuffer;
  ASSERT_TRUE(bb->IsValid());
  bb->StartDraw();
  grp_->SpriteBlt(7, 0, 100, 50);
  bb->SetPosition(400, 240);
  bb->m_ColorFlags = 0x1000;
  bb->EndDraw();
  ScreenPixels px = Read();
  EXPECT_TRUE(Near(px.At(95, 50), 85, 85, 85));   // red (255 + 0 + 0) / 3
  EXPECT_TRUE(Near(px.At(110, 50), 85, 85, 85));  // green
  EXPECT_TRUE(Near(px.At(60, 50), 0, 0, 0));
  // Moved by (+100, +20): the scene comes out shifted.
  ClearScreen();
  bb->StartDraw();
  grp_->SpriteBlt(7, 0, 100, 50);
  bb->m_ColorFlags = 0;
  bb->SetPosition(500, 260);
  bb->EndDraw();
  px = Read();
  EXPECT_EQ(LeftEdge(px, 70), 190);
  EXPECT_TRUE(Near(px.At(192, 70), 255, 0, 0));
}
