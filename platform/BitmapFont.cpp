/*
 * Reads a font description line by line into tables of pages, glyphs and kerning pairs, then
 * answers lookups in them by binary search. Parse comes first: Find and Kerning depend on the
 * order it sorts into, so code that changes the public vectors has to keep them sorted.
 */
#include "platform/BitmapFont.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/Log.h"

namespace {
// One "key=value key="quoted value"" line.
struct Line {
  // Borrows a range of the caller's text; end is one past the last character, and no terminator is
  // expected.
  const char* p;
  const char* end;
  // Finds key and returns its value text (quotes removed) in [*vb, *ve).
  bool Get(const char* key, const char** vb, const char** ve) const {
    size_t klen = std::strlen(key);
    const char* s = p;
    while (s < end) {
      while (s < end && (*s == ' ' || *s == '\t')) ++s;
      const char* kb = s;
      while (s < end && *s != '=' && *s != ' ' && *s != '\t') ++s;
      const char* ke = s;
      // A word without '=' is passed over, which is how the tag at the start of the line is
      // skipped.
      if (s >= end || *s != '=') continue;
      ++s;
      const char* b = s;
      const char* e;
      // Quotes let a value hold spaces. If the closing quote is missing, the value runs to the end
      // of the line.
      if (s < end && *s == '"') {
        b = ++s;
        while (s < end && *s != '"') ++s;
        e = s;
        if (s < end) ++s;
      } else {
        while (s < end && *s != ' ' && *s != '\t') ++s;
        e = s;
      }
      // Comparing lengths first keeps "x" from matching "xoffset". The first match wins, and
      // without one the outputs stay untouched.
      if (static_cast<size_t>(ke - kb) == klen && std::memcmp(kb, key, klen) == 0) {
        *vb = b;
        *ve = e;
        return true;
      }
    }
    return false;
  }
  // Gives the fallback for a missing, empty or non-numeric value; "12abc" reads as 12. The copy is
  // there because strtol needs a terminator, and the clamp keeps results within int for the casts
  // in Parse.
  long Int(const char* key, long fallback) const {
    const char *b, *e;
    if (!Get(key, &b, &e) || b == e) return fallback;
    char buf[24];
    size_t n = std::min<size_t>(static_cast<size_t>(e - b), sizeof buf - 1);
    std::memcpy(buf, b, n);
    buf[n] = 0;
    char* stop = nullptr;
    long v = std::strtol(buf, &stop, 10);
    if (stop == buf) return fallback;
    return std::clamp(v, -100000L, 100000L);
  }
};

// Matches whole words only, so "char" does not take the "chars" line, nor "kerning" the "kernings"
// line.
bool StartsWord(const char* p, const char* end, const char* word) {
  size_t n = std::strlen(word);
  return static_cast<size_t>(end - p) >= n && std::memcmp(p, word, n) == 0 &&
         (static_cast<size_t>(end - p) == n || p[n] == ' ' || p[n] == '\t');
}
}  // namespace

bool BitmapFont::Parse(const char* text, size_t n) {
  *this = BitmapFont{};
  const char* s = text;
  const char* stop = text + n;
  while (s < stop) {
    const char* e = static_cast<const char*>(std::memchr(s, '\n', static_cast<size_t>(stop - s)));
    // The last line may lack a newline.
    if (!e) e = stop;
    const char* le = e;
    // Drops the carriage return of Windows line ends, which would otherwise stick to the last
    // value.
    if (le > s && le[-1] == '\r') --le;
    Line line{s, le};
    if (StartsWord(s, le, "info")) {
      size = static_cast<int>(line.Int("size", 0));
    } else if (StartsWord(s, le, "common")) {
      lineHeight = static_cast<int>(line.Int("lineHeight", 0));
      base = static_cast<int>(line.Int("base", 0));
      scaleW = static_cast<int>(line.Int("scaleW", 0));
      scaleH = static_cast<int>(line.Int("scaleH", 0));
    } else if (StartsWord(s, le, "page")) {
      long id = line.Int("id", -1);
      const char *b, *ve;
      // The upper limit bounds the resize below. Pages may come in any order: id 2 first makes
      // three entries, with 0 and 1 empty until their own lines arrive.
      if (id >= 0 && id < 64 && line.Get("file", &b, &ve)) {
        if (pages.size() <= static_cast<size_t>(id)) pages.resize(static_cast<size_t>(id) + 1);
        pages[static_cast<size_t>(id)].assign(b, ve);
      } else {
        LOG_DEBUG("FONT", "bad page line in bitmap font");
      }
    } else if (StartsWord(s, le, "char")) {
      BitmapGlyph g;
      long id = line.Int("id", -1);
      g.x = static_cast<int>(line.Int("x", 0));
      g.y = static_cast<int>(line.Int("y", 0));
      g.width = static_cast<int>(line.Int("width", 0));
      g.height = static_cast<int>(line.Int("height", 0));
      g.xoffset = static_cast<int>(line.Int("xoffset", 0));
      g.yoffset = static_cast<int>(line.Int("yoffset", 0));
      g.xadvance = static_cast<int>(line.Int("xadvance", 0));
      g.page = static_cast<int>(line.Int("page", 0));
      // A missing id defaults to -1 and is rejected here. Offsets and the advance are not tested,
      // as they may be negative.
      if (id >= 0 && id <= 0x10FFFF && g.x >= 0 && g.y >= 0 && g.width >= 0 && g.height >= 0 && g.page >= 0) {
        g.id = static_cast<uint32_t>(id);
        glyphs.push_back(g);
      } else {
        LOG_DEBUG("FONT", "bad char line in bitmap font");
      }
    } else if (StartsWord(s, le, "kerning")) {
      long a = line.Int("first", -1), b = line.Int("second", -1);
      if (a >= 0 && b >= 0)
        kernings.push_back({static_cast<uint32_t>(a), static_cast<uint32_t>(b), static_cast<int>(line.Int("amount", 0))});
    }
    s = e + 1;
  }
  // The sort is not stable, so among glyphs with the same id it is unspecified which one Find
  // returns.
  std::sort(glyphs.begin(), glyphs.end(), [](const BitmapGlyph& a, const BitmapGlyph& b) { return a.id < b.id; });
  std::sort(kernings.begin(), kernings.end(), [](const BitmapKerning& a, const BitmapKerning& b) {
    return a.first != b.first ? a.first < b.first : a.second < b.second;
  });
  // Without a usable line height the font size serves, and 32 when that is not positive either:
  // size 20 gives 20, size -20 gives 32.
  if (lineHeight <= 0) lineHeight = size > 0 ? size : 32;
  return !glyphs.empty();
}

// Null when the font lacks the character. The pointer leads into glyphs and does not outlive
// another Parse.
const BitmapGlyph* BitmapFont::Find(uint32_t codepoint) const {
  auto it = std::lower_bound(glyphs.begin(), glyphs.end(), codepoint,
                             [](const BitmapGlyph& g, uint32_t id) { return g.id < id; });
  return it != glyphs.end() && it->id == codepoint ? &*it : nullptr;
}

int BitmapFont::Kerning(uint32_t first, uint32_t second) const {
  if (kernings.empty()) return 0;
  BitmapKerning key{first, second, 0};
  // Has to compare exactly as the sort in Parse does: (65, 87) comes before (66, 10), as the first
  // character decides. A pair not listed gives 0.
  auto it = std::lower_bound(kernings.begin(), kernings.end(), key, [](const BitmapKerning& a, const BitmapKerning& b) {
    return a.first != b.first ? a.first < b.first : a.second < b.second;
  });
  return it != kernings.end() && it->first == first && it->second == second ? it->amount : 0;
}
