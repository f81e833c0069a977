// Text-field layout, tags, the typewriter, limits and the text table, without a renderer.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

#include "gfx/Font.h"
#include "platform/BitmapFont.h"
#include "platform/Files.h"

namespace {
const char kGa[] = "\xEA\xB0\x80";   // 가
const char kNa[] = "\xEB\x82\x98";   // 나
const char kDa[] = "\xEB\x8B\xA4";   // 다

// The bitmap font the build made, read directly, to know the expected advances.
const BitmapFont& BuiltFont() {
  // Read and parsed once, on the first call. The result of Parse is not looked at here, so a
  // missing font file shows up as an empty glyph list.
  static BitmapFont font = [] {
    std::ifstream f(std::string(STONEHARBORS_ASSETS) + "/fonts/godo.fnt", std::ios::binary);
    std::ostringstream all;
    all << f.rdbuf();
    const std::string text = all.str();
    BitmapFont b;
    b.Parse(text.data(), text.size());
    return b;
  }();
  return font;
}
// Metrics are stored for size 32 and scaled: a stored advance of 28 gives 17.5 at size 20. Find
// returns null for an absent glyph, so pass only code points the atlas holds.
float Advance(uint32_t cp, int size) { return BuiltFont().Find(cp)->xadvance * static_cast<float>(size) / 32; }
float LineHeight(int size) { return BuiltFont().lineHeight * static_cast<float>(size) / 32; }

std::string GlyphText(const Font& f, int i) { return f.FieldGlyph(i).text; }

class FontLayout : public ::testing::Test {
 protected:
  // The asset root is set before the Font is made, which is why the font is a pointer and not a
  // plain member.
  void SetUp() override {
    FilesSetAssetRoot(STONEHARBORS_ASSETS);
    font = std::make_unique<Font>();
  }
  std::unique_ptr<Font> font;
};

TEST_F(FontLayout, LineBreakTagAtSize20) {
  ASSERT_FALSE(BuiltFont().glyphs.empty());
  font->SetSize(20);
  std::string text = std::string(kGa) + kNa + "<R>" + kDa;
  // The return value counts line breaks, here the one made by the tag.
  EXPECT_EQ(font->CreateTextFiled(text.c_str(), 400, 255, 255, 255, 255), 1);
  ASSERT_EQ(font->FieldGlyphCount(), 3);
  EXPECT_EQ(GlyphText(*font, 0), kGa);
  EXPECT_EQ(GlyphText(*font, 2), kDa);
  EXPECT_FLOAT_EQ(font->FieldGlyph(0).x, 0);
  EXPECT_FLOAT_EQ(font->FieldGlyph(0).y, 0);
  // The pen moves by whole pixels: an advance of 17.5 puts the next glyph at 17.
  EXPECT_FLOAT_EQ(font->FieldGlyph(1).x, static_cast<int>(Advance(0xAC00, 20)));
  EXPECT_FLOAT_EQ(font->FieldGlyph(1).y, 0);
  EXPECT_FLOAT_EQ(font->FieldGlyph(0).h, LineHeight(20));
  EXPECT_FLOAT_EQ(font->FieldGlyph(2).x, 0);
  // Layout y falls as lines go down, and a line break tag adds 2 to the line height.
  EXPECT_FLOAT_EQ(font->FieldGlyph(2).y, -(LineHeight(20) + 2));
}

TEST_F(FontLayout, WrapsAfterTheGlyphThatCrossesTheWidth) {
  font->SetSize(32);
  // With an advance of 30 the width is 45: the first glyph ends at 30, the second at 60 and so
  // closes the line. Five glyphs fall into lines of 2, 2 and 1, which makes two breaks.
  int adv = static_cast<int>(Advance(0xAC00, 32));
  std::string text;
  for (int i = 0; i < 5; ++i) text += kGa;
  // Width between one and two glyphs: the second glyph crosses it and stays on the first line.
  int breaks = font->CreateTextFiled(text.c_str(), adv + adv / 2, 255, 255, 255, 255);
  EXPECT_EQ(breaks, 2);
  ASSERT_EQ(font->FieldGlyphCount(), 5);
  float lh = LineHeight(32);
  // A wrap moves down by the bare line height, without the extra 2 that the tag adds.
  const float want[5][2] = {{0, 0}, {float(adv), 0}, {0, -lh}, {float(adv), -lh}, {0, -2 * lh}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_FLOAT_EQ(font->FieldGlyph(i).x, want[i][0]) << i;
    EXPECT_FLOAT_EQ(font->FieldGlyph(i).y, want[i][1]) << i;
  }
}

TEST_F(FontLayout, TagsAndBrokenMarkup) {
  struct Case {
    const char* text;
    std::vector<std::string> glyphs;
  };
  const Case cases[] = {
      {"<>", {"<", ">"}},
      {"A<Xyz>B", {"A", ">", "B"}},   // unknown tag: its text is lost, the '>' stays
      {"A<Xyz", {"A"}},               // unknown and unterminated: the rest is the tag
      {"A<R", {"A"}},                 // unterminated line break still acts
      {"<S40>A<C1>B<F1>C", {"A", "B", "C"}},
      {"A<C9>B<Sx>C<F7>D", {"A", "B", "C", "D"}},  // bad arguments are ignored
      {"\xC3\xA9\xF0\x9F\x98\x80", {"\xC3", "\xA9", "\xF0", "\x9F", "\x98", "\x80"}},  // non-three-byte: bytes
      {"\xEA\xB0", {"\xEA", "\xB0"}},  // a cut three-byte sequence
  };
  for (const auto& c : cases) {
    // One font serves all the cases, so each call must also replace the field the case before it
    // left.
    font->CreateTextFiled(c.text, 700, 1, 2, 3, 255);
    ASSERT_EQ(font->FieldGlyphCount(), static_cast<int>(c.glyphs.size())) << c.text;
    for (size_t i = 0; i < c.glyphs.size(); ++i) EXPECT_EQ(GlyphText(*font, static_cast<int>(i)), c.glyphs[i]) << c.text;
  }
  font->RegistColor(1, 10, 20, 30);
  // No SetSize call was made, so B has the default 16. The <S40> in an earlier case did not carry
  // over: a size tag lasts only for its own field.
  font->CreateTextFiled("A<C1>B<S40>C", 700, 1, 2, 3, 255);
  EXPECT_EQ(font->FieldGlyph(0).r, 1);
  EXPECT_EQ(font->FieldGlyph(1).r, 10);
  EXPECT_EQ(font->FieldGlyph(1).b, 30);
  EXPECT_EQ(font->FieldGlyph(1).size, 16);
  EXPECT_EQ(font->FieldGlyph(2).size, 40);
  EXPECT_FLOAT_EQ(font->FieldGlyph(2).h, LineHeight(40));
}

TEST_F(FontLayout, SystemFontGlyphsAndFontTag) {
  font->SetFont(1);
  font->SetSize(20);
  std::string text = std::string(kGa) + "<R>" + kNa;
  font->CreateTextFiled(text.c_str(), 400, 255, 255, 255, 255);
  ASSERT_EQ(font->FieldGlyphCount(), 2);
  const Font::Glyph& g = font->FieldGlyph(0);
  EXPECT_EQ(g.kind, 0);
  EXPECT_GT(g.w, 10);  // the Korean face has the syllable
  EXPECT_GT(g.h, 15);
  // With a system font the line step comes from the measured glyph height, not from the bitmap
  // font's line height.
  EXPECT_FLOAT_EQ(font->FieldGlyph(1).y, -(g.h + 2));
  // A list takes its size as an argument, 18 here, in place of the SetSize value. A keeps the font
  // from SetFont, and the tag changes only what follows it.
  font->CreateTextFiledList(3, "A<F2>B", 400, 0, 0, 0, 18, 255);
  ASSERT_EQ(font->ListGlyphCount(3), 2);
  EXPECT_EQ(font->ListGlyph(3, 0).sysFont, 1);
  EXPECT_EQ(font->ListGlyph(3, 1).sysFont, 2);
  EXPECT_EQ(font->ListGlyph(3, 1).size, 18);
}

TEST_F(FontLayout, TypewriterSpeedOneRevealsAGlyphEverySecondDraw) {
  std::string text = std::string(kGa) + kNa + kDa;
  font->CreateTextFiled(text.c_str(), 700, 255, 255, 255, 255);
  font->DrawTextFiled(0, 0, 0);
  EXPECT_EQ(font->FieldVisibleCount(), 3);  // no typewriter: all at once
  font->SetStreamText(1);
  std::vector<int> seen;
  // Each draw call is one tick of the typewriter, so the count is read after every draw.
  for (int i = 0; i < 8; ++i) {
    font->DrawTextFiled(0, 0, 0);
    seen.push_back(font->FieldVisibleCount());
  }
  // Draw n shows n / 2 glyphs, rounded down and held at 3: draw 1 shows none, draw 2 one, draw 6
  // all three.
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 1, 2, 2, 3, 3, 3}));
  // A new layout stops the typewriter; an empty field with a typewriter ends it at once.
  font->CreateTextFiled("", 700, 255, 255, 255, 255);
  font->SetStreamText(2);
  for (int i = 0; i < 4; ++i) font->DrawTextFiled(0, 0, 0);
  EXPECT_EQ(font->FieldVisibleCount(), 0);
}

TEST_F(FontLayout, LimitsCutSafely) {
  // 700 syllables = 2100 bytes: cut at a sequence boundary below 1024 bytes.
  std::string many;
  for (int i = 0; i < 700; ++i) many += kGa;
  font->CreateTextFiled(many.c_str(), 100000, 255, 255, 255, 255);
  // 341 syllables of 3 bytes make exactly 1023 bytes. The huge width keeps wrapping out of the
  // test, and the length check below would catch a syllable cut in two.
  EXPECT_EQ(font->FieldGlyphCount(), 1023 / 3);
  for (int i = 0; i < font->FieldGlyphCount(); ++i) ASSERT_EQ(font->FieldGlyph(i).len, 3);
  // More glyphs than a list holds.
  std::string letters(900, 'a');
  font->CreateTextFiledList(0, letters.c_str(), 100000, 255, 255, 255, 16, 255);
  // 900 letters stay below the byte limit met above, so here it is the glyph capacity of the list
  // that cuts.
  EXPECT_EQ(font->ListGlyphCount(0), Font::kListGlyphs);
  // These calls have no expectation of their own: they pass by returning without a crash or a
  // sanitizer report.
  font->CreateTextFiledList(10, "x", 100, 0, 0, 0, 16, 255);  // no such list
  font->CreateTextFiledList(-1, "x", 100, 0, 0, 0, 16, 255);
  font->DrawTextFiledList(10, 0, 0, 0);
  // A null text acts as an empty one and clears the 341 glyphs laid out before.
  font->CreateTextFiled(nullptr, 100, 0, 0, 0, 255);
  EXPECT_EQ(font->FieldGlyphCount(), 0);
}

TEST(FontTextTable, LoadAndGetString) {
  // The process id in the name keeps test programs running at the same time out of each other's
  // folder.
  auto dir = std::filesystem::temp_directory_path() / ("text_table_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // Writes a 32-bit number low byte first: 5 becomes 05 00 00 00.
  auto put = [](std::vector<uint8_t>& v, int x) {
    for (int k = 0; k < 4; ++k) v.push_back(static_cast<uint8_t>(x >> (8 * k)));
  };
  std::vector<uint8_t> bytes;
  // The table starts with the number of records; each record is then a number, a byte length and
  // that many bytes.
  put(bytes, 3);
  put(bytes, 7);
  put(bytes, 5);
  for (char c : std::string("hello")) bytes.push_back(static_cast<uint8_t>(c));
  std::string longText;
  for (int i = 0; i < 400; ++i) longText += kGa;  // 1200 bytes
  put(bytes, 8);
  put(bytes, static_cast<int>(longText.size()));
  bytes.insert(bytes.end(), longText.begin(), longText.end());
  put(bytes, 9);
  put(bytes, 1000);  // runs past the end of the file
  bytes.push_back('z');
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the font loads it.
  std::ofstream(dir / "t.dat", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());

  FilesSetAssetRoot(dir.string());
  Font font;
  ASSERT_TRUE(font.LoadTextFiled("t.dat"));
  EXPECT_STREQ(font.GetString(0), "");
  EXPECT_STREQ(font.GetString(-3), "");
  // GetString counts records from 1 and does not use the stored numbers 7, 8 and 9.
  EXPECT_STREQ(font.GetString(1), "hello");
  // The 1200 bytes are cut to 1023, which is again a whole number of syllables.
  EXPECT_EQ(std::string(font.GetString(2)).size(), 1023u / 3 * 3);
  // The record claims 1000 bytes but one is left in the file, so the text is that one byte.
  EXPECT_STREQ(font.GetString(3), "z");
  EXPECT_STREQ(font.GetString(4), "");
  // A failed load also empties the table, so "hello" is gone afterwards.
  EXPECT_FALSE(font.LoadTextFiled("missing.dat"));
  EXPECT_STREQ(font.GetString(1), "");
  std::filesystem::remove_all(dir);
}

TEST(BitmapFontFormat, ParsesLinesPagesAndKerning) {
  const char text[] =
      "info face=\"Some Face\" size=32 bold=0\r\n"
      "common lineHeight=37 base=30 scaleW=256 scaleH=128 pages=2\n"
      "page id=0 file=\"a b.png\"\n"
      "page id=1 file=b.png\n"
      "chars count=3\n"
      "char id=66 x=10 y=0 width=8 height=9 xoffset=1 yoffset=2 xadvance=11 page=1 chnl=15\n"
      "char id=65 x=0 y=0 width=8 height=9 xoffset=0 yoffset=2 xadvance=10 page=0 chnl=15\n"
      "char id=-4 x=0\n"
      "garbage line\n"
      "kernings count=1\n"
      "kerning first=65 second=66 amount=-2\n";
  BitmapFont f;
  // The size leaves out the literal's closing zero byte.
  ASSERT_TRUE(f.Parse(text, sizeof text - 1));
  EXPECT_EQ(f.lineHeight, 37);
  EXPECT_EQ(f.base, 30);
  ASSERT_EQ(f.pages.size(), 2u);
  EXPECT_EQ(f.pages[0], "a b.png");
  EXPECT_EQ(f.pages[1], "b.png");
  // The header announces three glyphs, but the one with a negative id is dropped, and the garbage
  // line does not stop the parse.
  ASSERT_EQ(f.glyphs.size(), 2u);
  ASSERT_NE(f.Find('B'), nullptr);
  EXPECT_EQ(f.Find('B')->page, 1);
  EXPECT_EQ(f.Find('B')->xadvance, 11);
  EXPECT_EQ(f.Find('C'), nullptr);
  EXPECT_EQ(f.Kerning('A', 'B'), -2);
  // Kerning belongs to an ordered pair, so the reverse order has none.
  EXPECT_EQ(f.Kerning('B', 'A'), 0);
  EXPECT_FALSE(f.Parse("nothing here", 12));
}

TEST(BitmapFontBuilt, HoldsTheCommonSyllablesAndPunctuation) {
  const BitmapFont& f = BuiltFont();
  // First and last of the 2,350 common syllables, Korean punctuation, ASCII.
  for (uint32_t cp : {0xAC00u, 0xD79Du, 0x3001u, 0x300Cu, 0xB9CEu, 0x41u, 0x7Eu, 0x20u}) EXPECT_NE(f.Find(cp), nullptr) << cp;
  // A syllable outside the common set is not there (it is drawn with the system font).
  EXPECT_EQ(f.Find(0xAC02), nullptr);
  EXPECT_EQ(f.lineHeight > 30, true);
}
}  // namespace

#include "platform/TextRender.h"
#include "platform/TextUtf8.h"

namespace {
TEST(TextUtf8, CutsOnlyBetweenSequencesAndDecodesBadBytesSafely) {
  // The literal is split before b because b is a hex digit and would otherwise join the \x80
  // escape.
  const std::string s = "a\xEA\xB0\x80" "b\xC3\xA9";  // a 가 b é
  // Pairs of byte limit and expected cut. Limits 2 and 3 fall inside the syllable at bytes 1 to 3
  // and go back to 1; limit 6 splits the last letter and goes back to 5; 100 is held to the
  // length, 7.
  const size_t cuts[][2] = {{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 4}, {5, 5}, {6, 5}, {7, 7}, {100, 7}};
  for (auto [max, want] : cuts) EXPECT_EQ(Utf8CutLength(s.data(), s.size(), max), want) << max;
  // A run of stray continuation bytes is not a sequence: a plain cut is safe there.
  const std::string stray = "\x80\x80\x80\x80\x80";
  // Stepping back over continuation bytes until a lead byte turns up would end at 0 here.
  EXPECT_EQ(Utf8CutLength(stray.data(), stray.size(), 4), 4u);
  const std::string bad = "\xEA\xB0" "A\xFF";
  std::vector<uint32_t> cps;
  // Utf8Next moves i itself and must advance on bad bytes too, or this loop would not end.
  for (size_t i = 0; i < bad.size();) cps.push_back(Utf8Next(bad.data(), bad.size(), &i));
  // Each byte of the cut sequence gives its own replacement character, and the A after it is not
  // swallowed.
  EXPECT_EQ(cps, (std::vector<uint32_t>{0xFFFD, 0xFFFD, 'A', 0xFFFD}));
}

TEST(SystemFonts, TheSerifKoreanFamilyResolvesToAKoreanFace) {
  std::string path = TextSystemFontPath(TextSystemFont("\xEA\xB6\x81\xEC\x84\x9C\xEC\xB2\xB4"));
  ASSERT_FALSE(path.empty());
  // Which Korean face is found depends on the fonts installed, so either of two name parts is
  // accepted.
  if (path.find("ungs") == std::string::npos) {
    EXPECT_NE(path.find("Myeongjo"), std::string::npos) << path;
  }
  EXPECT_EQ(TextSystemFontPath(TextSystemFont("\xB1\xC3\xBC\xAD\xC3\xBC")), path);  // the CP949 spelling
  // An unknown family still yields a face that can measure a Korean syllable.
  EXPECT_GT(TextMeasureSystem(TextSystemFont("no such family"), 20, "\xEA\xB0\x80", 3).w, 10);
}
}  // namespace
