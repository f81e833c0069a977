// Text drawn through the headless GL path: where the glyphs land, the string cache, fallbacks.
#include <gtest/gtest.h>

#include <string>

#include "gfx/Font.h"
#include "platform/Files.h"
#include "platform/TextRender.h"
#include "HeadlessGL.h"

namespace {
const char kHangul[] = "\xEA\xB0\x80\xEB\x82\x98\xEB\x8B\xA4";  // 가나다

bool Lit(RgbaColor c) { return c.r > 100 || c.g > 100 || c.b > 100; }

// Lit pixels in a screen rectangle (top-left origin).
int LitIn(const ScreenPixels& p, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) n += Lit(p.At(x, y)) ? 1 : 0;
  return n;
}

class TextDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    FilesSetAssetRoot(STONEHARBORS_ASSETS);
    renderer = &HeadlessApp().GetRenderer();
    renderer->BeginFrame();
    renderer->FillRect(0, 0, kDesignWidth, kDesignHeight, RgbaColor{0, 0, 0, 255});
  }
  Renderer* renderer = nullptr;
  Font font;
};

TEST_F(TextDraw, RightAlignedLabelEndsAtItsX) {
  font.SetSize(32);
  font.DrawText(kHangul, 790, 100, 2, 255, 255, 255, 255);
  ScreenPixels p = ReadScreenPixels();
  int right = -1;
  for (int x = 0; x < kDesignWidth; ++x)
    if (LitIn(p, x, 50, x + 1, 110)) right = x;
  EXPECT_GE(right, 784);
  EXPECT_LT(right, 790);
  EXPECT_GT(LitIn(p, 700, 60, 790, 100), 100);  // three syllables' worth of ink left of the end
  float lx, ly;
  font.GetLastTextPos(&lx, &ly);
  EXPECT_FLOAT_EQ(ly, 98);
}

TEST_F(TextDraw, FieldsInBothFontsLandWhereTheLayoutPutsThem) {
  std::string text = std::string(kHangul) + "<R>" + kHangul + " AB";
  struct Target {
    int font, x, y;
  } targets[] = {{2, 40, 100}, {1, 40, 300}};
  font.SetSize(28);
  for (const auto& t : targets) {
    font.SetFont(t.font);
    font.CreateTextFiled(text.c_str(), 700, 255, 255, 255, 255);
    font.DrawTextFiled(t.x, t.y, 6);
    ScreenPixels p = ReadScreenPixels();
    ASSERT_EQ(font.FieldGlyphCount(), 9);
    for (int i = 0; i < font.FieldGlyphCount(); ++i) {
      const Font::Glyph& g = font.FieldGlyph(i);
      if (g.text[0] == ' ') continue;
      // Bottom-left anchored at (x + ox, y - oy) on screen.
      int gx = t.x + static_cast<int>(g.x), gb = t.y - static_cast<int>(g.y);
      EXPECT_GT(LitIn(p, gx, gb - static_cast<int>(g.h), gx + static_cast<int>(g.w), gb), 20)
          << "font " << t.font << " glyph " << i;
    }
    // Nothing right of the text or above the first line.
    EXPECT_EQ(LitIn(p, 300, t.y - 80, 800, t.y + 60), 0) << "font " << t.font;
    EXPECT_EQ(LitIn(p, 0, t.y - 80, 800, t.y - 45), 0) << "font " << t.font;
  }
  ScreenPixels p = ReadScreenPixels();
  WritePng("text_fields.png", p.rgba, kDesignWidth, kDesignHeight);
}

TEST_F(TextDraw, LabelDrawnEveryFrameMakesNoNewTexture) {
  font.SetFont(1);
  font.SetSize(20);
  font.DrawText(kHangul, 100, 100, 0, 255, 255, 255, 255);
  int created = TextCacheGetStats().texturesCreated;
  for (int frame = 0; frame < 100; ++frame) font.DrawText(kHangul, 100, 100, 0, frame, 255 - frame, 7, 255);
  EXPECT_EQ(TextCacheGetStats().texturesCreated, created);
  // Many different strings: the cache stays within its bound.
  for (int i = 0; i < 700; ++i) font.DrawText(std::to_string(i).c_str(), 10, 400, 0, 255, 255, 255, 255);
  TextCacheStats s = TextCacheGetStats();
  EXPECT_LE(s.entries, s.capacity);
  EXPECT_GE(s.texturesCreated, created + 700);
}

TEST_F(TextDraw, MissingGlyphsAndFontsStillDraw) {
  // A syllable outside the atlas, then a font file that does not exist.
  font.SetSize(32);
  font.DrawText("\xEA\xB0\x82", 100, 100, 0, 255, 255, 255, 255);
  font.RegistFont(3, "fonts/none.fnt", 1);
  font.SetFont(3);
  font.DrawText(kHangul, 100, 200, 0, 255, 255, 255, 255);
  font.CreateTextFiled(kHangul, 400, 255, 255, 255, 255);
  font.DrawTextFiled(100, 300, 6);
  ScreenPixels p = ReadScreenPixels();
  EXPECT_GT(LitIn(p, 100, 60, 140, 100), 20);
  EXPECT_GT(LitIn(p, 100, 160, 200, 200), 60);
  EXPECT_GT(LitIn(p, 100, 260, 200, 300), 60);
}

TEST_F(TextDraw, FarOffScreenLabelIsSkipped) {
  font.DrawText(kHangul, 100, -60, 0, 255, 255, 255, 255);
  font.DrawText(kHangul, 100, 540, 0, 255, 255, 255, 255);
  EXPECT_EQ(LitIn(ReadScreenPixels(), 0, 0, 800, 480), 0);
}
}  // namespace
