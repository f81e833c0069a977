#pragma once
// Text drawing for the module's labels: system fonts by family name through SDL2_ttf, and bitmap
// fonts read from BMFont text files with PNG pages. Positions are in design space (y up); a label is
// placed by an anchor point given as fractions (ax, ay) of its size, (0, 0) = bottom-left.
//
// Rendered system-font strings are kept in a bounded cache keyed by font, pixel size and text; the
// colour is applied when the cached texture is drawn, so a label drawn every frame in any colour
// costs no new texture. Without a current renderer measuring works and drawing does nothing.
#include <cstddef>

#include "platform/Renderer.h"

struct TextExtent {
  float w = 0, h = 0;
};

// Resolves a family name (UTF-8 or CP949 bytes) or a font file path to a TTF on this machine; a
// name that does not resolve gets the default Korean font. Returns -1 only when no font exists.
int TextSystemFont(const char* family);
// The Korean font used for unknown names and for glyphs a bitmap font lacks.
int TextDefaultSystemFont();
// The file a handle resolved to ("" for a bad handle).
const char* TextSystemFontPath(int font);
TextExtent TextMeasureSystem(int font, int px, const char* s, size_t n);
void TextDrawSystem(int font, int px, const char* s, size_t n, float x, float y, float ax, float ay, float scale,
                    RgbaColor color);

// Loads (once) a bitmap font by asset path. Returns -1 when the file is missing or unreadable; such
// a font is then drawn with the default system font at the same design size.
int TextBitmapFont(const char* fntPath);
// Size of the text at the font's design size (unscaled).
TextExtent TextMeasureBitmap(int font, const char* s, size_t n);
void TextDrawBitmap(int font, const char* s, size_t n, float x, float y, float ax, float ay, float scale,
                    RgbaColor color);
// The pixel size a bitmap font is designed for (32 when the font is missing).
constexpr int kBitmapFontDesignSize = 32;

struct TextCacheStats {
  int entries = 0;
  int capacity = 0;
  int texturesCreated = 0;  // since start
};
TextCacheStats TextCacheGetStats();
// Frees every cached string texture (for example before the renderer goes away).
void TextCacheClear();
