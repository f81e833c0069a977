#pragma once
// Colours, shapes and textures shared by the looks of the art tool. Light comes from the top left
// (STYLE.md); every helper that shades follows it.
#include <cairo.h>

#include <cstdint>

namespace art {

constexpr double kPi = 3.14159265358979323846;

struct Rgb {
  double r, g, b;
};

inline const Rgb kGold = {0.93, 0.74, 0.27};
inline const Rgb kInk = {0.13, 0.10, 0.09};
inline const Rgb kPaper = {0.95, 0.90, 0.78};
inline const Rgb kSkin = {0.96, 0.80, 0.64};
// Shadows lean to a dark blue-violet rather than black.
inline const Rgb kShade = {0.10, 0.08, 0.20};

inline Rgb Mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
inline Rgb Dark(Rgb c, double t = 0.45) { return Mix(c, {0, 0, 0}, t); }
inline Rgb Light(Rgb c, double t = 0.35) { return Mix(c, {1, 1, 1}, t); }
// The lit and the shaded tone of a surface.
inline Rgb Lit(Rgb c) { return Mix(c, {1.0, 0.97, 0.88}, 0.32); }
inline Rgb Shaded(Rgb c) { return Mix(c, kShade, 0.42); }

inline void Set(cairo_t* cr, Rgb c, double a = 1.0) { cairo_set_source_rgba(cr, c.r, c.g, c.b, a); }

inline uint32_t Hash(uint32_t a, uint32_t b = 0) {
  uint32_t h = 2166136261u ^ (a * 7919u + b * 104729u);
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return h;
}
// A number in [0, 1) from a hash.
inline double Unit(uint32_t a, uint32_t b = 0) { return (Hash(a, b) & 0xffffff) / 16777216.0; }

void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void Gradient(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double alpha = 1);
void Radial(cairo_t* cr, double cx, double cy, double r, Rgb c, double a0, double a1);
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);

// Fills the current path with the three tones of base, lit at the top-left corner of the box
// (x, y, w, h) and shaded at its bottom right, then strokes it with the ink outline (none when
// line <= 0). The path is consumed.
void ShadeFill(cairo_t* cr, Rgb base, double x, double y, double w, double h, double line);

// Smooth value noise in [0, 1] at (x, y) in cells, and four octaves of it.
double ValueNoise(double x, double y, uint32_t seed);
double Fbm(double x, double y, uint32_t seed);

// Paints the current path (kept) with texture: the source colour c varied by noise of the given
// cell size in pixels, ±contrast, in device space so textures line up across tiles.
void Texture(cairo_t* cr, Rgb c, double cell, double contrast, uint32_t seed);

// Brush dabs: n small soft ellipses of colour c scattered over the box, seeded.
void Dabs(cairo_t* cr, double x, double y, double w, double h, int n, double size, Rgb c, double alpha,
          uint32_t seed);

// A soft shadow ellipse, darkest in the middle.
void SoftShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha);

}  // namespace art
