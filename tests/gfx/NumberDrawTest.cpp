// Number drawing: each digit frame is a block of its own colour, so the glyph sequence and
// positions can be read back along one row.
#include <string>

#include "GfxFixture.h"

namespace {
constexpr int kDigitW = 6, kSepW = 3, kH = 8;

RgbaColor GlyphColor(int g) {
  return g == 10 ? RgbaColor{0, 0, 255, 255} : RgbaColor{static_cast<uint8_t>(40 + g * 20), 255, 0, 255};
}

struct Glyph {
  char ch;
  int x;
};

// Reads the glyphs along row y: every run of one glyph colour, as its character and left column.
std::vector<Glyph> ReadGlyphs(const ScreenPixels& px, int y) {
  std::vector<Glyph> out;
  char prev = 0;
  for (int x = 0; x < kDesignWidth; ++x) {
    RgbaColor c = px.At(x, y);
    char ch = 0;
    if (c.b > 200 && c.g < 50) ch = ',';
    else if (c.g > 200) ch = static_cast<char>('0' + (c.r - 40 + 10) / 20);
    if (ch && ch != prev) out.push_back({ch, x});
    prev = ch;
  }
  return out;
}
std::string Text(const std::vector<Glyph>& g) {
  std::string s;
  for (const Glyph& x : g) s += x.ch;
  return s;
}

class NumberDrawTest : public GfxTest {
 protected:
  void SetUp() override {
    GfxTest::SetUp();
    WritePicture("t/num", 11 * 8, kH, [](int x, int) {
      const int g = x / 8, col = x % 8;
      // The last column of each glyph stays clear so equal neighbours read as two glyphs.
      return col < (g == 10 ? kSepW : kDigitW) - 1 ? GlyphColor(g) : RgbaColor{0, 0, 0, 0};
    });
    std::vector<AniFrame> frames;
    for (int g = 0; g <= 10; ++g) frames.push_back(MakeFrame(g * 8, 0, g == 10 ? kSepW : kDigitW, kH, 0, 0));
    WriteFrames("t/num", frames);
    ASSERT_EQ(grp_->LoadSprite(5, "t/num"), 1);
    grp_->CreateNumber(0, 5, 0, -1, 1);  // glyph widths, top at y
    grp_->CreateNumber(1, 5, 0, 10, 1);  // fixed advance 10
  }
};
}  // namespace

TEST_F(NumberDrawTest, ZeroFillAndSeparatorsLastOneDraw) {
  ClearScreen();
  grp_->SetFillZeroNumber(2);
  grp_->DrawImageNumber(0, 7, 100, 10, 0);
  grp_->DrawImageNumber(0, 7, 100, 30, 0);
  grp_->SetComma(0, 0);
  grp_->DrawImageNumber(0, 1000, 100, 50, 0);
  grp_->SetComma(0, 0);
  grp_->DrawImageNumber(0, 999, 100, 70, 0);
  grp_->DrawImageNumber(0, 1000, 100, 90, 0);
  grp_->SetComma(0, 0);
  grp_->DrawImageNumber(0, 1234567, 100, 110, 0);
  ScreenPixels px = Read();
  EXPECT_EQ(Text(ReadGlyphs(px, 12)), "07");
  EXPECT_EQ(Text(ReadGlyphs(px, 32)), "7");
  EXPECT_EQ(Text(ReadGlyphs(px, 52)), "1,000");
  EXPECT_EQ(Text(ReadGlyphs(px, 72)), "999");
  EXPECT_EQ(Text(ReadGlyphs(px, 92)), "1000");
  EXPECT_EQ(Text(ReadGlyphs(px, 112)), "1,234,567");
  std::vector<Glyph> g = ReadGlyphs(px, 52);
  ASSERT_EQ(g.size(), 5u);
  EXPECT_EQ(g[1].x, 106);  // separator after one digit
  EXPECT_EQ(g[2].x, 109);  // next digit after the separator's width
  EXPECT_EQ(grp_->GetBackNumberPos(), 100 + 7 * kDigitW + 2 * kSepW);  // of the last number
}

TEST_F(NumberDrawTest, AlignmentsSetFrontAndBackPositions) {
  struct Case {
    int align, x, front, back;
  } cases[] = {{0, 700, 700, 730}, {1, 700, 685, 715}, {2, 700, 670, 700}};
  for (const Case& c : cases) {
    ClearScreen();
    grp_->DrawImageNumber(0, 12345, c.x, 10, c.align);  // five digits of 6: total 30
    EXPECT_EQ(grp_->GetFrontNumberPos(), c.front) << c.align;
    EXPECT_EQ(grp_->GetBackNumberPos(), c.back) << c.align;
    std::vector<Glyph> g = ReadGlyphs(Read(), 12);
    ASSERT_EQ(Text(g), "12345") << c.align;
    EXPECT_EQ(g[0].x, c.front) << c.align;
  }
}

TEST_F(NumberDrawTest, FixedAdvanceScaleAndSeparatorOffset) {
  ClearScreen();
  grp_->DrawImageNumber(1, 42, 100, 10, 0);
  grp_->SetComma(0, 0);
  const int end = grp_->DrawImageNumber(0, 1000, 100, 40, 255, 0, 0, 2.0f, 2.0f, 0);
  ScreenPixels px = Read();
  std::vector<Glyph> fixed = ReadGlyphs(px, 12);
  ASSERT_EQ(Text(fixed), "42");
  EXPECT_EQ(fixed[1].x - fixed[0].x, 10);
  EXPECT_EQ(grp_->GetFrontNumberPos(), 100);
  EXPECT_EQ(end, 100 + 2 * (4 * kDigitW + kSepW));
  std::vector<Glyph> scaled = ReadGlyphs(px, 48);  // scaled about each glyph's centre
  ASSERT_EQ(Text(scaled), "1,000");
  EXPECT_NEAR(scaled[2].x - scaled[0].x, 2 * (kDigitW + kSepW), 1);  // separators sit on half pixels
}

TEST_F(NumberDrawTest, LooseImageDigitsAndOutOfRangeFonts) {
  for (int d = 0; d <= 10; ++d) {
    const int w = d == 10 ? kSepW : kDigitW;
    WritePicture("t/d" + std::to_string(d), w, kH,
                 [d, w](int x, int) { return x < w - 1 ? GlyphColor(d) : RgbaColor{0, 0, 0, 0}; });
    g_Image[40 + d] = grp_->LoadImage(("t/d" + std::to_string(d)).c_str());
    ASSERT_NE(g_Image[40 + d], nullptr);
  }
  grp_->CreateNumber(2, 40, 0, -1, 0);
  grp_->CreateNumber(3, 80, 0, -1, 0);  // runs past the image table
  grp_->CreateNumber(30, 5, 0, -1, 0);
  ClearScreen();
  grp_->SetComma(0, 0);
  grp_->DrawImageNumber2(2, 1234, 100, 10, 0);
  grp_->DrawImageNumber2(2, -5, 100, 30, 0);
  grp_->DrawImageNumber2(3, 99, 100, 50, 0);
  grp_->DrawImageNumber(30, 5, 100, 70, 0);
  grp_->DrawImageNumber(-1, 5, 100, 70, 0);
  ScreenPixels px = Read();
  EXPECT_EQ(Text(ReadGlyphs(px, 12)), "1,234");
  EXPECT_EQ(ReadGlyphs(px, 12)[0].x, 100);
  EXPECT_EQ(Text(ReadGlyphs(px, 32)), "");
  EXPECT_EQ(Text(ReadGlyphs(px, 52)), "");
  EXPECT_EQ(Text(ReadGlyphs(px, 72)), "");
  for (int d = 0; d <= 10; ++d) {
    grp_->UnloadImage(g_Image[40 + d]);
    g_Image[40 + d] = nullptr;
  }
}
