// Each colour effect on a small sheet: a coloured half and a pure black half, read back.
#include "GfxFixture.h"

namespace {
// One draw setting with the colours it should leave on screen. Grey is the mean, (200 + 100 + 50)
// / 3 = 117, and negative is 255 minus each channel. The added-blue row has opacity count twice:
// 150 * (128/255)^2 is about 38, where plain half opacity counts once and turns 200 into 100.
struct ColorCase {
  const char* name;
  int flags, value, alpha;
  int bg;              // grey level of the background
  int r, g, b;         // expected on the coloured half
  int blackR;          // expected on the black half (grey level)
};

// (200, 100, 50) and black, both opaque.
const ColorCase kCases[] = {
    {"plain", 0, 0, 255, 0, 200, 100, 50, 0},
    {"plain half opacity", 0, 0, 128, 0, 100, 50, 25, 0},
    {"grey ignores opacity", 0x1000, 0, 10, 0, 117, 117, 117, 0},
    {"negative", 0x1 | 0x10 | 0x100 | 0x10000 | 0x100000, 0, 255, 0, 55, 155, 205, 0},
    {"solid red", 0x10000001, 255, 255, 0, 255, 0, 0, 0},
    {"solid green and blue", 0x10000110, 100, 255, 0, 0, 100, 100, 0},
    {"added red", 0x1, 50, 255, 0, 250, 100, 50, 0},
    {"added blue at half opacity", 0x100, 100, 128, 0, 50, 25, 38, 0},
    {"additive alone", 0x1000000, 0, 255, 40, 240, 140, 90, 40},
    {"additive with added red", 0x1000001, 50, 255, 40, 255, 140, 90, 40},
};
}  // namespace

class ColorEffectTest : public GfxTest, public ::testing::WithParamInterface<ColorCase> {};

// Both halves lie in one frame, so a single draw must change the coloured pixels and skip the
// black ones. With additive and added red, the coloured half reaches 40 + 200 + 50 and stops at
// 255, while the black half stays at the background's 40.
TEST_P(ColorEffectTest, ColourTypesLeavePureBlackAlone) {
  const ColorCase& c = GetParam();
  WritePicture("t/sheet", 20, 10, [](int x, int) { return x < 10 ? RgbaColor{200, 100, 50, 255} : RgbaColor{0, 0, 0, 255}; });
  WriteFrames("t/sheet", {MakeFrame(0, 0, 20, 10, 0, 0)});
  ASSERT_EQ(grp_->LoadSprite(0, "t/sheet"), 1);
  ClearScreen(static_cast<uint8_t>(c.bg), static_cast<uint8_t>(c.bg), static_cast<uint8_t>(c.bg));
  grp_->SpriteBlt2(0, 0, 100, 100, c.alpha, c.flags, c.value, 0);
  // The same word through the other draw families.
  grp_->SpriteBlt6(0, 0, 100, 150, c.alpha, c.flags, c.value, 0, 0);
  // The sub-rectangle spans the whole 20 x 10 frame, so this row must match the other two.
  grp_->SpriteBlt4(0, 0, 100, 200, 0, 0, 20, 10, c.alpha, c.flags, c.value, 0);
  ScreenPixels px = Read();
  // Each row samples 5 pixels below its top edge; x 104 lies in the coloured half (100 to 109) and
  // x 115 in the black one (110 to 119), clear of the edges.
  for (int y : {105, 155, 205}) {
    EXPECT_TRUE(Near(px.At(104, y), c.r, c.g, c.b)) << c.name << " row " << y;
    EXPECT_TRUE(Near(px.At(115, y), c.blackR, c.blackR, c.blackR)) << c.name << " row " << y;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ColorEffectTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ColorCase>& param) {
                           // gtest takes only letters, digits and underscores in a test name, so
                           // "solid red" becomes "solid_red".
                           std::string n = param.param.name;
                           for (char& ch : n)
                             if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

TEST_F(GfxTest, AdditiveDrawsAddOntoTheBackground) {
  WritePicture("t/glow", 10, 10, [](int, int) { return RgbaColor{100, 50, 0, 255}; });
  WriteFrames("t/glow", {MakeFrame(0, 0, 10, 10, 0, 0)});
  ASSERT_EQ(grp_->LoadSprite(1, "t/glow"), 1);
  Sprite* img = grp_->LoadImage("t/glow");
  ASSERT_NE(img, nullptr);
  ClearScreen(60, 60, 60);
  grp_->SpriteBltAdd(1, 0, 100, 100, 0, 1, 1, 255, 0);
  // The first draw gives 60 + 100 = 160 in red and this one adds about 50, hence 210; green goes
  // 60, 110, 135.
  grp_->SpriteBltAdd(1, 0, 100, 100, 0, 1, 1, 128, 0);  // a second, half-strength glow on top
  grp_->SetAddGamma(img);
  grp_->DrawImage(img, 200, 100, 0, 0);
  // The additive setting stays on the image until it is reset. The next draw then covers the
  // background and shows plain 100, 50, 0.
  grp_->ResetAddGamma(img);
  grp_->DrawImage(img, 300, 100, 0, 0);
  ScreenPixels px = Read();
  EXPECT_TRUE(Near(px.At(105, 105), 210, 135, 60));
  EXPECT_TRUE(Near(px.At(205, 105), 160, 110, 60));
  EXPECT_TRUE(Near(px.At(305, 105), 100, 50, 0));
  grp_->UnloadImage(img);
}

TEST_F(GfxTest, ConsecutiveFramesOfOneSheetGoOutInOneDrawCall) {
  WritePicture("t/two", 20, 10, [](int x, int) { return x < 10 ? RgbaColor{255, 0, 0, 255} : RgbaColor{0, 0, 255, 255}; });
  WriteFrames("t/two", {MakeFrame(0, 0, 10, 10, 0, 0), MakeFrame(10, 0, 10, 10, 0, 0)});
  ASSERT_EQ(grp_->LoadSprite(2, "t/two"), 1);
  Renderer& r = HeadlessApp().GetRenderer();
  ClearScreen();
  // Sends the background fill out first, so it is not counted with the sprites.
  r.Flush();
  const int before = r.DrawCallsThisFrame();
  for (int i = 0; i < 100; ++i) grp_->SpriteBlt(2, i % 2, static_cast<float>(i * 5), 100);
  r.Flush();
  EXPECT_EQ(r.DrawCallsThisFrame() - before, 1);
  grp_->SpriteBlt2(2, 0, 0, 200, 255, 0x1000, 0, 0);  // the colour program breaks the batch
  grp_->SpriteBlt2(2, 1, 20, 200, 255, 0x1000, 0, 0);
  grp_->SpriteBlt(2, 0, 40, 200);
  r.Flush();
  // One call for the hundred plain frames, one shared by the two grey draws and one for the plain
  // draw after them.
  EXPECT_EQ(r.DrawCallsThisFrame() - before, 3);
}
