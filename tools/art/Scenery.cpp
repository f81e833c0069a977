/*
 * Paints whole backdrops with cairo: side-on landscapes, a dusk castle, a town plan, a
 * height-field map and a single building. Each public function works as a painter would, laying
 * down sky or ground first and then nearer things on top, so the order of calls decides what hides
 * what. The helpers share no data beyond the constant tables. What they pass on is the state of
 * the cairo context, above all its current path, which one step often builds for the next to fill
 * or clear. Offsets from one seed vary the scatter between features, so a changed offset changes
 * that feature's look.
 */
#include "tools/art/Scenery.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace art {

namespace {

// One palette per terrain. The side view uses the colours as sky, two ranges of hills and the
// ground, while the world map reuses ground, near and far as land colours rising with height.
struct Terrain {
  Rgb skyTop, skyLow, far, near, ground;
};

const Terrain& TerrainOf(int t) {
  static const Terrain list[6] = {
      {{0.38, 0.62, 0.90}, {0.80, 0.87, 0.92}, {0.48, 0.58, 0.72}, {0.36, 0.55, 0.32}, {0.45, 0.62, 0.30}},
      {{0.50, 0.66, 0.86}, {0.90, 0.84, 0.72}, {0.66, 0.58, 0.54}, {0.68, 0.55, 0.34}, {0.74, 0.63, 0.40}},
      {{0.34, 0.54, 0.78}, {0.74, 0.84, 0.86}, {0.32, 0.45, 0.50}, {0.22, 0.40, 0.26}, {0.34, 0.50, 0.32}},
      {{0.52, 0.62, 0.78}, {0.84, 0.86, 0.90}, {0.60, 0.64, 0.74}, {0.70, 0.73, 0.80}, {0.80, 0.81, 0.86}},
      {{0.56, 0.46, 0.52}, {0.92, 0.72, 0.52}, {0.50, 0.38, 0.36}, {0.48, 0.34, 0.24}, {0.56, 0.42, 0.30}},
      {{0.36, 0.62, 0.92}, {0.82, 0.90, 0.94}, {0.44, 0.60, 0.64}, {0.30, 0.56, 0.30}, {0.40, 0.58, 0.26}},
  };
  // The double remainder wraps any index into 0 to 5, since % keeps the sign in C++: -1 gives -1,
  // then 5, the last entry. The table is static, so the returned reference stays valid after the
  // call.
  return list[((t % 6) + 6) % 6];
}

// Paints down to 2 pixels below the horizon, so the ground laid over it later leaves no gap. The
// glow and the clouds are blended on top of the gradient and must come after it.
void Sky(cairo_t* cr, double w, double h, Rgb top, Rgb low, double horizon, uint32_t seed) {
  cairo_rectangle(cr, 0, 0, w, horizon + 2);
  Gradient(cr, 0, horizon, top, low);
  cairo_fill(cr);
  // the light's glow at the top left
  cairo_rectangle(cr, 0, 0, w, horizon);
  Radial(cr, w * 0.12, h * 0.04, w * 0.45, {1.0, 0.95, 0.80}, 0.45, 0);
  cairo_fill(cr);
  // soft clouds, kept below plain white so glows over them still stand out
  const Rgb cloud = Mix(low, {1, 1, 1}, 0.35);
  for (int i = 0; i < 7; ++i) {
    // With Unit between 0 and 1, cloud centres fall between 15% and 60% of the way down to the
    // horizon, which keeps them off both the top edge and the hills. Widths run from 10% to 20% of
    // the picture.
    const double cx = Unit(seed, 40 + i) * w, cy = horizon * (0.15 + 0.45 * Unit(seed, 60 + i));
    const double s = w * (0.05 + 0.05 * Unit(seed, 80 + i));
    Dabs(cr, cx - s, cy - s * 0.25, s * 2, s * 0.5, 9, s * 0.45, cloud, 0.35, seed + 7 * i);
  }
}

// A ridge line across the picture: peaks from noise between top and base.
void Ridge(cairo_t* cr, double w, double base, double top, double rough, uint32_t seed) {
  // Only builds a closed outline and leaves it as the current path. The caller fills or clips it,
  // and must clear it if nothing consumes it, or the next shape would be joined to it.
  cairo_move_to(cr, 0, base);
  const int steps = 48;
  for (int i = 0; i <= steps; ++i) {
    const double x = w * i / steps;
    // rough is the step through the noise between neighbouring points, so a smaller value gives
    // longer, calmer slopes. At 0.18 the 48 steps cover 8.64 noise units, at 0.09 only half that.
    const double n = Fbm(i * rough, 0.5, seed);
    // Noise of 0.25 or less lies flat on the base line and about 0.81 or more is cut off at top.
    // In between it scales: 0.5 gives (0.5 - 0.25) * 1.8 = 0.45 of the full height.
    cairo_line_to(cr, x, base - (base - top) * std::clamp((n - 0.25) * 1.8, 0.0, 1.0));
  }
  cairo_line_to(cr, w, base);
  cairo_close_path(cr);
}

// The point (x, y) is the foot of the trunk and s the scale of the whole tree. The crown is
// centred 1.35 s above the foot and drawn after the trunk, so it hides the trunk's upper end.
void Tree(cairo_t* cr, double x, double y, double s, Rgb leaf, uint32_t seed) {
  SoftShadow(cr, x + s * 0.35, y, s * 0.9, s * 0.25, 0.35);
  cairo_rectangle(cr, x - s * 0.12, y - s * 0.9, s * 0.24, s * 0.9);
  ShadeFill(cr, {0.40, 0.26, 0.16}, x - s * 0.12, y - s * 0.9, s * 0.24, s * 0.9, 1.0);
  const double cy = y - s * 1.35;
  const double lobes[4][3] = {{-0.45, 0.1, 0.55}, {0.45, 0.12, 0.55}, {0, -0.35, 0.65}, {0, 0.15, 0.6}};
  // the outline first, twice as wide, so the fill hides where the lobes overlap
  for (const auto& l : lobes) Ellipse(cr, x + l[0] * s, cy + l[1] * s, l[2] * s, l[2] * s * 0.92);
  Set(cr, kInk);
  cairo_set_line_width(cr, 2.2);
  cairo_stroke(cr);
  // The stroke used up the path, so the same four lobes are built again for the fill. The two
  // loops must stay identical or the outline shows gaps.
  for (const auto& l : lobes) Ellipse(cr, x + l[0] * s, cy + l[1] * s, l[2] * s, l[2] * s * 0.92);
  ShadeFill(cr, leaf, x - s, cy - s, s * 2, s * 1.8, 0);
  Dabs(cr, x - s * 0.8, cy - s * 0.9, s * 0.9, s * 0.7, 5, s * 0.22, Lit(leaf), 0.6, seed);
}

void Pine(cairo_t* cr, double x, double y, double s, Rgb leaf, bool snow) {
  SoftShadow(cr, x + s * 0.3, y, s * 0.7, s * 0.2, 0.35);
  cairo_rectangle(cr, x - s * 0.1, y - s * 0.5, s * 0.2, s * 0.5);
  Set(cr, {0.36, 0.24, 0.16});
  cairo_fill(cr);
  for (int i = 0; i < 3; ++i) {
    const double by = y - s * (0.35 + 0.55 * i), half = s * (0.75 - 0.18 * i);
    cairo_move_to(cr, x - half, by);
    cairo_line_to(cr, x, by - s * 0.95);
    cairo_line_to(cr, x + half, by);
    cairo_close_path(cr);
    ShadeFill(cr, leaf, x - half, by - s, half * 2, s, 1.0);
    if (snow) {
      // The cap stays inside its tier. At 0.5 s above the tier's foot the left edge is about 0.47
      // half from the middle against 0.45 here, and at 0.62 s the right edge is about 0.35 against
      // 0.3.
      cairo_move_to(cr, x - half * 0.45, by - s * 0.5);
      cairo_line_to(cr, x, by - s * 0.95);
      cairo_line_to(cr, x + half * 0.3, by - s * 0.62);
      cairo_close_path(cr);
      Set(cr, {0.88, 0.90, 0.94});
      cairo_fill(cr);
    }
  }
}

void Rock(cairo_t* cr, double x, double y, double s, Rgb c, uint32_t seed) {
  SoftShadow(cr, x + s * 0.3, y, s * 1.1, s * 0.3, 0.35);
  cairo_move_to(cr, x - s, y);
  for (int i = 1; i < 6; ++i) {
    // Angles between pi and 2 pi have a negative sine, which is upwards in cairo's y-down space,
    // so the five points arch over a flat base from x - s to x + s. The seed varies only their
    // distance, and thus the silhouette.
    const double a = kPi + i * kPi / 6;
    const double r = s * (0.7 + 0.4 * Unit(seed, i));
    cairo_line_to(cr, x + std::cos(a) * r, y + std::sin(a) * r * 0.8);
  }
  cairo_line_to(cr, x + s, y);
  cairo_close_path(cr);
  ShadeFill(cr, c, x - s, y - s, s * 2, s, 1.0);
}

void Shrub(cairo_t* cr, double x, double y, double s, Rgb c) {
  for (int i = -2; i <= 2; ++i) {
    cairo_move_to(cr, x, y);
    // The five twigs share one root and shorten outwards: the middle one rises 0.8 s, the next
    // pair 0.68 s and the outer pair 0.56 s.
    cairo_line_to(cr, x + i * s * 0.3, y - s * (0.8 - std::abs(i) * 0.12));
  }
  Set(cr, c);
  cairo_set_line_width(cr, 1.4);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

// A river along a curve: banks, water with a light band and glints.
void River(cairo_t* cr, double x0, double y0, double x1, double y1, double x2, double y2, double x3, double y3,
           double width, uint32_t seed) {
  // cairo_stroke clears the path, so the curve is built again for each of the three passes. They
  // go from wide to narrow, which leaves the bank showing at both sides of the water and the water
  // at both sides of the light band.
  auto path = [&] {
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, x1, y1, x2, y2, x3, y3);
  };
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  path();
  Set(cr, {0.42, 0.36, 0.24}, 0.55);
  cairo_set_line_width(cr, width * 1.35);
  cairo_stroke(cr);
  path();
  Set(cr, {0.22, 0.42, 0.66});
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
  path();
  Set(cr, {0.40, 0.64, 0.86}, 0.9);
  cairo_set_line_width(cr, width * 0.55);
  cairo_stroke(cr);
  // glints along the flow
  for (int i = 0; i < 14; ++i) {
    // One glint falls in each fourteenth of the curve, at a random place within it, so they are
    // uneven but never all bunched. The next two lines are the cubic Bezier formula with the
    // control points of path(), and must follow any change to them.
    const double t = (i + Unit(seed, i)) / 14.0, u = 1 - t;
    const double px = u * u * u * x0 + 3 * u * u * t * x1 + 3 * u * t * t * x2 + t * t * t * x3;
    const double py = u * u * u * y0 + 3 * u * u * t * y1 + 3 * u * t * t * y2 + t * t * t * y3;
    const double off = (Unit(seed, 30 + i) - 0.5) * width * 0.5;
    cairo_move_to(cr, px - width * 0.25 + off, py + off * 0.3);
    cairo_line_to(cr, px + width * 0.25 + off, py + off * 0.3);
  }
  Set(cr, {0.80, 0.90, 0.96}, 0.75);
  // The floor of 1.2 keeps glints visible on a narrow river: at width 10 the scaled value would be
  // only 0.8.
  cairo_set_line_width(cr, std::fmax(1.2, width * 0.08));
  cairo_stroke(cr);
}

// A roof with upturned eaves over (cx - half .. cx + half) at base, ridge at base - rise.
void Roof(cairo_t* cr, double cx, double base, double half, double rise, Rgb c) {
  // The eave tips reach this far beyond half on either side and sit 22% of the rise above base,
  // while the underside stops at 0.9 half. Callers should allow for the overhang of 18% and for
  // end ornaments that rise to 1.28 times rise.
  const double eave = half * 0.18;
  cairo_move_to(cr, cx - half - eave, base - rise * 0.22);
  cairo_curve_to(cr, cx - half * 0.8, base - rise * 0.05, cx - half * 0.55, base - rise * 0.55, cx - half * 0.35,
                 base - rise);
  cairo_line_to(cr, cx + half * 0.35, base - rise);
  cairo_curve_to(cr, cx + half * 0.55, base - rise * 0.55, cx + half * 0.8, base - rise * 0.05, cx + half + eave,
                 base - rise * 0.22);
  cairo_line_to(cr, cx + half * 0.9, base);
  cairo_line_to(cr, cx - half * 0.9, base);
  cairo_close_path(cr);
  ShadeFill(cr, c, cx - half, base - rise, half * 2, rise, 1.2);
  // tile rows
  const int rows = std::max(3, static_cast<int>(half / 5));
  for (int i = 1; i < rows; ++i) {
    const double x = cx - half * 0.85 + half * 1.7 * i / rows;
    cairo_move_to(cr, x, base - 1);
    // Lines lean towards the middle because the ridge is much shorter than the eaves: the
    // outermost possible foot at 0.85 half ends at about 0.36 half, close to the ridge's end at
    // 0.35.
    cairo_line_to(cr, cx + (x - cx) * 0.42, base - rise * 0.96);
  }
  Set(cr, Shaded(c), 0.7);
  cairo_set_line_width(cr, std::fmax(0.7, half * 0.02));
  cairo_stroke(cr);
  // the ridge and its end ornaments
  cairo_rectangle(cr, cx - half * 0.38, base - rise - rise * 0.1, half * 0.76, rise * 0.12);
  Set(cr, Shaded(c));
  cairo_fill(cr);
  cairo_move_to(cr, cx - half * 0.44, base - rise * 1.28);
  cairo_line_to(cr, cx - half * 0.36, base - rise * 0.98);
  cairo_move_to(cr, cx + half * 0.44, base - rise * 1.28);
  cairo_line_to(cr, cx + half * 0.36, base - rise * 0.98);
  Set(cr, kGold);
  cairo_set_line_width(cr, std::fmax(1, half * 0.04));
  cairo_stroke(cr);
}

// brick is the height of a course and half the length of a stone. It must be above zero, because
// both joint loops advance by it.
void StoneWall(cairo_t* cr, double x, double y, double w, double h, double brick, uint32_t seed) {
  cairo_rectangle(cr, x, y, w, h);
  Texture(cr, {0.60, 0.57, 0.52}, 18, 0.08, seed);
  // The texture leaves the rectangle as the current path. It is dropped here so that it isn't
  // stroked along with the joints.
  cairo_new_path(cr);
  const Rgb line = {0.40, 0.37, 0.33};
  for (double by = y + brick; by < y + h; by += brick) {
    cairo_move_to(cr, x, by);
    cairo_line_to(cr, x + w, by);
  }
  int row = 0;
  // Joints stand two bricks apart and odd courses are shifted by one, so no joint continues into
  // the next course. The last course may be cut short: a wall 44 high with brick 8 ends in one of
  // 4, and fmin stops its joints at the foot.
  for (double by = y; by < y + h; by += brick, ++row)
    for (double bx = x + (row % 2) * brick; bx < x + w; bx += brick * 2) {
      cairo_move_to(cr, bx, by);
      cairo_line_to(cr, bx, std::fmin(by + brick, y + h));
    }
  Set(cr, line, 0.6);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  cairo_rectangle(cr, x, y, w, h);
  Gradient(cr, y, y + h, {1, 1, 1}, kShade, 0.12);
  cairo_fill(cr);
}

// Here y is the foot of the merlons, which rise above it by size. Gaps are as wide as merlons, and
// one that wouldn't fit is left out: a width of 35 with size 7 gives merlons at 0, 14 and 28. The
// extra 0.5 forgives rounding at the far end.
void Crenels(cairo_t* cr, double x, double y, double w, double size) {
  for (double bx = x; bx + size <= x + w + 0.5; bx += size * 2) {
    cairo_rectangle(cr, bx, y - size, size, size);
  }
  ShadeFill(cr, {0.62, 0.59, 0.54}, x, y - size, w, size, 1.0);
}

// The pole stands on (x, y) with height h. The flag hangs from its top, reaches h / 2 to the
// right, and has curved edges that suggest wind.
void Banner(cairo_t* cr, double x, double y, double h, Rgb c) {
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, x, y - h);
  Set(cr, {0.30, 0.20, 0.14});
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  cairo_move_to(cr, x, y - h);
  cairo_curve_to(cr, x + h * 0.25, y - h * 1.02, x + h * 0.35, y - h * 0.9, x + h * 0.5, y - h * 0.92);
  cairo_line_to(cr, x + h * 0.45, y - h * 0.62);
  cairo_curve_to(cr, x + h * 0.3, y - h * 0.6, x + h * 0.2, y - h * 0.7, x, y - h * 0.65);
  cairo_close_path(cr);
  ShadeFill(cr, c, x, y - h, h * 0.5, h * 0.4, 1.0);
}

}  // namespace

void DrawLandscape(cairo_t* cr, double w, double h, int terrain, uint32_t seed) {
  const Terrain& t = TerrainOf(terrain);
  // The same wrap as in TerrainOf, so the palette and the choices of snow, pebbles, river and
  // plants below agree for any terrain number. Keep the two in step.
  const int k = ((terrain % 6) + 6) % 6;
  const double horizon = h * 0.42;
  Sky(cr, w, h, t.skyTop, t.skyLow, horizon, seed);
  // far range, fading into the sky; snow on the peaks of cold lands
  Ridge(cr, w, horizon + 4, h * 0.14, 0.18, seed + 1);
  // The ridge outline survives the texture and is used again by the gradient fill below, which
  // finally clears it.
  Texture(cr, Mix(t.far, t.skyLow, 0.35), 26, 0.05, seed + 2);
  Gradient(cr, h * 0.14, horizon, Lit(Mix(t.far, t.skyLow, 0.35)), Mix(t.far, t.skyLow, 0.5), 0.35);
  cairo_fill(cr);
  if (k == 3 || k == 2) {
    cairo_save(cr);
    // The fill above cleared the outline, so it is built again with exactly the same arguments,
    // seed included, to make the snow follow the painted peaks. The clip limits the snow band to
    // the mountains, and the save and restore around it free the later layers from that clip.
    Ridge(cr, w, horizon + 4, h * 0.14, 0.18, seed + 1);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, 0, w, h * 0.25);
    Gradient(cr, h * 0.14, h * 0.25, {0.86, 0.88, 0.92}, {0.86, 0.88, 0.92}, 0.75);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  // near hills
  Ridge(cr, w, horizon + 10, h * 0.28, 0.09, seed + 3);
  Texture(cr, Mix(t.near, t.skyLow, 0.15), 22, 0.07, seed + 4);
  cairo_new_path(cr);
  // the ground, textured, with lighter and darker patches
  cairo_rectangle(cr, 0, horizon, w, h - horizon);
  Texture(cr, t.ground, 70, 0.07, seed + 5);
  cairo_new_path(cr);
  Dabs(cr, 0, horizon, w, h - horizon, 40, w * 0.035, Lit(t.ground), 0.25, seed + 6);
  Dabs(cr, 0, horizon, w, h - horizon, 40, w * 0.03, Shaded(t.ground), 0.2, seed + 7);
  // Blends the field's upper edge towards the colour of the low sky, so the distance looks hazy.
  // The blend ends 8% of the height below the horizon.
  cairo_rectangle(cr, 0, horizon, w, h * 0.08);
  Gradient(cr, horizon, horizon + h * 0.08, Mix(t.ground, t.skyLow, 0.4), t.ground, 0.5);
  cairo_fill(cr);
  // grass strokes (or pebbles on dry land)
  for (int i = 0; i < 140; ++i) {
    const double x = Unit(seed, 200 + i) * w, y = horizon + 8 + Unit(seed, 400 + i) * (h - horizon - 8);
    // Strokes grow from about 2 at the horizon to 5 at the bottom edge for depth. The tallest
    // blade is 1.6 * 5 = 8, which is also the gap left below the horizon above, so no blade pokes
    // into the hills.
    const double s = 2 + 3 * (y - horizon) / (h - horizon);
    if (k == 1 || k == 4 || k == 3) {
      Ellipse(cr, x, y, s * 0.7, s * 0.4);
      Set(cr, Shaded(t.ground), 0.45);
      cairo_fill(cr);
    } else {
      cairo_move_to(cr, x - s * 0.5, y);
      cairo_line_to(cr, x - s * 0.2, y - s * 1.4);
      cairo_move_to(cr, x, y);
      cairo_line_to(cr, x + s * 0.3, y - s * 1.6);
      Set(cr, Shaded(t.ground), 0.5);
      cairo_set_line_width(cr, 1);
      cairo_stroke(cr);
    }
  }
  // a river winding down through the field
  const double rx = w * (0.1 + (seed % 30) / 100.0);
  if (k != 4) River(cr, rx, horizon + 2, w * 0.5, h * 0.6, w * 0.2, h * 0.8, w * 0.6, h + 10, h * 0.05, seed + 9);
  // decorations along the horizon and in the bottom corners, far ones first
  struct Deco {
    double x, y, s;
  };
  std::vector<Deco> decos;
  // Sixteen tiny pieces sit just under the horizon. The six larger ones that follow alternate
  // between the left and right 14% of the width, near the bottom, so the middle of the field stays
  // open.
  for (int i = 0; i < 16; ++i) decos.push_back({Unit(seed, 600 + i) * w, horizon + 2 + Unit(seed, 620 + i) * h * 0.015, h * (0.012 + 0.01 * Unit(seed, 640 + i))});
  for (int i = 0; i < 6; ++i) {
    const double side = i % 2 ? w - Unit(seed, 660 + i) * w * 0.14 : Unit(seed, 660 + i) * w * 0.14;
    decos.push_back({side, h * (0.88 + 0.1 * Unit(seed, 680 + i)), h * (0.035 + 0.02 * Unit(seed, 700 + i))});
  }
  // Sorting by foot position makes nearer pieces cover farther ones. It must come before the
  // drawing loop, whose index also picks the kind and the seed: on grass, sorted pieces 0, 4, 8
  // and so on are pines.
  std::sort(decos.begin(), decos.end(), [](const Deco& a, const Deco& b) { return a.y < b.y; });
  for (size_t i = 0; i < decos.size(); ++i) {
    const Deco& d = decos[i];
    const uint32_t s = seed + 800 + static_cast<uint32_t>(i);
    switch (k) {
      case 1: (i % 3 ? Shrub(cr, d.x, d.y, d.s * 0.6, {0.46, 0.42, 0.22}) : Rock(cr, d.x, d.y, d.s * 0.5, {0.62, 0.54, 0.44}, s)); break;
      case 2: Pine(cr, d.x, d.y, d.s, {0.16, 0.34, 0.22}, false); break;
      case 3: Pine(cr, d.x, d.y, d.s, {0.22, 0.36, 0.32}, true); break;
      case 4: Rock(cr, d.x, d.y, d.s * 0.55, {0.50, 0.40, 0.34}, s); break;
      default:
        if (i % 4 == 0) Pine(cr, d.x, d.y, d.s, {0.20, 0.40, 0.24}, false);
        else Tree(cr, d.x, d.y, d.s * 0.6, Mix(t.near, {0.3, 0.6, 0.2}, 0.3), s);
        break;
    }
  }
  // a faint darkening at the bottom frames the field
  cairo_rectangle(cr, 0, h * 0.8, w, h * 0.2);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, h * 0.8, 0, h);
  cairo_pattern_add_color_stop_rgba(p, 0, kShade.r, kShade.g, kShade.b, 0);
  cairo_pattern_add_color_stop_rgba(p, 1, kShade.r, kShade.g, kShade.b, 0.22);
  cairo_set_source(cr, p);
  // The context holds its own reference to the source, so letting go of ours before the fill is
  // fine and leaves nothing to free later. The other gradients here follow the same pattern.
  cairo_pattern_destroy(p);
  cairo_fill(cr);
}

void DrawTitleScene(cairo_t* cr, double w, double h) {
  const double horizon = h * 0.5;
  // The seed is a constant, so the title picture depends only on the size asked for.
  const uint32_t seed = 4242;
  Sky(cr, w, h, {0.20, 0.22, 0.45}, {0.98, 0.72, 0.46}, horizon, seed);
  // the low sun behind the castle
  cairo_rectangle(cr, 0, 0, w, horizon);
  Radial(cr, w * 0.5, h * 0.34, w * 0.5, {1.0, 0.82, 0.5}, 0.7, 0);
  cairo_fill(cr);
  const Rgb layers[3] = {{0.62, 0.50, 0.60}, {0.46, 0.38, 0.52}, {0.30, 0.28, 0.40}};
  for (int i = 0; i < 3; ++i) {
    // From back to front the ranges reach lower, to 12%, 22% and 32% of the height from the top,
    // with calmer outlines and darker colours, which gives the depth.
    Ridge(cr, w, horizon + 6, h * (0.12 + 0.1 * i), 0.16 - 0.03 * i, seed + 10 + i);
    Texture(cr, layers[i], 24, 0.04, seed + 20 + i);
    cairo_new_path(cr);
  }
  // the ground and a road to the gate
  cairo_rectangle(cr, 0, horizon, w, h - horizon);
  Texture(cr, {0.36, 0.50, 0.28}, 60, 0.08, seed + 30);
  cairo_new_path(cr);
  Dabs(cr, 0, horizon, w, h - horizon, 50, w * 0.03, {0.52, 0.62, 0.30}, 0.25, seed + 31);
  // The road widens from 6% of the width at the horizon to 40% at the bottom edge. Its narrow end
  // spans 0.47 to 0.53 of the width, the same as the gate opening, so move both together.
  cairo_move_to(cr, w * 0.47, horizon);
  cairo_line_to(cr, w * 0.53, horizon);
  cairo_line_to(cr, w * 0.70, h);
  cairo_line_to(cr, w * 0.30, h);
  cairo_close_path(cr);
  Texture(cr, {0.70, 0.60, 0.44}, 30, 0.08, seed + 32);
  cairo_new_path(cr);
  // the castle: outer wall, corner towers, gate tower and a three-tier keep
  const double wl = w * 0.22, wr = w * 0.78, wallTop = h * 0.38, wallBase = h * 0.52;
  for (int i = 0; i < 3; ++i) {  // the keep, top tier last
    // Each tier is narrower and higher than the last: half widths are 0.13, 0.10 and 0.07 of w and
    // feet lie at 0.36, 0.285 and 0.21 of h. A storey's foot falls below the ridge of the roof
    // under it, so drawing upwards hides the join.
    const double half = w * (0.13 - 0.03 * i), base = h * (0.36 - 0.075 * i), storey = h * 0.05;
    StoneWall(cr, w * 0.5 - half * 0.75, base - storey, half * 1.5, storey + 2, 6, seed + 40 + i);
    cairo_rectangle(cr, w * 0.5 - half * 0.75, base - storey, half * 1.5, storey);
    Set(cr, {0.90, 0.84, 0.72});
    cairo_fill(cr);
    for (int c = 0; c < 5; ++c) {
      // Five posts, 3 pixels wide, divide 1.4 half into four equal bays. The 1.5 centres each post
      // on its division.
      cairo_rectangle(cr, w * 0.5 - half * 0.7 + c * half * 1.4 / 4 - 1.5, base - storey, 3, storey);
    }
    Set(cr, {0.62, 0.16, 0.12});
    cairo_fill(cr);
    Roof(cr, w * 0.5, base - storey + 2, half, h * 0.045, {0.24, 0.30, 0.40});
  }
  StoneWall(cr, wl, wallTop, wr - wl, wallBase - wallTop, 7, seed + 50);
  Crenels(cr, wl, wallTop, wr - wl, 7);
  // Towers are 50 wide, so these positions leave each one standing 10 pixels outside its end of
  // the wall. They are drawn after the wall to cover its ends.
  for (double tx : {wl - 10.0, wr - 40.0}) {
    StoneWall(cr, tx, wallTop - 30, 50, wallBase - wallTop + 30, 7, seed + 51);
    Roof(cr, tx + 25, wallTop - 28, 34, 20, {0.24, 0.30, 0.40});
  }
  // the gate
  StoneWall(cr, w * 0.44, wallTop - 18, w * 0.12, wallBase - wallTop + 18, 7, seed + 52);
  cairo_move_to(cr, w * 0.47, wallBase);
  cairo_line_to(cr, w * 0.47, wallBase - h * 0.05);
  // From pi to 2 pi the arc runs over the top from left to right, because y grows downwards. Its
  // radius is half the opening, so it meets both upright sides exactly.
  cairo_arc(cr, w * 0.5, wallBase - h * 0.05, w * 0.03, kPi, 2 * kPi);
  cairo_line_to(cr, w * 0.53, wallBase);
  cairo_close_path(cr);
  Set(cr, {0.16, 0.10, 0.08});
  cairo_fill(cr);
  Roof(cr, w * 0.5, wallTop - 16, w * 0.075, 22, {0.24, 0.30, 0.40});
  // red banners on the wall and the warm evening light over its left face
  for (int i = 0; i < 6; ++i) Banner(cr, wl + 30 + i * (wr - wl - 60) / 5.0, wallTop - 7, 26, {0.80, 0.16, 0.12});
  cairo_rectangle(cr, 0, h * 0.1, w, wallBase - h * 0.1);
  cairo_pattern_t* p = cairo_pattern_create_linear(wl, 0, wr, 0);
  cairo_pattern_add_color_stop_rgba(p, 0, 1.0, 0.8, 0.5, 0.0);
  cairo_pattern_add_color_stop_rgba(p, 1, kShade.r, kShade.g, kShade.b, 0.0);
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
  cairo_fill(cr);
  // mist at the castle's foot
  cairo_rectangle(cr, 0, wallBase - h * 0.04, w, h * 0.1);
  // The mist is thickest halfway, 1% of the height below the castle's foot, and fades to nothing
  // at both ends of its strip, so no edge shows.
  cairo_pattern_t* mist = cairo_pattern_create_linear(0, wallBase - h * 0.04, 0, wallBase + h * 0.06);
  cairo_pattern_add_color_stop_rgba(mist, 0, 1, 0.92, 0.85, 0);
  cairo_pattern_add_color_stop_rgba(mist, 0.5, 1, 0.92, 0.85, 0.4);
  cairo_pattern_add_color_stop_rgba(mist, 1, 1, 0.92, 0.85, 0);
  cairo_set_source(cr, mist);
  cairo_pattern_destroy(mist);
  cairo_fill(cr);
  // trees framing the field
  for (int i = 0; i < 10; ++i) {
    const bool left = i % 2 == 0;
    const double x = left ? Unit(seed, 70 + i) * w * 0.2 : w - Unit(seed, 70 + i) * w * 0.2;
    // the right-hand trees stay above the version line in the bottom corner
    const double y = horizon + 20 + Unit(seed, 90 + i) * (h - horizon - 20) * (left ? 1.0 : 0.6);
    // Size follows depth, from a little over 10 near the horizon to 36 at the bottom edge. Halfway
    // down it is 10 + 13 = 23.
    const double s = 10 + 26 * (y - horizon) / (h - horizon);
    if (i % 3 == 0) Pine(cr, x, y, s * 1.3, {0.16, 0.32, 0.22}, false);
    else Tree(cr, x, y, s, {0.24, 0.44, 0.22}, seed + 100 + i);
  }
}

namespace {

// The buildings' places in the town (their frames in sheets/lobby.txt), kept clear of trees.
struct Box {
  double x, y, w, h;
  // Tests the box grown by pad on all four sides. A point exactly on the grown edge counts as
  // outside.
  bool Has(double px, double py, double pad) const {
    return px > x - pad && px < x + w + pad && py > y - pad && py < y + h + pad;
  }
};
// Positions are fixed pixels in the same space as the streets and don't scale with the w and h of
// DrawTownGround. The list draws nothing; it only keeps trees away, so it must change when a
// building moves.
const Box kBuildings[] = {{560, 66, 150, 130}, {60, 250, 160, 120}, {215, 60, 150, 120}, {430, 270, 150, 110},
                          {385, 110, 160, 120}, {610, 300, 150, 110}, {24, 128, 160, 120}, {230, 300, 140, 100}};

// Square slabs of 11 pixels, with every second row shifted by half a slab. The last row is cut off
// at the lower edge if the height isn't a multiple of 11, as with the 34-pixel street.
void Paving(cairo_t* cr, double x, double y, double w, double h, uint32_t seed) {
  cairo_rectangle(cr, x, y, w, h);
  Texture(cr, {0.76, 0.70, 0.58}, 14, 0.08, seed);
  cairo_new_path(cr);
  const double s = 11;
  int row = 0;
  for (double py = y; py < y + h; py += s, ++row) {
    cairo_move_to(cr, x, py);
    cairo_line_to(cr, x + w, py);
    for (double px = x + (row % 2) * s * 0.5; px < x + w; px += s) {
      cairo_move_to(cr, px, py);
      cairo_line_to(cr, px, std::fmin(py + s, y + h));
    }
  }
  Set(cr, {0.52, 0.47, 0.38}, 0.5);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
}

// The point (x, y) is the counter's lower left corner. Counter, goods and awning are stacked
// upwards from it, with the awning reaching 4 pixels past the counter on both sides.
void Stall(cairo_t* cr, double x, double y, Rgb awning, uint32_t seed) {
  SoftShadow(cr, x + 20, y + 2, 24, 5, 0.35);
  cairo_rectangle(cr, x, y - 14, 36, 14);
  ShadeFill(cr, {0.58, 0.40, 0.24}, x, y - 14, 36, 14, 1.0);
  for (int i = 0; i < 4; ++i) {  // goods on the counter
    Ellipse(cr, x + 6 + i * 8, y - 15, 3.2, 2.6);
    ShadeFill(cr, i % 2 ? Rgb{0.90, 0.55, 0.20} : Rgb{0.60, 0.75, 0.30}, x + 3 + i * 8, y - 18, 6, 5, 0.8);
  }
  cairo_move_to(cr, x - 4, y - 22);
  cairo_line_to(cr, x + 40, y - 22);
  cairo_line_to(cr, x + 34, y - 32);
  cairo_line_to(cr, x + 2, y - 32);
  cairo_close_path(cr);
  ShadeFill(cr, awning, x - 4, y - 32, 44, 10, 1.0);
  for (int i = 0; i < 4; ++i) {
    cairo_move_to(cr, x + 1 + i * 10, y - 22);
    // Stripes are 10 apart at the lower edge and 8 at the upper one, so they close in with the
    // narrowing awning.
    cairo_line_to(cr, x + 5 + i * 8, y - 32);
  }
  Set(cr, {0.96, 0.92, 0.82}, 0.8);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  (void)seed;
}

}  // namespace

void DrawTownGround(cairo_t* cr, double w, double h) {
  const uint32_t seed = 777;
  cairo_rectangle(cr, 0, 0, w, h);
  Texture(cr, {0.48, 0.62, 0.34}, 60, 0.08, seed);
  cairo_new_path(cr);
  Dabs(cr, 0, 40, w, h - 40, 70, 26, {0.62, 0.70, 0.38}, 0.22, seed + 1);
  Dabs(cr, 0, 40, w, h - 40, 50, 22, {0.34, 0.48, 0.26}, 0.2, seed + 2);
  // the north wall with its gate over the main street
  StoneWall(cr, 0, 0, w, 44, 8, seed + 3);
  Crenels(cr, 0, 50, w, 7);
  cairo_rectangle(cr, 0, 44, w, 6);
  Set(cr, {0.45, 0.42, 0.38});
  cairo_fill(cr);
  cairo_rectangle(cr, 0, 50, w, 10);
  cairo_pattern_t* sh = cairo_pattern_create_linear(0, 50, 0, 62);
  cairo_pattern_add_color_stop_rgba(sh, 0, kShade.r, kShade.g, kShade.b, 0.35);
  cairo_pattern_add_color_stop_rgba(sh, 1, kShade.r, kShade.g, kShade.b, 0);
  cairo_set_source(cr, sh);
  cairo_pattern_destroy(sh);
  cairo_fill(cr);
  // the streets: east-west and north-south, paved, with a small square where they cross
  Paving(cr, 0, 233, w, 34, seed + 4);
  Paving(cr, 383, 50, 34, h - 50, seed + 5);
  // The round square is painted after both streets, so it covers the patch where their paving
  // patterns overlap.
  cairo_arc(cr, 400, 250, 40, 0, 2 * kPi);
  Texture(cr, {0.80, 0.74, 0.62}, 12, 0.07, seed + 6);
  cairo_new_path(cr);
  // Kerb lines break off just outside the square. A kerb runs 17 from the centre line, where the
  // circle of radius 40 is about 36 wide on each side, so stopping 40 away here and 38 in the next
  // loop leaves the paving open.
  for (double edge : {233.0, 267.0}) {
    cairo_move_to(cr, 0, edge);
    cairo_line_to(cr, 360, edge);
    cairo_move_to(cr, 440, edge);
    cairo_line_to(cr, w, edge);
  }
  for (double edge : {383.0, 417.0}) {
    cairo_move_to(cr, edge, 50);
    cairo_line_to(cr, edge, 212);
    cairo_move_to(cr, edge, 288);
    cairo_line_to(cr, edge, h);
  }
  Set(cr, {0.40, 0.36, 0.28}, 0.6);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // the well in the square
  SoftShadow(cr, 404, 256, 16, 6, 0.4);
  Ellipse(cr, 400, 250, 12, 8);
  ShadeFill(cr, {0.62, 0.60, 0.56}, 388, 242, 24, 16, 1.2);
  Ellipse(cr, 400, 249, 7, 4.5);
  Set(cr, {0.16, 0.26, 0.40});
  cairo_fill(cr);
  // market stalls along the street
  const Rgb awnings[] = {{0.80, 0.20, 0.16}, {0.20, 0.50, 0.70}, {0.90, 0.62, 0.20}, {0.36, 0.60, 0.30}};
  const double stalls[][2] = {{196, 228}, {250, 228}, {304, 228}, {566, 228}, {620, 228}, {676, 228}};
  // Six stalls share four awning colours by wrapping, so the fifth and sixth repeat the first two.
  for (size_t i = 0; i < sizeof stalls / sizeof stalls[0]; ++i)
    Stall(cr, stalls[i][0], stalls[i][1], awnings[i % 4], seed + 10 + static_cast<uint32_t>(i));
  // the river along the south edge with a bridge for the main street
  River(cr, -20, 446, 250, 410, 550, 486, w + 20, 436, 34, seed + 20);
  // Drawn after the river so that it carries the street across. At 44 wide it overlaps the 34-wide
  // street by 5 on each side.
  cairo_rectangle(cr, 378, 420, 44, 40);
  ShadeFill(cr, {0.62, 0.44, 0.28}, 378, 420, 44, 40, 1.2);
  for (int i = 1; i < 6; ++i) {
    cairo_move_to(cr, 378, 420 + i * 6.6);
    cairo_line_to(cr, 422, 420 + i * 6.6);
  }
  Set(cr, {0.40, 0.28, 0.18}, 0.7);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  // trees wherever the buildings, streets and water leave room, back to front
  struct Spot {
    double x, y, s;
  };
  std::vector<Spot> spots;
  // Places trees by trial: a random point is kept only if it passes every test below. The loop
  // ends at 34 trees or after 400 tries, so a crowded plan gets fewer trees instead of hanging.
  for (int i = 0; i < 400 && spots.size() < 34; ++i) {
    const double x = 8 + Unit(seed, 1000 + i) * (w - 16), y = 72 + Unit(seed, 2000 + i) * 330;
    // The three bans cover the east-west street, the north-south street and the wider zone of
    // stalls and square, each with a margin. The main street, for example, spans 383 to 417 and is
    // barred from 368 to 432.
    bool clear = !(y > 218 && y < 292) && !(x > 368 && x < 432) && !(y > 190 && y < 300 && x > 180 && x < 730);
    for (const Box& b : kBuildings) clear = clear && !b.Has(x, y, 14);
    // A new tree must stand more than 26 pixels from each one already accepted, which makes
    // earlier picks win over later ones.
    for (const Spot& s : spots) clear = clear && std::hypot(s.x - x, s.y - y) > 26;
    if (clear) spots.push_back({x, y, 9 + 5 * Unit(seed, 3000 + i)});
  }
  // Trees lower in the picture must be drawn last to cover those behind them. Sorting comes after
  // the trials are finished, since the order doesn't matter to the distance test.
  std::sort(spots.begin(), spots.end(), [](const Spot& a, const Spot& b) { return a.y < b.y; });
  for (size_t i = 0; i < spots.size(); ++i) {
    if (i % 5 == 0) Pine(cr, spots[i].x, spots[i].y, spots[i].s * 1.4, {0.18, 0.38, 0.24}, false);
    else Tree(cr, spots[i].x, spots[i].y, spots[i].s, {0.28, 0.50, 0.22}, seed + 4000 + static_cast<uint32_t>(i));
  }
}

// The seed comes from world alone, so all levels of one world share the same coast, hills and
// forests. The level changes only the tint of the terrain pixels.
void DrawWorldMap(cairo_t* cr, double w, double h, int world, int level) {
  const uint32_t seed = 9000 + static_cast<uint32_t>(world) * 31u;
  const Terrain& t = TerrainOf(world);
  const int iw = static_cast<int>(w), ih = static_cast<int>(h);
  // The grid has one more column and row than the image, because the slope at a pixel reads its
  // right and lower neighbours. Without them the last column and row would read wrong cells or run
  // past the end.
  std::vector<double> height(static_cast<size_t>((iw + 1) * (ih + 1)));
  for (int y = 0; y <= ih; ++y)
    for (int x = 0; x <= iw; ++x) height[static_cast<size_t>(y * (iw + 1) + x)] = Fbm(x / 150.0, y / 150.0, seed);
  cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_RGB24, iw, ih);
  // Cairo requires a flush before its pixels are touched directly and a mark_dirty after writing,
  // or it may work from stale content.
  cairo_surface_flush(img);
  unsigned char* data = cairo_image_surface_get_data(img);
  // The stride is in bytes and may be larger than 4 * iw, so rows are found through it and not by
  // counting pixels.
  const int stride = cairo_image_surface_get_stride(img);
  const Rgb deep = {0.16, 0.32, 0.52}, shallow = {0.34, 0.56, 0.74}, sand = {0.86, 0.78, 0.58};
  const Rgb high = Mix(t.far, {0.55, 0.50, 0.46}, 0.5), peak = world % 6 == 3 ? Rgb{0.92, 0.93, 0.96} : Rgb{0.78, 0.74, 0.70};
  // harder levels are seen at a later hour
  const Rgb tint = level >= 3 ? Rgb{0.85, 0.72, 0.70} : level == 2 ? Rgb{0.96, 0.90, 0.84} : Rgb{1, 1, 1};
  for (int y = 0; y < ih; ++y) {
    uint32_t* row = reinterpret_cast<uint32_t*>(data + y * stride);
    for (int x = 0; x < iw; ++x) {
      const double v = height[static_cast<size_t>(y * (iw + 1) + x)];
      const double gx = height[static_cast<size_t>(y * (iw + 1) + x + 1)] - v;
      const double gy = height[static_cast<size_t>((y + 1) * (iw + 1) + x)] - v;
      Rgb c;
      // Heights below 0.40 are water, then come a thin beach, lowland, hills and peaks. Each land
      // band above the beach starts with the colour the last one ended on, so no steps show. A
      // height of 0.505 is (0.505 - 0.43) / 0.15 = halfway from ground to near.
      if (v < 0.40) c = Mix(deep, shallow, std::clamp((v - 0.3) / 0.1, 0.0, 1.0));
      else if (v < 0.43) c = sand;
      else if (v < 0.58) c = Mix(t.ground, t.near, (v - 0.43) / 0.15);
      else if (v < 0.68) c = Mix(t.near, high, (v - 0.58) / 0.1);
      else c = Mix(high, peak, std::clamp((v - 0.68) / 0.08, 0.0, 1.0));
      // light from the top left: slopes facing it are brighter
      const double shade = v < 0.40 ? 1.0 : std::clamp(1.0 - (gx + gy) * 90.0, 0.65, 1.3);
      // The clamp keeps each channel within its 8 bits. Shade can reach 1.3, so a channel of 0.92
      // would become about 305 and spill into the neighbouring colour when packed as 0xRRGGBB
      // below.
      auto ch = [&](double a, double k) { return static_cast<uint32_t>(std::clamp(a * shade * k * 255.0, 0.0, 255.0)); };
      row[x] = (ch(c.r, tint.r) << 16) | (ch(c.g, tint.g) << 8) | ch(c.b, tint.b);
    }
  }
  cairo_surface_mark_dirty(img);
  cairo_set_source_surface(cr, img, 0, 0);
  cairo_paint(cr);
  cairo_surface_destroy(img);
  // forests as clusters of small crowns on the middle heights
  for (int i = 0; i < 260; ++i) {
    const double x = Unit(seed, 5000 + i) * w, y = Unit(seed, 6000 + i) * h;
    const double v = height[static_cast<size_t>(static_cast<int>(y) * (iw + 1) + static_cast<int>(x))];
    // Crowns grow only between the shore and the high ground, and the second, coarse noise drops
    // whole areas about 60 pixels across, which turns an even scatter into clumps. Rejected points
    // aren't replaced, so 260 is an upper limit.
    if (v < 0.47 || v > 0.62 || ValueNoise(x / 60.0, y / 60.0, seed + 3) < 0.5) continue;
    Ellipse(cr, x + 1.5, y + 1.5, 4, 3);
    Set(cr, kShade, 0.3);
    cairo_fill(cr);
    Ellipse(cr, x, y, 4, 3.4);
    ShadeFill(cr, Dark(t.near, 0.25), x - 4, y - 3.4, 8, 6.8, 0.6);
  }
  // a worn parchment edge
  cairo_rectangle(cr, 0, 0, w, h);
  // Clear inside a radius of 0.45 h and darkest from 0.62 w outwards, since gradients in cairo
  // extend their end colours by default. On an 800 by 500 map these radii are 225 and 496, and a
  // corner lies about 472 from the centre.
  cairo_pattern_t* v = cairo_pattern_create_radial(w / 2, h / 2, h * 0.45, w / 2, h / 2, w * 0.62);
  cairo_pattern_add_color_stop_rgba(v, 0, 0.3, 0.2, 0.1, 0);
  cairo_pattern_add_color_stop_rgba(v, 1, 0.3, 0.2, 0.1, 0.45);
  cairo_set_source(cr, v);
  cairo_pattern_destroy(v);
  cairo_fill(cr);
  RoundRect(cr, 4, 4, w - 8, h - 8, 6);
  Set(cr, kGold, 0.8);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

// Built from the ground up in fractions of w and h, so it scales to any frame, though line widths
// stay fixed. The roof comes last because it must cover the top edge of the walls and columns.
void DrawBuilding(cairo_t* cr, double w, double h, Rgb roof, uint32_t seed) {
  const double wallTop = h * 0.45, base = h * 0.86;
  SoftShadow(cr, w * 0.56, base + h * 0.05, w * 0.46, h * 0.08, 0.45);
  // stone base
  cairo_rectangle(cr, w * 0.08, base, w * 0.84, h * 0.09);
  Texture(cr, {0.62, 0.60, 0.56}, 8, 0.1, seed);
  // The textured rectangle is still the current path here, so the stroke outlines exactly the
  // stone just painted and then clears it.
  Set(cr, kInk);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  // plaster walls with red columns, lattice windows and a door
  cairo_rectangle(cr, w * 0.13, wallTop, w * 0.74, base - wallTop);
  Texture(cr, {0.92, 0.86, 0.72}, 10, 0.05, seed + 1);
  Set(cr, kInk);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  for (int i = 0; i < 4; ++i) {
    // Four columns stand 0.225 w apart. The last starts at 0.825 w and ends at 0.87 w, flush with
    // the right edge of the wall.
    const double x = w * (0.15 + 0.225 * i);
    cairo_rectangle(cr, x, wallTop, w * 0.045, base - wallTop);
    ShadeFill(cr, {0.66, 0.16, 0.12}, x, wallTop, w * 0.045, base - wallTop, 0.8);
  }
  for (int i = 0; i < 2; ++i) {
    const double x = w * (0.24 + 0.39 * i), y = wallTop + (base - wallTop) * 0.15;
    const double ww = w * 0.13, wh = (base - wallTop) * 0.32;
    cairo_rectangle(cr, x, y, ww, wh);
    Set(cr, {0.26, 0.18, 0.14});
    cairo_fill(cr);
    for (int k = 1; k < 4; ++k) {
      cairo_move_to(cr, x + ww * k / 4, y);
      cairo_line_to(cr, x + ww * k / 4, y + wh);
    }
    cairo_move_to(cr, x, y + wh / 2);
    cairo_line_to(cr, x + ww, y + wh / 2);
    Set(cr, {0.72, 0.50, 0.28});
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
  // The door takes the lower 55% of the wall and stands on the stone base. Its span of 0.43 to
  // 0.57 w fits between the two middle columns.
  cairo_rectangle(cr, w * 0.43, base - (base - wallTop) * 0.55, w * 0.14, (base - wallTop) * 0.55);
  ShadeFill(cr, {0.42, 0.24, 0.14}, w * 0.43, base - (base - wallTop) * 0.55, w * 0.14, (base - wallTop) * 0.55, 1.0);
  // the roof's shadow on the wall, then the roof
  cairo_rectangle(cr, w * 0.13, wallTop, w * 0.74, h * 0.06);
  Set(cr, kShade, 0.3);
  cairo_fill(cr);
  // Starting 4 pixels below the wall's top hides the seam, and the rise puts the ridge at 6% of
  // the height plus those 4 pixels.
  Roof(cr, w / 2, wallTop + 4, w * 0.44, wallTop - h * 0.06, roof);
}

}  // namespace art
