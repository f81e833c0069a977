/*
 * Draws text either straight from a string or by way of laid-out glyph pools. The Create calls run
 * Layout, which reads mark-up, measures each glyph and stores its offset; the Draw calls then only
 * walk those records. Layout takes the current font and size, so SetFont and SetSize must come
 * first. Callers give y downwards on a 480-high screen, and drawing flips it to y up.
 * LoadTextFiled fills the string table that GetString and the id form of DrawText read.
 */
#include "gfx/Font.h"

#include <cstdlib>
#include <cstring>

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/RendererAccess.h"
#include "platform/TextRender.h"
#include "platform/TextUtf8.h"

Font* g_Font = nullptr;

namespace {
// Copies text into a fixed buffer without cutting a UTF-8 sequence; returns the copied length.
size_t CopyText(char (&buf)[Font::kTextBuffer], const char* text) {
  if (!text) {
    buf[0] = 0;
    return 0;
  }
  // The scan is limited to 4096 bytes, and at most 1023 are kept so that the closing NUL fits.
  size_t n = strnlen(text, Font::kTextBuffer * 4);
  size_t len = Utf8CutLength(text, n, Font::kTextBuffer - 1);
  if (len < n) LOG_DEBUG("FONT", "text of %zu bytes cut to %zu", n, len);
  std::memcpy(buf, text, len);
  buf[len] = 0;
  return len;
}

// Components wrap instead of clamping: 256 becomes 0.
RgbaColor Colour(int r, int g, int b, int a) {
  return {static_cast<uint8_t>(r & 255), static_cast<uint8_t>(g & 255), static_cast<uint8_t>(b & 255),
          static_cast<uint8_t>(a & 255)};
}

// Anchor fractions (y up) of an alignment code 0..8: columns left/centre/right, rows top/middle/bottom.
void AnchorOf(int align, float* ax, float* ay) {
  *ax = static_cast<float>(align % 3) * 0.5f;
  *ay = 1.0f - static_cast<float>(align / 3) * 0.5f;
}

int ReadInt(const uint8_t* p) {
  // Reads little-endian bytes; 01 02 00 00 gives 513. The shifts are done unsigned so that a high
  // top byte does not shift into a sign bit.
  return static_cast<int>(static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                          (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24));
}
}  // namespace

Font::Font() {
  // Handles stay at -1 until BitmapHandle looks them up on first use.
  for (int i = 0; i < kFonts; ++i) m_BitmapHandle[i] = m_SystemHandle[i] = -1;
  RegistFont(1, "\xEA\xB6\x81\xEC\x84\x9C\xEC\xB2\xB4", 0);  // the serif Korean system family
  RegistFont(2, "fonts/godo.fnt", 1);
  m_CurFont = 2;
  m_FieldFont = 2;
  for (int i = 0; i < kLists; ++i) m_ListFont[i] = 0;
  // Colour-table entries: white and a warm yellow for highlighted words.
  RegistColor(0, 255, 255, 255);
  RegistColor(1, 255, 220, 60);
}

void Font::RegistFont(int index, const char* name, int kind) {
  if (index < 0 || index >= kFonts) {
    LOG_DEBUG("FONT", "font index %d out of range", index);
    return;
  }
  size_t n = name ? strnlen(name, kFontName * 4) : 0;
  size_t len = Utf8CutLength(name ? name : "", n, kFontName - 1);
  if (len) std::memcpy(m_FontName[index], name, len);
  m_FontName[index][len] = 0;
  m_FontKind[index] = kind;
  // Forces a new lookup, since the handles cached for this index belong to the previous name.
  m_HandleResolved[index] = false;
}

void Font::SetFont(int index) {
  if (index < 0 || index >= kFonts) {
    LOG_DEBUG("FONT", "SetFont %d out of range", index);
    return;
  }
  m_CurFont = index;
}

void Font::SetSize(int size) {
  // A refused size leaves the previous one in force; the <S> tag has the same 1..256 range.
  if (size <= 0 || size > 256) {
    LOG_DEBUG("FONT", "size %d refused", size);
    return;
  }
  m_Size = size;
}

void Font::RegistColor(int index, int r, int g, int b) {
  if (index < 0 || index > 1) return;
  m_Red[index] = r & 255;
  m_Green[index] = g & 255;
  m_Blue[index] = b & 255;
}

void Font::SetConvertUTF8(int) { m_Convert = 0; }
void Font::Store() {
  m_StoredConvert = m_Convert;
  m_Convert = 0;
}
void Font::Restore() { m_Convert = m_StoredConvert; }

int Font::BitmapHandle(int index) {
  if (index < 0 || index >= kFonts) return -1;
  // Resolves the bitmap and the system handle together, once per registration, so later draws only
  // read the arrays.
  if (!m_HandleResolved[index]) {
    m_BitmapHandle[index] = m_FontKind[index] == 1 ? TextBitmapFont(m_FontName[index]) : -1;
    m_SystemHandle[index] = TextSystemFont(m_FontKind[index] == 0 ? m_FontName[index] : "");
    m_HandleResolved[index] = true;
  }
  return m_BitmapHandle[index];
}

int Font::SystemHandle(int index) {
  if (index < 0 || index >= kFonts) return TextDefaultSystemFont();
  // Called for its side effect of filling m_SystemHandle; the bitmap handle it returns is not
  // needed here.
  BitmapHandle(index);
  return m_SystemHandle[index];
}

void Font::DrawText(const char* text, int x, int y, int align, int r, int g, int b, int alpha) {
  char buf[kTextBuffer];
  size_t len = CopyText(buf, text);
  float engineY = 480.0f - static_cast<float>(y - 2);
  // Lines well off the screen are skipped: only y from -48 to 532 is drawn. A skipped line also
  // leaves the last text position as it was.
  if (engineY < -50 || engineY > 530) return;
  float ax = align == 1 ? 0.5f : align == 2 ? 1.0f : 0.0f;
  RgbaColor c = Colour(r, g, b, alpha);
  if (m_FontKind[m_CurFont] == 1) {
    int font = BitmapHandle(m_CurFont);
    float scale = static_cast<float>(m_Size) / kBitmapFontDesignSize;
    TextDrawBitmap(font, buf, len, static_cast<float>(x), engineY, ax, 0, scale, c);
    m_LastX = static_cast<float>(x) + TextMeasureBitmap(font, buf, len).w;
  } else {
    int font = SystemHandle(m_CurFont);
    TextDrawSystem(font, m_Size, buf, len, static_cast<float>(x), engineY, ax, 0, 1.0f, c);
    m_LastX = static_cast<float>(x) + TextMeasureSystem(font, m_Size, buf, len).w;
  }
  m_LastY = static_cast<float>(y - 2);
}

void Font::DrawText(int id, int x, int y, int align, int r, int g, int b, int alpha) {
  Store();
  DrawText(GetString(id), x, y, align, r, g, b, alpha);
  Restore();
}

void Font::GetLastTextPos(float* x, float* y) const {
  if (x) *x = m_LastX;
  if (y) *y = m_LastY;
}

void Font::MeasureGlyph(Glyph* g) {
  TextExtent e;
  if (g->kind == 1) {
    // Bitmap text is measured at its design size and then scaled, while system text is measured at
    // the wanted size. The bitmap font comes from m_CurFont, so the current font must not change
    // between layout and saving it for drawing.
    e = TextMeasureBitmap(BitmapHandle(m_CurFont), g->text, g->len);
    e.w = e.w * g->size / kBitmapFontDesignSize;
    e.h = e.h * g->size / kBitmapFontDesignSize;
  } else {
    e = TextMeasureSystem(SystemHandle(g->sysFont), g->size, g->text, g->len);
  }
  g->w = e.w;
  g->h = e.h;
}

// Walks the text with a pen that starts at 0, 0 and moves down by lowering penY, because glyph
// offsets are y up. Colour, size and system font are running state that tags change for the glyphs
// after them. Text beyond the pool's capacity is dropped, and the breaks made so far are still
// returned.
int Font::Layout(const char* text, int width, int r, int g, int b, int size, Glyph* pool, int capacity, int* count) {
  char buf[kTextBuffer];
  size_t n = CopyText(buf, text);
  *count = 0;
  int breaks = 0;
  float penX = 0, penY = 0, lineH = 0;
  int cr = r & 255, cg = g & 255, cb = b & 255;
  // The kind is fixed for the whole text. An <F> tag changes only sysFont, so it has no effect on
  // bitmap glyphs.
  int kind = m_FontKind[m_CurFont] == 1 ? 1 : 0;
  int sysFont = m_CurFont;
  bool full = false;
  size_t i = 0;
  while (i < n) {
    if (buf[i] == '<') {
      size_t j = i + 1;
      while (j < n && buf[j] != '>') ++j;
      size_t tagLen = j - (i + 1);
      // An empty tag "<>" is no mark-up: both characters are laid out as glyphs.
      if (tagLen > 0) {
        const char* tag = buf + i + 1;
        // An unclosed tag swallows the rest of the text.
        size_t next = j < n ? j + 1 : n;
        switch (tag[0]) {
          case 'C': {
            int idx = tagLen >= 2 ? static_cast<unsigned char>(tag[1]) - 48 : -1;
            if (idx == 0 || idx == 1) {
              cr = m_Red[idx], cg = m_Green[idx], cb = m_Blue[idx];
            } else {
              LOG_DEBUG("FONT", "colour tag with entry %d ignored", idx);
            }
            i = next;
            continue;
          }
          case 'R':
            penY -= lineH + 2;
            penX = 0;
            lineH = 0;
            ++breaks;
            i = next;
            continue;
          case 'F': {
            int idx = tagLen >= 2 ? tag[1] - '0' : -1;
            if (idx >= 0 && idx < kFonts) sysFont = idx;
            else LOG_DEBUG("FONT", "font tag with font %d ignored", idx);
            i = next;
            continue;
          }
          case 'S': {
            int v = 0;
            size_t k = 1;
            // At most five digits are read, so v cannot overflow. "S20" gives 20; a value of 0 or
            // above 256 keeps the old size.
            for (; k < tagLen && k < 6 && tag[k] >= '0' && tag[k] <= '9'; ++k) v = v * 10 + (tag[k] - '0');
            if (k > 1 && v > 0 && v <= 256) size = v;
            else LOG_DEBUG("FONT", "size tag ignored");
            i = next;
            continue;
          }
          default:
            // The tag's text is dropped; its closing '>' is laid out as a glyph.
            i = j;
            if (i >= n) continue;
            break;
        }
      }
    }
    // A valid three-byte sequence, the form Hangul syllables take in UTF-8, must stay in one glyph
    // to be measured and drawn as one character. With its NUL it just fills text[4].
    size_t glen = 1;
    auto u = reinterpret_cast<const unsigned char*>(buf);
    if (u[i] >= 0xE0 && u[i] <= 0xEF && i + 2 < n && (u[i + 1] & 0xC0) == 0x80 && (u[i + 2] & 0xC0) == 0x80) glen = 3;
    if (*count >= capacity) {
      if (!full) LOG_DEBUG("FONT", "text field full at %d glyphs", capacity);
      full = true;
      break;
    }
    Glyph& gl = pool[(*count)++];
    std::memcpy(gl.text, buf + i, glen);
    gl.text[glen] = 0;
    gl.len = static_cast<uint8_t>(glen);
    gl.r = static_cast<uint8_t>(cr), gl.g = static_cast<uint8_t>(cg), gl.b = static_cast<uint8_t>(cb);
    gl.kind = static_cast<int8_t>(kind);
    gl.sysFont = static_cast<int8_t>(sysFont);
    gl.size = static_cast<int16_t>(size);
    gl.x = penX;
    gl.y = penY;
    MeasureGlyph(&gl);
    // The advance drops the fraction, so a glyph 9.7 wide moves the pen by 9 and offsets stay on
    // whole pixels.
    penX += static_cast<float>(static_cast<int>(gl.w));
    if (gl.h > lineH) lineH = gl.h;
    i += glen;
    // The wrap is tested after placing a glyph, so the one that crosses the edge stays on its
    // line. With width 100, a glyph 10 wide at 95 is kept there and the next starts a new line.
    // Breaks fall between glyphs, not words.
    if (penX > static_cast<float>(width)) {
      penY -= lineH;
      penX = 0;
      lineH = 0;
      ++breaks;
    }
  }
  return breaks;
}

int Font::CreateTextFiled(const char* text, int width, int r, int g, int b, int) {
  m_FieldFont = m_CurFont;
  // Clears any typewriter setting, so SetStreamText has to be called after this. Without it the
  // first DrawTextFiled shows the whole text.
  m_StreamSpeed = 0;
  m_StreamTick = 0;
  m_FieldVisible = 0;
  return Layout(text, width, r, g, b, m_Size, m_Field, kFieldGlyphs, &m_FieldCount);
}

void Font::CreateTextFiledList(int list, const char* text, int width, int r, int g, int b, int size, int) {
  if (list < 0 || list >= kLists) {
    LOG_DEBUG("FONT", "text list %d out of range", list);
    return;
  }
  if (size <= 0 || size > 256) {
    LOG_DEBUG("FONT", "text list size %d, using %d", size, m_Size);
    size = m_Size;
  }
  // Kept with the list because the current font may have changed by the time the list is drawn.
  m_ListFont[list] = m_CurFont;
  Layout(text, width, r, g, b, size, m_List[list], kListGlyphs, &m_ListCount[list]);
}

void Font::SetStreamText(int speed) {
  m_FieldVisible = 0;
  m_StreamTick = 0;
  m_StreamSpeed = speed;
}

void Font::DrawGlyphs(const Glyph* glyphs, int count, int fontIndex, int x, int y, int align, bool alignApplies) {
  if (!CurrentRenderer()) return;
  float ax = 0, ay = 0;
  // The anchor applies to each glyph, not to the block as a whole. Align 4 gives 0.5, 0.5; without
  // alignment both stay 0.
  if (alignApplies && align >= 0 && align <= 8) AnchorOf(align, &ax, &ay);
  float ox = static_cast<float>(x), oy = 480.0f - static_cast<float>(y);
  for (int i = 0; i < count; ++i) {
    const Glyph& g = glyphs[i];
    RgbaColor c{g.r, g.g, g.b, 255};
    if (g.kind == 1) {
      TextDrawBitmap(BitmapHandle(fontIndex), g.text, g.len, ox + g.x, oy + g.y, ax, ay,
                     static_cast<float>(g.size) / kBitmapFontDesignSize, c);
    } else {
      TextDrawSystem(SystemHandle(g.sysFont), g.size, g.text, g.len, ox + g.x, oy + g.y, ax, ay, 1.0f, c);
    }
  }
}

void Font::DrawTextFiledPart(int x, int y, int align, int glyphs) {
  // The count is clamped to the field, and the typewriter's progress is not touched.
  DrawGlyphs(m_Field, glyphs < 0 ? 0 : (glyphs < m_FieldCount ? glyphs : m_FieldCount), m_FieldFont, x, y, align, true);
}

void Font::DrawTextFiled(int x, int y, int align) {
  if (m_StreamSpeed != 0) {
    // Typing advances per draw call, not by time: speed 2 reveals a glyph on every third call.
    // Drawing the field twice in a frame would type twice as fast.
    if (++m_StreamTick > m_StreamSpeed) {
      m_StreamTick = 0;
      if (m_FieldVisible < m_FieldCount) ++m_FieldVisible;
    }
    if (m_FieldVisible >= m_FieldCount) m_StreamSpeed = 0;
  } else {
    m_FieldVisible = m_FieldCount;
  }
  DrawGlyphs(m_Field, m_FieldVisible, m_FieldFont, x, y, align, true);
}

void Font::DrawTextFiledList(int list, int x, int y, int align) {
  if (list < 0 || list >= kLists) return;
  bool bitmap = m_FontKind[m_ListFont[list]] == 1;
  DrawGlyphs(m_List[list], m_ListCount[list], m_ListFont[list], x, y, align, !bitmap);
}

bool Font::LoadTextFiled(const char* path) {
  std::vector<uint8_t> bytes;
  // The old table goes first, so after a failed load GetString returns "" for any id.
  m_Texts.clear();
  if (!path || !FilesReadAsset(path, &bytes)) {
    LOG_DEBUG("FONT", "text table \"%s\" missing", path ? path : "");
    return false;
  }
  if (bytes.size() < 4) {
    LOG_DEBUG("FONT", "text table \"%s\" too short", path);
    return false;
  }
  int count = ReadInt(bytes.data());
  size_t pos = 4;
  // Each record needs at least its 8-byte header, so a 100-byte file can hold no more than 12.
  // Checking this before the reserve keeps a damaged count from asking for a huge block.
  if (count < 0 || static_cast<size_t>(count) > (bytes.size() - 4) / 8) {
    LOG_DEBUG("FONT", "text table \"%s\" count %d does not fit the file", path, count);
    count = count < 0 ? 0 : static_cast<int>((bytes.size() - 4) / 8);
  }
  m_Texts.reserve(static_cast<size_t>(count));
  for (int k = 0; k < count; ++k) {
    if (pos + 8 > bytes.size()) {
      LOG_DEBUG("FONT", "text table \"%s\" ends at record %d of %d", path, k, count);
      break;
    }
    TextRecord rec{};
    rec.id = ReadInt(&bytes[pos]);
    int length = ReadInt(&bytes[pos + 4]);
    pos += 8;
    size_t avail = bytes.size() - pos;
    size_t want = length < 0 ? 0 : static_cast<size_t>(length);
    if (want > avail) {
      LOG_DEBUG("FONT", "text record %d longer than the file", k + 1);
      want = avail;
    }
    const char* src = reinterpret_cast<const char*>(&bytes[pos]);
    // The kept text ends at the first NUL or at 1023 bytes, whichever comes first.
    size_t keep = Utf8CutLength(src, strnlen(src, want), kTextBuffer - 1);
    if (keep < want && keep == kTextBuffer - 1) LOG_DEBUG("FONT", "text record %d cut to %zu bytes", k + 1, keep);
    std::memcpy(rec.text, src, keep);
    rec.text[keep] = 0;
    rec.length = static_cast<int>(keep);
    m_Texts.push_back(rec);
    // Skips the stored length, not the kept one, or the next header would be read from the middle
    // of this text.
    pos += want;
  }
  return true;
}

// Looks up by position and ignores the stored rec.id, so a table must list its records in id order
// from 1. The pointer is good until the next LoadTextFiled.
const char* Font::GetString(int id) const {
  if (id <= 0 || static_cast<size_t>(id) > m_Texts.size()) return "";
  return m_Texts[static_cast<size_t>(id) - 1].text;
}
