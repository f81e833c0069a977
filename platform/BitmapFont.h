#pragma once
// A bitmap font in the BMFont text format: "info", "common", "page", "chars"/"char" and
// "kernings"/"kerning" lines of key=value pairs. Only the parsing lives here; pages are PNG files
// named by the "page" lines, relative to the .fnt file.
#include <cstdint>
#include <string>
#include <vector>

struct BitmapGlyph {
  uint32_t id = 0;
  int x = 0, y = 0, width = 0, height = 0;
  int xoffset = 0, yoffset = 0, xadvance = 0;
  int page = 0;
};

struct BitmapKerning {
  uint32_t first = 0, second = 0;
  int amount = 0;
};

class BitmapFont {
 public:
  // Parses the text of a .fnt file. Malformed lines are skipped; false when no glyph was found.
  bool Parse(const char* text, size_t n);

  const BitmapGlyph* Find(uint32_t codepoint) const;
  int Kerning(uint32_t first, uint32_t second) const;

  int size = 0;        // info size
  int lineHeight = 0;  // common lineHeight
  int base = 0;        // common base
  int scaleW = 0, scaleH = 0;
  std::vector<std::string> pages;  // file names by page id
  std::vector<BitmapGlyph> glyphs;        // sorted by id
  std::vector<BitmapKerning> kernings;  // sorted by (first, second)
};
