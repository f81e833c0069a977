// Number drawing with digit fonts (sheet frames or loose images).
#include <cstdio>
#include <cstring>

#include "gfx/GraphicsDraw.h"
#include "platform/Log.h"

namespace {
// Callers size their glyph arrays with this and FormatNumber stops writing at it, so both must use
// the same limit.
constexpr int kMaxGlyphs = kNumberGlyphMax;

// The glyph codes of a number: digits 0..9 and 10 for the separator. Returns the count (0 when the
// value cannot be shown, i.e. negative).
int FormatNumber(int value, int fillZero, bool comma, int out[kMaxGlyphs]) {
  if (value < 0) return 0;
  char digits[16];
  int n = std::snprintf(digits, sizeof digits, "%d", value);
  if (n <= 0) return 0;
  // fillZero is the wanted count of digits, not of added zeros, and separators do not count: 5
  // with value 42 gives 00042. A number already that long is not cut.
  int pad = fillZero > n ? fillZero - n : 0;
  // At most 20 zeros, 10 digits of a 32-bit value and 9 separators make 39 glyphs, which fits the
  // 48 available.
  if (pad > 20) pad = 20;
  int total = pad + n;
  int count = 0;
  for (int i = 0; i < total && count < kMaxGlyphs; ++i) {
    const int d = i < pad ? 0 : digits[i - pad] - '0';
    // Groups are counted from the right and include the padding. With 00042 the total is 5, so the
    // separator comes before index 2, where 3 digits remain: 00,042.
    if (comma && i > 0 && (total - i) % 3 == 0) out[count++] = 10;
    if (count < kMaxGlyphs) out[count++] = d;
  }
  return count;
}
}  // namespace

const NumberFont* Graphics::GetNumberFont(int index) const {
  // An index in range always yields a record, even if CreateNumber has not filled it; such a font
  // has the default slot 0.
  return (index < 0 || index >= kNumberFontCount) ? nullptr : &m_Number[index];
}

const NumberFont* Graphics::TakeNumberGlyphs(int index, int value, int* glyphs, int* count, int* commaDx,
                                              int* commaDy) {
  // A bad font index therefore leaves the back position at 0, while the front position keeps its
  // last value.
  m_NumberBack = 0;
  const NumberFont* font = GetNumberFont(index);
  *count = font ? FormatNumber(value, m_FillZero, m_bComma != 0, glyphs) : 0;
  *commaDx = m_CommaX;
  *commaDy = m_CommaY;
  // The settings serve one number only. They are cleared for a bad index too, so they cannot leak
  // into the next number.
  m_bComma = 0;
  m_CommaX = m_CommaY = 0;
  m_FillZero = 0;
  if (!font) LOG_DEBUG("GRP", "number font %d out of range", index);
  return font;
}

int Graphics::GlyphAdvance(const NumberFont& font, int g) const {
  // The separator takes its own width even in a fixed-advance font: with advance 12 and a
  // separator 5 wide, 1,234 measures 4 * 12 + 5 = 53.
  return (g == 10 || font.advance == -1) ? GetSpriteSizeX(font.slot, font.first + g) : font.advance;
}

// Vertical alignment 0 centres the glyph on y, 1 puts its top at y, 2 its bottom; any other value
// keeps the hot spot, and a fixed-advance font then also drops the hot spot's x.
void Graphics::GlyphOffset(const NumberFont& font, int frame, int* dx, int* dy) const {
  *dx = GetSpriteCenterX(font.slot, frame);
  const int hy = GetSpriteCenterY(font.slot, frame);
  const int h = GetSpriteSizeY(font.slot, frame);
  *dy = 0;
  // The draw puts the hot spot at the given point, so these offsets cancel it. With hot y 4 and
  // height 20, centring gives 4 - 10 = -6: the hot spot lands at y - 6 and the glyph spans y - 10
  // to y + 10.
  if (font.vAlign == 1) *dy = hy;
  else if (font.vAlign == 2) *dy = hy - h;
  else if (font.vAlign == 0) *dy = hy - h / 2;
  else if (font.advance != -1) *dx = 0;
}

// The slot is a sprite slot for sheet fonts, but for the short DrawImageNumber2 it is the g_Image
// index of digit 0, and firstFrame is then unused.
void Graphics::CreateNumber(int index, int slot, int firstFrame, int fixedAdvance, int vAlign) {
  if (index < 0 || index >= kNumberFontCount) {
    LOG_DEBUG("GRP", "number font %d out of range", index);
    return;
  }
  NumberFont& f = m_Number[index];
  f.slot = static_cast<int16_t>(slot);
  f.first = static_cast<int16_t>(firstFrame);
  f.advance = static_cast<int16_t>(fixedAdvance);
  f.vAlign = static_cast<int16_t>(vAlign);
}

void Graphics::DrawImageNumber(int index, int value, int x, int y, int align) {
  int glyphs[kMaxGlyphs], count = 0, dx = 0, dy = 0;
  const NumberFont* font = TakeNumberGlyphs(index, value, glyphs, &count, &dx, &dy);
  if (!font) return;
  // The width is measured first, because centring and right alignment must know it before the
  // first glyph goes out.
  int total = 0;
  for (int i = 0; i < count; ++i) {
    const int g = glyphs[i];
    total += GlyphAdvance(*font, g);
  }
  if (align == 1) x -= total / 2;
  if (align == 2) x -= total;
  int p = 0;
  for (int i = 0; i < count; ++i) {
    const int g = glyphs[i];
    const int frame = font->first + g;
    int hx = 0, m = 0;
    GlyphOffset(*font, frame, &hx, &m);
    int gx = x + p + hx, gy = y + m;
    if (g == 10) {
      // The separator offset moves only the glyph; the pen and the measured width ignore it.
      gx += dx;
      gy += dy;
    }
    SpriteBlt(font->slot, frame, static_cast<float>(gx), static_cast<float>(gy), 0);
    p += GlyphAdvance(*font, g);
  }
  m_NumberFront = x;
  m_NumberBack = x + total;
}

int Graphics::DrawImageNumber(int index, int value, int x, int y, int alpha, int colorFlags, int colorValue,
                              float sx, float sy, int align) {
  int glyphs[kMaxGlyphs], count = 0, dx = 0, dy = 0;
  const NumberFont* font = TakeNumberGlyphs(index, value, glyphs, &count, &dx, &dy);
  // A bad font index returns x unchanged. A negative value does too, as it has no glyphs and so no
  // width.
  if (!font) return x;
  auto advanceOf = [&](int g) {
    return static_cast<float>(GlyphAdvance(*font, g)) * sx;
  };
  float total = 0;
  for (int i = 0; i < count; ++i) total += advanceOf(glyphs[i]);
  float fx = static_cast<float>(x);
  if (align == 1) fx -= total / 2;
  if (align == 2) fx -= total;
  float p = 0;
  for (int i = 0; i < count; ++i) {
    const int g = glyphs[i];
    const int frame = font->first + g;
    int hx = 0, m = 0;
    GlyphOffset(*font, frame, &hx, &m);
    float gx = fx + p + static_cast<float>(hx), gy = static_cast<float>(y + m);
    if (g == 10) {
      gx += static_cast<float>(dx) * sx;
      gy -= static_cast<float>(dy) * sy;
    }
    // The pen adds up in floats and is cut to whole pixels per glyph, so rounding errors do not
    // pile up: advances of 7.5 from 0 place glyphs at 0, 7, 15 and 22.
    SpriteBlt3(font->slot, frame, static_cast<int>(gx), static_cast<int>(gy), sx, sy, alpha, colorFlags, colorValue,
               0);
    p += advanceOf(g);
  }
  m_NumberFront = static_cast<int>(fx);
  m_NumberBack = static_cast<int>(fx + total);
  return m_NumberBack;
}

void Graphics::DrawImageNumber2(int index, int value, int x, int y, int align) {
  int glyphs[kMaxGlyphs], count = 0, dx = 0, dy = 0;
  const NumberFont* font = TakeNumberGlyphs(index, value, glyphs, &count, &dx, &dy);
  if (!font) return;
  auto imageOf = [&](int g) -> Sprite* {
    // Digit g is the image g places after the font's slot, with the separator at place 10. Indexes
    // outside the table give nullptr, which DrawImage skips.
    const int i = font->slot + g;
    return (i >= 0 && i < kImageTableSize) ? g_Image[i] : nullptr;
  };
  auto advanceOf = [&](int g) {
    Sprite* s = imageOf(g);
    // A fixed advance holds even for a missing digit image, leaving a gap; without it a missing
    // image has width 0.
    if (g != 10 && font->advance != -1) return static_cast<int>(font->advance);
    return s ? s->rectW : 0;
  };
  int total = 0;
  for (int i = 0; i < count; ++i) total += advanceOf(glyphs[i]);
  // The same align code also goes to DrawImage, where it picks the anchor of each glyph image.
  if (align == 1) x -= total / 2;
  if (align == 2) x -= total;
  int p = 0;
  for (int i = 0; i < count; ++i) {
    const int g = glyphs[i];
    if (g == 10)
      DrawImage(imageOf(g), x + p + dx, y + dy, 0, align);
    else
      DrawImage(imageOf(g), x + p, y, 0, align);
    p += advanceOf(g);
  }
  m_NumberFront = x;
  m_NumberBack = x + total;
}

int Graphics::DrawImageNumber2(int index, int value, int x, int y, int alpha, int colorFlags, int colorValue,
                               float sx, float sy, int align) {
  // This overload draws from sheet frames, so the font's slot must be a sprite slot here, not a
  // g_Image index.
  return DrawImageNumber(index, value, x, y, alpha, colorFlags, colorValue, sx, sy, align);
}
