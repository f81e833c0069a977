// System-font labels through SDL2_ttf and the cache of rendered strings.
#include "platform/TextRender.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Log.h"
#include "platform/RendererAccess.h"
#include "platform/TextFontFiles.h"
#include "platform/TextUtf8.h"

namespace {
// In bytes, without the closing NUL.
constexpr int kMaxText = 1023;
constexpr int kCacheCapacity = 512;
constexpr int kMaxOpenFonts = 32;

struct SystemFont {
  std::string name;
  std::string path;
};
// A font handle is an index into this list, so entries must not be removed or reordered.
std::vector<SystemFont>& Fonts() {
  static std::vector<SystemFont> fonts;
  return fonts;
}

bool EnsureTtf() {
  if (TTF_WasInit()) return true;
  if (TTF_Init() != 0) {
    LOG_WARN("FONT", "TTF_Init failed: %s", TTF_GetError());
    return false;
  }
  return true;
}

// Open TTF faces by (font, pixel size), oldest closed first when full.
struct OpenFace {
  int font = -1, px = 0;
  TTF_Font* face = nullptr;
  unsigned lastUse = 0;
};
OpenFace g_faces[kMaxOpenFonts];
unsigned g_faceClock = 0;

// Returns the open face for a font and size, opening it on demand. The table keeps ownership: the
// pointer may be closed by a later call that needs the slot, so use it at once and do not store
// it.
TTF_Font* Face(int font, int px) {
  if (font < 0 || font >= static_cast<int>(Fonts().size()) || px <= 0 || px > 512 || !EnsureTtf()) return nullptr;
  ++g_faceClock;
  int victim = 0;
  for (int i = 0; i < kMaxOpenFonts; ++i) {
    OpenFace& f = g_faces[i];
    if (f.face && f.font == font && f.px == px) {
      f.lastUse = g_faceClock;
      return f.face;
    }
    // An empty slot beats any open face; among open faces the smallest lastUse wins.
    if (!f.face || (g_faces[victim].face && f.lastUse < g_faces[victim].lastUse)) victim = i;
  }
  OpenFace& v = g_faces[victim];
  if (v.face) TTF_CloseFont(v.face);
  // Cleared before opening, so a failed open leaves an empty slot and not a closed pointer.
  v = OpenFace{};
  TTF_Font* face = TTF_OpenFont(Fonts()[font].path.c_str(), px);
  if (!face) {
    LOG_DEBUG("FONT", "cannot open %s at %d: %s", Fonts()[font].path.c_str(), px, TTF_GetError());
    return nullptr;
  }
  v = OpenFace{font, px, face, g_faceClock};
  return face;
}

// Copies a run into a NUL-terminated buffer, never cutting a UTF-8 sequence.
size_t CopyRun(char (&buf)[kMaxText + 1], const char* s, size_t n) {
  size_t len = s ? Utf8CutLength(s, strnlen(s, n), kMaxText) : 0;
  if (len) std::memcpy(buf, s, len);
  buf[len] = 0;
  return len;
}

// Different strings can share a hash, so a match is only a hint; Lookup compares font, size and
// text as well.
uint64_t HashKey(int font, int px, const char* s, size_t n) {
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](uint64_t v) {
    h ^= v;
    h *= 1099511628211ull;
  };
  mix(static_cast<uint64_t>(font));
  mix(static_cast<uint64_t>(px));
  for (size_t i = 0; i < n; ++i) mix(static_cast<unsigned char>(s[i]));
  return h;
}

// A slot is free when texture is 0. The key is kept so that eviction can find the slot's index
// entry, and owner is the renderer that created the texture.
struct CacheEntry {
  uint64_t key = 0;
  int font = -1, px = 0;
  std::string text;
  unsigned texture = 0;
  Renderer* owner = nullptr;
  int w = 0, h = 0;
  unsigned lastUse = 0;
};
struct StringCache {
  CacheEntry entries[kCacheCapacity];
  std::unordered_map<uint64_t, int> index;
  unsigned clock = 0;
  int live = 0;
  int created = 0;
  StringCache() { index.reserve(kCacheCapacity * 2); }
};
StringCache& Cache() {
  static StringCache cache;
  return cache;
}

void FreeEntry(CacheEntry& e) {
  // A texture id means something only to the renderer that made it; if another one is current, the
  // entry is just forgotten.
  if (e.texture && e.owner && e.owner == CurrentRenderer()) e.owner->DeleteTexture(e.texture);
  e = CacheEntry{};
}

// The cached texture of a string, rendered white; nullptr when nothing can be drawn.
const CacheEntry* Lookup(int font, int px, const char* s, size_t n) {
  Renderer* r = CurrentRenderer();
  if (!r || n == 0) return nullptr;
  StringCache& c = Cache();
  uint64_t key = HashKey(font, px, s, n);
  ++c.clock;
  auto it = c.index.find(key);
  if (it != c.index.end()) {
    CacheEntry& e = c.entries[it->second];
    // The owner check keeps an entry made by an earlier renderer from being drawn with the current
    // one.
    if (e.font == font && e.px == px && e.text.size() == n && std::memcmp(e.text.data(), s, n) == 0 && e.owner == r) {
      e.lastUse = c.clock;
      return &e;
    }
  }
  TTF_Font* face = Face(font, px);
  if (!face) return nullptr;
  char buf[kMaxText + 1];
  CopyRun(buf, s, n);
  // Rendered white because drawing multiplies texel and vertex colour, which lets one texture
  // serve each colour.
  SDL_Surface* surf = TTF_RenderUTF8_Blended(face, buf, SDL_Color{255, 255, 255, 255});
  if (!surf) return nullptr;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(surf);
  if (!rgba) return nullptr;
  std::vector<uint8_t> pixels(static_cast<size_t>(rgba->w) * rgba->h * 4);
  // Copied row by row because a surface's pitch may be larger than width * 4, while the texture
  // takes tightly packed rows.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(&pixels[static_cast<size_t>(y) * rgba->w * 4], static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch,
                static_cast<size_t>(rgba->w) * 4);
  int w = rgba->w, h = rgba->h;
  SDL_FreeSurface(rgba);
  // Created before a slot is chosen, so a failure here evicts nothing.
  unsigned tex = r->CreateTexture(w, h, pixels.data());
  if (!tex) return nullptr;
  // A free slot, or the one used longest ago.
  int slot = 0;
  for (int i = 0; i < kCacheCapacity; ++i) {
    if (!c.entries[i].texture) {
      slot = i;
      break;
    }
    if (c.entries[i].lastUse < c.entries[slot].lastUse) slot = i;
  }
  CacheEntry& e = c.entries[slot];
  if (e.texture) {
    auto old = c.index.find(e.key);
    // After a hash collision the index may already point to another slot under this key; that
    // newer link must survive.
    if (old != c.index.end() && old->second == slot) c.index.erase(old);
    FreeEntry(e);
    --c.live;
  }
  e.key = key;
  e.font = font;
  e.px = px;
  e.text.assign(s, n);
  e.texture = tex;
  e.owner = r;
  e.w = w;
  e.h = h;
  e.lastUse = c.clock;
  c.index[key] = slot;
  ++c.live;
  ++c.created;
  // The pointer refers to a cache slot that a later Lookup may reuse, so draw from it before
  // looking up another string.
  return &e;
}
}  // namespace

int TextSystemFont(const char* family) {
  std::string name = family ? family : "";
  auto& fonts = Fonts();
  // Names without a usable font are stored with an empty path, so the search for them is not
  // repeated. Two names that resolve to the same file still get separate handles.
  for (size_t i = 0; i < fonts.size(); ++i)
    if (fonts[i].name == name) return fonts[i].path.empty() ? -1 : static_cast<int>(i);
  std::string path = FontFileForFamily(name);
  fonts.push_back({name, path});
  return path.empty() ? -1 : static_cast<int>(fonts.size() - 1);
}

int TextDefaultSystemFont() {
  static int font = TextSystemFont("");
  return font;
}

const char* TextSystemFontPath(int font) {
  if (font < 0 || font >= static_cast<int>(Fonts().size())) return "";
  // Points into the font list; a later TextSystemFont call that adds a name may invalidate it.
  return Fonts()[font].path.c_str();
}

TextExtent TextMeasureSystem(int font, int px, const char* s, size_t n) {
  TTF_Font* face = Face(font, px);
  if (!face) return {};
  char buf[kMaxText + 1];
  size_t len = CopyRun(buf, s, n);
  // Empty text still has the height of a line, so layouts keep their spacing; a missing face gives
  // 0 x 0.
  if (len == 0) return {0, static_cast<float>(TTF_FontHeight(face))};
  int w = 0, h = 0;
  if (TTF_SizeUTF8(face, buf, &w, &h) != 0) return {};
  return {static_cast<float>(w), static_cast<float>(h)};
}

void TextDrawSystem(int font, int px, const char* s, size_t n, float x, float y, float ax, float ay, float scale,
                    RgbaColor color) {
  if (!s) return;
  // Cut to the same limit as CopyRun, so the hashed, compared and rendered bytes are the same.
  // Stopping at a NUL allows n to be larger than the string.
  n = Utf8CutLength(s, strnlen(s, n), kMaxText);
  const CacheEntry* e = Lookup(font, px, s, n);
  if (!e) return;
  float w = e->w * scale, h = e->h * scale;
  // A 200 x 40 texture at scale 0.5 covers 100 x 20; with ax 0.5 and x 400 it spans 350 to 450.
  float x0 = x - ax * w, y0 = y - ay * h;
  // The bottom corners take v = 1 because the texture's top row is v = 0.
  Renderer::QuadCorners q{{x0, x0 + w, x0 + w, x0}, {y0, y0, y0 + h, y0 + h}, {0, 1, 1, 0}, {1, 1, 0, 0}};
  e->owner->DrawQuad(q, e->texture, color, BlendMode::Straight);
}

TextCacheStats TextCacheGetStats() {
  StringCache& c = Cache();
  return {c.live, kCacheCapacity, c.created};
}

void TextCacheClear() {
  StringCache& c = Cache();
  // Slots are freed one by one so that each texture is deleted; the created count keeps running.
  for (auto& e : c.entries) FreeEntry(e);
  c.index.clear();
  c.live = 0;
}
