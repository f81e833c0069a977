// Draws the bitmap font: every character of the set at 32 px from a Korean TTF, packed in rows onto
// PNG pages, with a BMFont text file that describes them.
//   fontgen --source <tree> --out <asset dir>/fonts --name godo [--ttf file] [--stamp file]
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "FontGenChars.h"
#include "platform/Log.h"
#include "platform/Renderer.h"
#include "platform/TextFontFiles.h"

namespace fs = std::filesystem;

namespace {
constexpr int kPx = 32;
constexpr int kPageW = 2048;
constexpr int kMaxPageH = 2048;
// The empty pixel between glyphs and along the page edge keeps filtered drawing from picking up a
// neighbour.
constexpr int kPad = 1;
// Part of the key that decides whether to redraw. Change it along with the drawing or packing
// code, or existing output with the same font and characters is kept.
constexpr const char* kVersion = "fontgen 1";

std::string ReadText(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// Source files contribute through AddLiteralCharacters, files under content through
// AddAllCharacters. A folder that does not exist only sets ec, so its loop ends at once and the
// scan goes on.
void ScanSources(const fs::path& root, std::set<uint32_t>* chars) {
  for (const char* dir : {"shell", "gfx", "data", "battle", "save", "net", "lobby"}) {
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root / dir, ec), end; !ec && it != end; it.increment(ec)) {
      std::string ext = it->path().extension().string();
      if (it->is_regular_file() && (ext == ".cpp" || ext == ".h")) AddLiteralCharacters(ReadText(it->path()), chars);
    }
  }
  std::error_code ec;
  for (fs::recursive_directory_iterator it(root / "content", ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file()) AddAllCharacters(ReadText(it->path()), chars);
}

// Encodes one code point in one to four bytes. U+AC00 takes the three-byte branch: 0xE0 | 0xA,
// 0x80 | 0x30 and 0x80 | 0, which is EA B0 80.
std::string Utf8(uint32_t cp) {
  std::string s;
  if (cp < 0x80) {
    s += static_cast<char>(cp);
  } else if (cp < 0x800) {
    s += static_cast<char>(0xC0 | (cp >> 6));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    s += static_cast<char>(0xE0 | (cp >> 12));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (cp >> 18));
    s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return s;
}

// A key of everything the output depends on: tool version, TTF file (path, size, time) and the set.
std::string InputKey(const std::string& ttf, const std::set<uint32_t>& chars) {
  // With an error code the file queries don't throw; a font that can't be opened is reported later
  // by TTF_OpenFont.
  std::error_code ec;
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](uint64_t v) {
    h ^= v;
    h *= 1099511628211ull;
  };
  // The result depends on the order of the values; std::set hands them out sorted, so equal sets
  // give equal keys.
  for (uint32_t c : chars) mix(c);
  std::ostringstream key;
  key << kVersion << " " << ttf << " " << fs::file_size(ttf, ec) << " "
      << fs::last_write_time(ttf, ec).time_since_epoch().count() << " " << chars.size() << " " << std::hex << h;
  return key.str();
}

// x, y and page are filled by the packing in main, the rest by RenderGlyph. A width of 0 marks a
// blank that only moves the pen.
struct Glyph {
  uint32_t id;
  int x, y, w, h, xoff, yoff, xadv, page;
  std::vector<uint8_t> alpha;  // w x h coverage
};

// Renders one character; false when the TTF has no glyph for it.
bool RenderGlyph(TTF_Font* face, uint32_t cp, Glyph* g) {
  g->id = cp;
  int minx, maxx, miny, maxy, adv;
  // The space is exempt from this test, but it still needs metrics for its advance.
  if (cp != ' ' && !TTF_GlyphIsProvided32(face, cp)) return false;
  if (TTF_GlyphMetrics32(face, cp, &minx, &maxx, &miny, &maxy, &adv) != 0) return false;
  g->xadv = adv;
  g->w = g->h = g->xoff = g->yoff = 0;
  std::string s = Utf8(cp);
  SDL_Surface* surf = cp == ' ' ? nullptr : TTF_RenderUTF8_Blended(face, s.c_str(), SDL_Color{255, 255, 255, 255});
  if (!surf) return true;  // blank glyph: advance only
  // RGBA32 fixes the byte order in memory on every platform, so alpha is the fourth byte of a
  // pixel. Rows can be padded, hence pitch instead of w * 4 in the lookup below.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(surf);
  if (!rgba) return true;
  auto a = [&](int x, int y) { return static_cast<uint8_t*>(rgba->pixels)[y * rgba->pitch + x * 4 + 3]; };
  // The box starts inside out so that the first covered pixel sets all four sides. If x1 is still
  // -1 afterwards, nothing was drawn and the glyph stays blank. Ink in columns 3 to 10 gives xoff
  // 3 and w 8.
  int x0 = rgba->w, y0 = rgba->h, x1 = -1, y1 = -1;
  for (int y = 0; y < rgba->h; ++y)
    for (int x = 0; x < rgba->w; ++x)
      if (a(x, y)) {
        x0 = std::min(x0, x), x1 = std::max(x1, x);
        y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
  if (x1 >= 0) {
    g->xoff = x0;
    g->yoff = y0;
    g->w = x1 - x0 + 1;
    g->h = y1 - y0 + 1;
    g->alpha.resize(static_cast<size_t>(g->w) * g->h);
    for (int y = 0; y < g->h; ++y)
      for (int x = 0; x < g->w; ++x) g->alpha[static_cast<size_t>(y) * g->w + x] = a(x0 + x, y0 + y);
  }
  SDL_FreeSurface(rgba);
  return true;
}

// Starts at 64, so that is the smallest page height; 300 becomes 512.
int RoundUpPow2(int v) {
  int p = 64;
  while (p < v) p *= 2;
  return p;
}
}  // namespace

int main(int argc, char** argv) {
  std::string source, out, name = "godo", ttf, stamp;
  // Options come in pairs. A last word without a value is ignored, as are unknown names.
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string k = argv[i];
    if (k == "--source") source = argv[i + 1];
    else if (k == "--out") out = argv[i + 1];
    else if (k == "--name") name = argv[i + 1];
    else if (k == "--ttf") ttf = argv[i + 1];
    else if (k == "--stamp") stamp = argv[i + 1];
  }
  if (out.empty()) {
    std::fprintf(stderr, "fontgen: --out is required\n");
    return 2;
  }
  if (ttf.empty()) ttf = FontFileForFamily("NanumGothic");
  if (ttf.empty()) {
    std::fprintf(stderr, "fontgen: no Korean TTF found (install fonts-nanum)\n");
    return 1;
  }
  std::set<uint32_t> chars;
  AddBaseCharacters(&chars);
  if (!source.empty()) ScanSources(source, &chars);

  fs::create_directories(out);
  fs::path fntPath = fs::path(out) / (name + ".fnt");
  fs::path keyPath = fs::path(out) / (name + ".key");
  std::string key = InputKey(ttf, chars);
  // Written on the unchanged path too, so a build step that watches the stamp's time sees the work
  // as done.
  auto touchStamp = [&] {
    if (!stamp.empty()) std::ofstream(stamp) << key << "\n";
  };
  // The key file was written with a line break at its end, so the comparison adds one.
  if (fs::exists(fntPath) && fs::exists(keyPath) && ReadText(keyPath) == key + "\n") {
    touchStamp();
    return 0;  // unchanged input: nothing to redraw
  }

  if (TTF_Init() != 0) {
    std::fprintf(stderr, "fontgen: TTF_Init: %s\n", TTF_GetError());
    return 1;
  }
  TTF_Font* face = TTF_OpenFont(ttf.c_str(), kPx);
  if (!face) {
    std::fprintf(stderr, "fontgen: cannot open %s\n", ttf.c_str());
    return 1;
  }
  std::vector<Glyph> glyphs;
  int missing = 0;
  for (uint32_t cp : chars) {
    Glyph g{};
    if (RenderGlyph(face, cp, &g)) glyphs.push_back(std::move(g));
    else ++missing;
  }

  // Shelf packing, left to right and top to bottom, a new page when one is full.
  std::vector<int> pageHeights;
  // px and py are the pen position; shelf is the height of the tallest glyph in the current row.
  int px = kPad, py = kPad, shelf = 0, page = 0;
  for (auto& g : glyphs) {
    // Blanks take no room on a page but still need valid coordinates in the font file.
    if (g.w == 0) {
      g.x = g.y = 0;
      g.page = 0;
      continue;
    }
    // With the pen at 2030 a glyph 20 wide would need 2051 of 2048 pixels, so it opens a new row
    // below the tallest glyph of this one.
    if (px + g.w + kPad > kPageW) {
      px = kPad;
      py += shelf + kPad;
      shelf = 0;
    }
    // Tested after the row change, because that change is what can push py past the bottom.
    if (py + g.h + kPad > kMaxPageH) {
      pageHeights.push_back(kMaxPageH);
      ++page;
      px = py = kPad;
      shelf = 0;
    }
    g.x = px;
    g.y = py;
    g.page = page;
    px += g.w + kPad;
    shelf = std::max(shelf, g.h);
  }
  // Only the last page is trimmed: with py 400 and a shelf of 36 it needs 437 rows and gets 512.
  pageHeights.push_back(RoundUpPow2(py + shelf + kPad));

  std::vector<std::vector<uint8_t>> pages(pageHeights.size());
  for (size_t p = 0; p < pages.size(); ++p) {
    pages[p].assign(static_cast<size_t>(kPageW) * pageHeights[p] * 4, 0);
    // Transparent pixels are white too, so filtering at a glyph's edge blends coverage and not a
    // dark fringe.
    for (size_t i = 0; i < pages[p].size(); i += 4) pages[p][i] = pages[p][i + 1] = pages[p][i + 2] = 255;
  }
  // Only the alpha byte is written; the colour stays white, ready to be tinted when drawn.
  for (const auto& g : glyphs)
    for (int y = 0; y < g.h; ++y)
      for (int x = 0; x < g.w; ++x)
        pages[g.page][(static_cast<size_t>(g.y + y) * kPageW + g.x + x) * 4 + 3] = g.alpha[static_cast<size_t>(y) * g.w + x];

  std::ostringstream fnt;
  fnt << "info face=\"" << TTF_FontFaceFamilyName(face) << "\" size=" << kPx
      << " bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=" << kPad << ","
      << kPad << "\n";
  // The first page is either the only one or a full one, so its height stands for scaleH.
  fnt << "common lineHeight=" << TTF_FontHeight(face) << " base=" << TTF_FontAscent(face) << " scaleW=" << kPageW
      << " scaleH=" << pageHeights[0] << " pages=" << pages.size() << " packed=0\n";
  for (size_t p = 0; p < pages.size(); ++p) {
    std::string file = name + "_" + std::to_string(p) + ".png";
    fnt << "page id=" << p << " file=\"" << file << "\"\n";
    if (!WritePng((fs::path(out) / file).string(), pages[p], kPageW, pageHeights[p])) {
      std::fprintf(stderr, "fontgen: cannot write %s\n", file.c_str());
      // Leaves before the .fnt and .key files are written, so a failed run is not taken for
      // finished next time.
      return 1;
    }
  }
  fnt << "chars count=" << glyphs.size() << "\n";
  for (const auto& g : glyphs)
    fnt << "char id=" << g.id << " x=" << g.x << " y=" << g.y << " width=" << g.w << " height=" << g.h
        << " xoffset=" << g.xoff << " yoffset=" << g.yoff << " xadvance=" << g.xadv << " page=" << g.page
        << " chnl=15\n";
  // Kerning for the Latin letters and digits (Hangul in this face has none).
  std::ostringstream kern;
  int kernCount = 0;
  // Covers printable ASCII without the space, 94 characters and so 8836 pairs; only those with a
  // non-zero amount are written.
  for (uint32_t a = 0x21; a < 0x7F; ++a)
    for (uint32_t b = 0x21; b < 0x7F; ++b) {
      int k = TTF_GetFontKerningSizeGlyphs32(face, a, b);
      if (k != 0) {
        kern << "kerning first=" << a << " second=" << b << " amount=" << k << "\n";
        ++kernCount;
      }
    }
  // The count has to stand before the lines it counts, which is why the pairs were gathered in a
  // stream of their own.
  fnt << "kernings count=" << kernCount << "\n" << kern.str();
  std::ofstream(fntPath, std::ios::binary) << fnt.str();
  // Written after the pages and the .fnt file, since a matching key tells the next run that the
  // output is already there.
  std::ofstream(keyPath) << key << "\n";
  touchStamp();
  std::printf("fontgen: %zu glyphs (%d not in %s) on %zu page(s) of %dx%d\n", glyphs.size(), missing, ttf.c_str(),
              pages.size(), kPageW, pageHeights[0]);
  // The face must be closed before TTF_Quit shuts down the library it belongs to.
  TTF_CloseFont(face);
  TTF_Quit();
  return 0;
}
