// Bitmap-font labels: loading .fnt files with their pages, measuring and drawing. A glyph the font
// lacks (or a font or page that failed to load) is drawn with the default system font at the font's
// design size, so text never silently disappears.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/BitmapFont.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/RendererAccess.h"
#include "platform/TextRender.h"
#include "platform/TextUtf8.h"

namespace {
// The image lives in pixels after decoding, and the first successful upload trades it for a
// texture belonging to owner. While ok is false, PageTexture yields 0 and glyphs on this page go
// to the system font.
struct Page {
  std::vector<uint8_t> pixels;  // kept until uploaded
  int w = 0, h = 0;
  unsigned texture = 0;
  Renderer* owner = nullptr;
  bool ok = false;
};
struct LoadedFont {
  std::string path;
  bool ok = false;
  BitmapFont font;
  std::vector<Page> pages;
};
// A font's id is its index in this list. Entries are appended and not removed, so an id stays
// valid once handed out; failed loads keep a slot too.
std::vector<std::unique_ptr<LoadedFont>>& Loaded() {
  static std::vector<std::unique_ptr<LoadedFont>> fonts;
  return fonts;
}

// Null tells the callers to use the system font. It covers the -1 returned by a failed load, an
// index out of range and a slot whose load failed.
LoadedFont* Get(int font) {
  auto& v = Loaded();
  if (font < 0 || font >= static_cast<int>(v.size()) || !v[font]->ok) return nullptr;
  return v[font].get();
}

unsigned PageTexture(Page& p, Renderer* r) {
  if (!p.ok) return 0;
  if (p.texture && p.owner == r) return p.texture;
  if (p.pixels.empty()) return 0;  // uploaded to a renderer that is gone
  p.texture = r->CreateTexture(p.w, p.h, p.pixels.data());
  p.owner = r;
  // Swapping with an empty vector releases the memory, which clear() need not do. If the upload
  // gave 0 the pixels stay, so the next draw tries again.
  if (p.texture) std::vector<uint8_t>().swap(p.pixels);
  return p.texture;
}

// Bytes of the code point starting at s[i] (for the fallback draw of one glyph).
size_t GlyphBytes(const char* s, size_t n, size_t i) {
  size_t j = i;
  Utf8Next(s, n, &j);
  return j - i;
}
}  // namespace

int TextBitmapFont(const char* fntPath) {
  std::string path = fntPath ? fntPath : "";
  auto& v = Loaded();
  // A path is loaded once. A failed path is remembered as well, so asking again returns -1 without
  // touching the disk or logging a second time.
  for (size_t i = 0; i < v.size(); ++i)
    if (v[i]->path == path) return v[i]->ok ? static_cast<int>(i) : -1;
  auto lf = std::make_unique<LoadedFont>();
  lf->path = path;
  std::vector<uint8_t> bytes;
  if (!FilesReadAsset(path, &bytes)) {
    LOG_DEBUG("FONT", "bitmap font \"%s\" missing, using the system font", path.c_str());
  } else if (!lf->font.Parse(reinterpret_cast<const char*>(bytes.data()), bytes.size())) {
    LOG_DEBUG("FONT", "bitmap font \"%s\" has no glyphs, using the system font", path.c_str());
  } else {
    lf->ok = true;
    std::string dir;
    size_t slash = path.rfind('/');
    // Page names are relative to the font file: for "fonts/a.fnt" dir is "fonts/", so page
    // "a_0.png" is read from "fonts/a_0.png".
    if (slash != std::string::npos) dir = path.substr(0, slash + 1);
    lf->pages.resize(lf->font.pages.size());
    for (size_t i = 0; i < lf->pages.size(); ++i) {
      Page& p = lf->pages[i];
      std::string file = FilesAssetPath(dir + lf->font.pages[i]);
      // The size checks also protect the divisions by p.w and p.h when drawing. A bad page does
      // not fail the font; its glyphs alone fall back.
      p.ok = !lf->font.pages[i].empty() && !file.empty() && ReadPng(file, &p.pixels, &p.w, &p.h) && p.w > 0 && p.h > 0;
      if (!p.ok) LOG_DEBUG("FONT", "page %zu of \"%s\" missing, its glyphs use the system font", i, path.c_str());
    }
  }
  v.push_back(std::move(lf));
  return v.back()->ok ? static_cast<int>(v.size() - 1) : -1;
}

TextExtent TextMeasureBitmap(int font, const char* s, size_t n) {
  if (!s) return {};
  n = strnlen(s, n);
  LoadedFont* lf = Get(font);
  if (!lf) return TextMeasureSystem(TextDefaultSystemFont(), kBitmapFontDesignSize, s, n);
  const BitmapFont& f = lf->font;
  float w = 0;
  uint32_t prev = 0;
  for (size_t i = 0; i < n;) {
    size_t start = i;
    uint32_t cp = Utf8Next(s, n, &i);
    const BitmapGlyph* g = f.Find(cp);
    if (g && g->page < static_cast<int>(lf->pages.size()) && lf->pages[g->page].ok) {
      // Kerning against the previous code point counts toward the width here just as in
      // TextDrawBitmap; the two loops must stay in step or anchored text shifts.
      w += static_cast<float>(g->xadvance + f.Kerning(prev, cp));
    } else {
      w += TextMeasureSystem(TextDefaultSystemFont(), kBitmapFontDesignSize, s + start, i - start).w;
    }
    prev = cp;
  }
  return {w, static_cast<float>(f.lineHeight)};
}

void TextDrawBitmap(int font, const char* s, size_t n, float x, float y, float ax, float ay, float scale,
                    RgbaColor color) {
  Renderer* r = CurrentRenderer();
  if (!r || !s) return;
  n = strnlen(s, n);
  LoadedFont* lf = Get(font);
  if (!lf) {
    TextDrawSystem(TextDefaultSystemFont(), kBitmapFontDesignSize, s, n, x, y, ax, ay, scale, color);
    return;
  }
  const BitmapFont& f = lf->font;
  TextExtent ext = TextMeasureBitmap(font, s, n);
  float left = x - ax * ext.w * scale;
  // The y axis points up, so this is the top edge of the line. With y 100, height 20, scale 2 and
  // ay 0.5 it is 100 - 20 + 40 = 120, and the text spans 80 to 120.
  float top = y - ay * ext.h * scale + ext.h * scale;
  // The pen runs in unscaled font units and is multiplied by scale when a position is computed, so
  // system-font widths taken at the design size add up directly.
  float pen = 0;
  uint32_t prev = 0;
  for (size_t i = 0; i < n;) {
    size_t start = i;
    uint32_t cp = Utf8Next(s, n, &i);
    const BitmapGlyph* g = f.Find(cp);
    unsigned tex = 0;
    if (g && g->page < static_cast<int>(lf->pages.size()) && lf->pages[g->page].ok)
      tex = PageTexture(lf->pages[g->page], r);
    if (!tex) {
      size_t len = GlyphBytes(s, n, start);
      // Anchors 0 and 1 pin the glyph's left edge to the pen and its top edge to the line's top.
      TextDrawSystem(TextDefaultSystemFont(), kBitmapFontDesignSize, s + start, len, left + pen * scale, top, 0, 1,
                     scale, color);
      pen += TextMeasureSystem(TextDefaultSystemFont(), kBitmapFontDesignSize, s + start, len).w;
      prev = cp;
      continue;
    }
    pen += static_cast<float>(f.Kerning(prev, cp));
    const Page& p = lf->pages[g->page];
    float gx = left + (pen + g->xoffset) * scale;
    float gy = top - static_cast<float>(g->yoffset) * scale;  // glyph top edge
    float gw = g->width * scale, gh = g->height * scale;
    // A glyph without area, such as a space, draws nothing but still advances the pen below.
    if (g->width > 0 && g->height > 0) {
      float u0 = static_cast<float>(g->x) / p.w, u1 = static_cast<float>(g->x + g->width) / p.w;
      float v0 = static_cast<float>(g->y) / p.h, v1 = static_cast<float>(g->y + g->height) / p.h;
      // Corners run from bottom left counterclockwise. Page rows count downward, so the lower
      // corners take v1 and the upper ones v0.
      Renderer::QuadCorners q{{gx, gx + gw, gx + gw, gx}, {gy - gh, gy - gh, gy, gy}, {u0, u1, u1, u0}, {v1, v1, v0, v0}};
      r->DrawQuad(q, tex, color, BlendMode::Straight);
    }
    pen += static_cast<float>(g->xadvance);
    prev = cp;
  }
}
