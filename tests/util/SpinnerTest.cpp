// The waiting spinner on a real screen: ten dots of sprite slot 0 whose frames march each frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "HeadlessGL.h"
#include "gfx/AniFormat.h"
#include "gfx/Graphics.h"
#include "platform/Files.h"
#include "platform/Renderer.h"
#include "save/Util.h"
#include "core/FrameGlobals.h"

namespace {
// With the hot spot at (2, 2) the square covers two pixels before and one after its position, so
// the pixel read at a dot's position falls inside it.
constexpr int kDot = 4;
// Frame f of the test sheet is a 4 x 4 square whose red channel tells the frame.
int RedOf(int frame) { return 30 + 20 * frame; }

// Builds a sheet of ten coloured frames in a temporary asset folder and points the global g_Grp at
// the fixture's own Graphics, so the colour read back from the screen names the frame that was
// drawn.
class SpinnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessApp();
    // mkdtemp replaces the X characters in place, so this must be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/spinnertest-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    oldRoot = FilesAssetRoot();
    FilesSetAssetRoot(dir);
    std::filesystem::create_directories(dir + "/common");
    std::vector<uint8_t> rgba(static_cast<size_t>(10 * kDot) * kDot * 4);
    std::vector<AniFrame> frames;
    for (int f = 0; f < 10; ++f) {
      for (int y = 0; y < kDot; ++y)
        for (int x = 0; x < kDot; ++x) {
          // The frames stand side by side, so a pixel row is 40 pixels long and frame f starts at
          // column 4 * f. Frame 2, y = 1, x = 3 is pixel 40 + 8 + 3 = 51, byte 204.
          uint8_t* p = &rgba[(static_cast<size_t>(y) * 10 * kDot + f * kDot + x) * 4];
          // The red values run from 30 to 210 in steps of 20, far wider than the tolerance of 3 in
          // the test.
          p[0] = static_cast<uint8_t>(RedOf(f));
          p[1] = 0;
          p[2] = 200;
          p[3] = 255;
        }
      AniFrame a;
      // Source rectangle, then hot spot in the middle: frame 3 is {12, 0, 4, 4, 2, 2}.
      const int v[6] = {f * kDot, 0, kDot, kDot, kDot / 2, kDot / 2};
      for (int i = 0; i < 6; ++i) a.v[i] = static_cast<int16_t>(v[i]);
      frames.push_back(a);
    }
    ASSERT_TRUE(WritePng(dir + "/common/loading.png", rgba, 10 * kDot, kDot));
    std::vector<uint8_t> ani = WriteAniFile(frames);
    std::ofstream(dir + "/common/loading.ani", std::ios::binary)
        .write(reinterpret_cast<const char*>(ani.data()), static_cast<std::streamsize>(ani.size()));
    saved = g_Grp;
    g_Grp = &grp;
    // The asset root and both files must be in place by now, since the name is looked up under
    // that root.
    ASSERT_EQ(grp.LoadSprite(0, "common/loading"), 1);
  }
  void TearDown() override {
    // grp is a member and dies with the fixture, so the global must stop pointing at it first.
    g_Grp = saved;
    g_ProcTimer = 0;
    FilesSetAssetRoot(oldRoot);
    std::filesystem::remove_all(dir);
  }
  std::string dir, oldRoot;
  Graphics grp;
  Graphics* saved = nullptr;
  CUtil util;
};
}  // namespace

TEST_F(SpinnerTest, DotsShowMarchingFrames) {
  Point2D dots[10];
  int n = 0;
  // Uses the same centre, start point and step as the spinner, so these are the places where its
  // dots must appear.
  util.PointCycle(dots, 400, 210, 400, 160, 36, &n, nullptr, 10);
  ASSERT_EQ(n, 10);
  // Timer 10 must look like timer 0, and 17 like a phase of 7.
  for (int timer : {0, 3, 10, 17}) {
    g_ProcTimer = timer;
    Renderer& r = HeadlessApp().GetRenderer();
    r.BeginFrame();
    // Paints over the previous pass, so a dot that was not drawn reads as black and not as its old
    // colour.
    r.FillRect(0, 0, kDesignWidth, kDesignHeight, RgbaColor{0, 0, 0, 255}, BlendMode::Straight);
    util.DrawSpinner(400, 210, 400, 160);
    ScreenPixels px = ReadScreenPixels();
    for (int i = 0; i < 10; ++i) {
      // The frame number falls by one from dot to dot and wraps. At timer 3, dot 0 shows frame 6
      // (red 150) and dot 7 shows frame 9 (red 210).
      int frame = 9 - ((i + timer % 10) % 10);
      RgbaColor c = px.At(static_cast<int>(dots[i].x), static_cast<int>(dots[i].y));
      EXPECT_NEAR(c.r, RedOf(frame), 3) << "timer " << timer << " dot " << i;
      EXPECT_NEAR(c.b, 200, 3) << "timer " << timer << " dot " << i;
    }
  }
  // The first dot is the one at the start point, at the top of the circle.
  EXPECT_NEAR(dots[0].x, 400, 1);
  EXPECT_NEAR(dots[0].y, 160, 1);
}
