/*
 * Builds paths, gradient sources and noise textures on a cairo context. RoundRect and Ellipse only
 * add to the current path, and Gradient and Radial only set the source, so a caller combines them
 * and then fills. ShadeFill, Dabs and SoftShadow paint and use up the path, while Texture paints
 * and keeps it. The randomness comes from hashes of position or index with a seed, so the same
 * input gives the same picture.
 */
#include "tools/art/Paint.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace art {

void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Keeps opposite corners from overlapping: a 12 by 6 box with radius 5 is drawn with radius 3.
  r = std::fmin(r, std::fmin(w, h) / 2);
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

void Gradient(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double alpha) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, alpha);
  cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, alpha);
  cairo_set_source(cr, p);
  // The context holds its own reference to the pattern, so this drops only the local one.
  cairo_pattern_destroy(p);
}

void Radial(cairo_t* cr, double cx, double cy, double r, Rgb c, double a0, double a1) {
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, a0);
  cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, a1);
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
}

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // A zero scale would make the matrix singular and put the context into an error state, hence the
  // floor.
  cairo_scale(cr, std::fmax(rx, 0.01), std::fmax(ry, 0.01));
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  // The path keeps its shape after the restore, and a later stroke gets an even pen width instead
  // of a squashed one.
  cairo_restore(cr);
}

void ShadeFill(cairo_t* cr, Rgb base, double x, double y, double w, double h, double line) {
  cairo_pattern_t* p = cairo_pattern_create_linear(x, y, x + w * 0.6, y + h);
  const Rgb a = Lit(base), c = Shaded(base);
  cairo_pattern_add_color_stop_rgb(p, 0.0, a.r, a.g, a.b);
  cairo_pattern_add_color_stop_rgb(p, 0.45, base.r, base.g, base.b);
  cairo_pattern_add_color_stop_rgb(p, 1.0, c.r, c.g, c.b);
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
  if (line > 0) {
    // The path must survive the fill, since the outline is stroked over it.
    cairo_fill_preserve(cr);
    Set(cr, kInk);
    cairo_set_line_width(cr, line);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
  } else {
    cairo_fill(cr);
  }
}

namespace {
double Lattice(int x, int y, uint32_t seed) {
  return Unit(static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u, seed);
}
// The slope is zero at 0 and 1, which hides creases where cells meet.
double Smooth(double t) { return t * t * (3 - 2 * t); }
}  // namespace

double ValueNoise(double x, double y, uint32_t seed) {
  // floor, unlike a plain cast, also works left of zero: -0.3 lies in cell -1 at fraction 0.7.
  const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
  const double fx = Smooth(x - ix), fy = Smooth(y - iy);
  const double a = Lattice(ix, iy, seed), b = Lattice(ix + 1, iy, seed);
  const double c = Lattice(ix, iy + 1, seed), d = Lattice(ix + 1, iy + 1, seed);
  return (a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy;
}

double Fbm(double x, double y, uint32_t seed) {
  double sum = 0, amp = 0.5, norm = 0;
  for (int o = 0; o < 4; ++o) {
    sum += amp * ValueNoise(x, y, seed + static_cast<uint32_t>(o) * 101u);
    // The weights 0.5, 0.25, 0.125 and 0.0625 add up to 0.9375; dividing by that sum keeps the
    // result in the range of a single octave.
    norm += amp;
    x *= 2.03;
    y *= 2.03;
    amp *= 0.5;
  }
  return sum / norm;
}

void Texture(cairo_t* cr, Rgb c, double cell, double contrast, uint32_t seed) {
  double x0, y0, x1, y1;
  cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
  // All four corners go through the matrix, because under a rotation any of them may be the
  // extreme one.
  double cx[4] = {x0, x1, x0, x1}, cy[4] = {y0, y0, y1, y1};
  double lx = 1e9, ly = 1e9, hx = -1e9, hy = -1e9;
  for (int i = 0; i < 4; ++i) {
    cairo_user_to_device(cr, &cx[i], &cy[i]);
    lx = std::fmin(lx, cx[i]);
    ly = std::fmin(ly, cy[i]);
    hx = std::fmax(hx, cx[i]);
    hy = std::fmax(hy, cy[i]);
  }
  // Whole-pixel offsets make each tile pixel cover exactly one device pixel.
  const double dx = std::floor(lx), dy = std::floor(ly);
  const int w = static_cast<int>(std::ceil(hx - dx)) + 1, h = static_cast<int>(std::ceil(hy - dy)) + 1;
  // An empty or very large area gets the flat colour, which also bounds the memory for the tile.
  // The path is kept here too.
  if (w <= 0 || h <= 0 || w > 4096 || h > 4096) {
    Set(cr, c);
    cairo_fill_preserve(cr);
    return;
  }
  cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  cairo_surface_flush(tile);
  unsigned char* data = cairo_image_surface_get_data(tile);
  const int stride = cairo_image_surface_get_stride(tile);
  for (int y = 0; y < h; ++y) {
    // Rows are stepped by cairo's stride, which may exceed w * 4 bytes.
    uint32_t* row = reinterpret_cast<uint32_t*>(data + y * stride);
    for (int x = 0; x < w; ++x) {
      // One offset serves all three channels, so brightness varies together. With contrast 0.1,
      // noise 0.75 gives +0.05, and a channel of 0.5 becomes 140.
      const double n = (Fbm((dx + x) / cell, (dy + y) / cell, seed) - 0.5) * 2 * contrast;
      auto ch = [&](double v) { return static_cast<uint32_t>(std::clamp((v + n) * 255.0 + 0.5, 0.0, 255.0)); };
      row[x] = (ch(c.r) << 16) | (ch(c.g) << 8) | ch(c.b);
    }
  }
  cairo_surface_mark_dirty(tile);
  // The tile lies in device space: user space goes through the current matrix, then the offset.
  cairo_pattern_t* p = cairo_pattern_create_for_surface(tile);
  cairo_matrix_t ctm, shift, m;
  cairo_get_matrix(cr, &ctm);
  cairo_matrix_init_translate(&shift, -dx, -dy);
  // The multiply applies ctm first, then the shift, so device point (dx, dy) lands on tile pixel
  // (0, 0).
  cairo_matrix_multiply(&m, &ctm, &shift);
  cairo_pattern_set_matrix(p, &m);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  cairo_surface_destroy(tile);
}

void Dabs(cairo_t* cr, double x, double y, double w, double h, int n, double size, Rgb c, double alpha,
          uint32_t seed) {
  for (int i = 0; i < n; ++i) {
    // Each dab uses three hash indices of its own, so raising n adds dabs without moving the
    // earlier ones. Only centres stay inside the box; radii run from 0.5 to 1.5 times size.
    const double px = x + Unit(seed, i * 3) * w, py = y + Unit(seed, i * 3 + 1) * h;
    const double s = size * (0.5 + Unit(seed, i * 3 + 2));
    Ellipse(cr, px, py, s, s * 0.55);
    Radial(cr, px, py, s, c, alpha, 0);
    cairo_fill(cr);
  }
}

void SoftShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // Scaling the matrix squashes the circle and its gradient together, so the shadow fades to
  // nothing all around the rim. rx and ry must be nonzero.
  cairo_scale(cr, rx, ry);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  Radial(cr, 0, 0, 1, kShade, alpha, 0);
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace art
