/*
 * Paints one picture frame, chosen by the look name in a DrawInfo, onto a cairo context. DrawFrame
 * is the way in: it moves the origin to the frame's corner, clips to the frame's size and hands
 * over to a painter, which then works in local pixels. People, portraits and large scenes are
 * passed on to the figure, portrait and scenery code, with poses and looks prepared here.
 * Variation comes from hashes of the DrawInfo numbers, not from a random source. DefaultSize and
 * DefaultHot are keyed by the same look names, so a new look may need an entry in all three.
 */
#include "tools/art/Draw.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>

#include "tools/art/Figure.h"
#include "tools/art/Paint.h"
#include "tools/art/Portrait.h"
#include "tools/art/Scenery.h"

using namespace art;

namespace {

const char* kFont = "NanumGothic";

// A name outside the palette gives the fallback, so callers can pass a colour field on unchecked.
// For names in the table, as in Named("red", kGold), the second argument has no effect.
Rgb Named(const std::string& name, Rgb fallback) {
  static const std::map<std::string, Rgb> palette = {
      {"gold", {0.93, 0.74, 0.27}},  {"red", {0.74, 0.18, 0.15}},   {"blue", {0.20, 0.40, 0.78}},
      {"green", {0.24, 0.62, 0.30}}, {"purple", {0.52, 0.30, 0.68}}, {"grey", {0.55, 0.56, 0.58}},
      {"brown", {0.45, 0.28, 0.15}}, {"teal", {0.14, 0.58, 0.58}},  {"white", {0.96, 0.95, 0.90}},
      {"dark", {0.13, 0.10, 0.09}},  {"orange", {0.90, 0.50, 0.14}}, {"sky", {0.45, 0.70, 0.92}},
  };
  auto it = palette.find(name);
  return it == palette.end() ? fallback : it->second;
}

// Faction (or item kind) colours: 0 blue, 1 green, 2 red, 3 purple.
Rgb GroupColour(int group) {
  static const Rgb colours[] = {{0.22, 0.40, 0.80}, {0.22, 0.60, 0.28}, {0.78, 0.20, 0.16}, {0.52, 0.30, 0.68}};
  // Adding 4 before the second remainder keeps negative groups in range: -1 becomes 3, purple.
  return colours[((group % 4) + 4) % 4];
}





// Centred text, shrunk until it fits maxW; an outline keeps it readable on any background.
void Text(cairo_t* cr, const std::string& text, double cx, double cy, double maxW, double size, Rgb fill,
          double outline = 0, Rgb edge = kInk, bool left = false) {
  // Lets painters pass a label along without testing it first.
  if (text.empty()) return;
  cairo_select_font_face(cr, kFont, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_text_extents_t ext;
  // Shrinks by a tenth per round until the text fits, for example 22, 19.8, 17.8. It gives up at
  // size 6 or below, so a very long text can still be wider than maxW.
  for (;;) {
    cairo_set_font_size(cr, size);
    cairo_text_extents(cr, text.c_str(), &ext);
    if (ext.x_advance <= maxW || size <= 6) break;
    size *= 0.9;
  }
  double x = left ? cx : cx - ext.x_advance / 2;
  // cairo places text by its baseline; about a third of the size below cy makes the letters look
  // vertically centred.
  double y = cy + size * 0.36;
  // The text outlines join the context's current path, so a caller must have used up its own path
  // first, or that shape would be stroked and filled along with the letters.
  cairo_move_to(cr, x, y);
  cairo_text_path(cr, text.c_str());
  if (outline > 0) {
    Set(cr, edge);
    cairo_set_line_width(cr, outline);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The outline is drawn first and the fill covers its inner half, so about half of the given
    // width stays visible around the letters.
    cairo_stroke_preserve(cr);
  }
  Set(cr, fill);
  cairo_fill(cr);
}



// Leaves a closed path for the caller to paint. Ten corners, 36 degrees apart and starting at the
// top, alternate between r and r * inner.
void Star(cairo_t* cr, double cx, double cy, double r, double inner) {
  for (int i = 0; i < 10; ++i) {
    double a = -kPi / 2 + i * kPi / 5;
    double rr = i % 2 ? r * inner : r;
    if (i == 0) cairo_move_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    else cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
  }
  cairo_close_path(cr);
}

// Half the height, held between 9 and 22: a 40 pixel button gets 20. Text still shrinks it when
// the label is too wide.
double FontFor(double w, double h) { return std::fmax(9, std::fmin(h * 0.5, 22)); }

// ---- UI pieces --------------------------------------------------------------------------------

void Button(cairo_t* cr, const DrawInfo& d, Rgb base, bool pressed) {
  // raised: a soft drop shadow to the bottom right, a gloss band and a bevel; pressed: sunk, darker,
  // shadowed along its top and the label one pixel down-right
  double w = d.w, h = d.h, r = std::fmin(10, h / 3);
  // The shadow's offset, 2.4 for a height of 40 and at most 2.5. The face is made smaller by the
  // same amount, so face and shadow together stay inside the frame.
  const double s = pressed ? 0 : std::fmin(2.5, h * 0.06);
  if (s > 0) {
    RoundRect(cr, 1.5 + s, 1.5 + s, w - 3 - s, h - 3 - s, r);
    Set(cr, kShade, 0.45);
    cairo_fill(cr);
  }
  const double bw = w - 3 - s, bh = h - 3 - s;
  RoundRect(cr, 1.5, 1.5, bw, bh, r);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 1.5, 0, 1.5 + bh);
  const Rgb top = pressed ? Dark(base, 0.35) : Lit(base), mid = pressed ? Dark(base, 0.45) : base,
            low = pressed ? Dark(base, 0.6) : Shaded(base);
  cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(p, 0.5, mid.r, mid.g, mid.b);
  cairo_pattern_add_color_stop_rgb(p, 1, low.r, low.g, low.b);
  cairo_set_source(cr, p);
  // The context holds its own reference to the pattern, so it can be released as soon as it is
  // set; the same order is used throughout.
  cairo_pattern_destroy(p);
  // Keeps the path so that the rim follows exactly the same outline.
  cairo_fill_preserve(cr);
  Set(cr, pressed ? Dark(kGold, 0.35) : kGold);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  // Very flat buttons skip gloss and bevel, whose fixed insets would leave next to nothing to draw
  // in.
  if (h > 14) {
    if (pressed) {
      RoundRect(cr, 3.5, 3.5, bw - 4, bh * 0.3, r / 2);
      Gradient(cr, 3.5, 3.5 + bh * 0.3, kShade, kShade, 0.35);
      cairo_fill(cr);
    } else {
      RoundRect(cr, 5, 4, bw - 7, bh * 0.36, r / 2);
      Gradient(cr, 4, 4 + bh * 0.36, {1, 1, 1}, {1, 1, 1}, 0.22);
      cairo_fill(cr);
      // bevel: a light inner edge at the top left, a dark one at the bottom right
      RoundRect(cr, 3.5, 3.5, bw - 4, bh - 4, std::fmax(1, r - 2));
      // The gradient axis runs steeply from top left to bottom right and is clear in the middle,
      // so a single stroke gives a light edge on one side and a dark one on the other.
      cairo_pattern_t* bev = cairo_pattern_create_linear(0, 0, bw * 0.3, bh);
      cairo_pattern_add_color_stop_rgba(bev, 0, 1, 1, 1, 0.45);
      cairo_pattern_add_color_stop_rgba(bev, 0.5, 1, 1, 1, 0);
      cairo_pattern_add_color_stop_rgba(bev, 1, 0, 0, 0, 0.4);
      cairo_set_source(cr, bev);
      cairo_pattern_destroy(bev);
      cairo_set_line_width(cr, 1.2);
      cairo_stroke(cr);
    }
  }
  // Moves the label by one pixel with the sunken face.
  const double off = pressed ? 1 : 0;
  Text(cr, d.label, 1.5 + bw / 2 + off, 1.5 + bh / 2 + off, bw - 10, FontFor(w, h), pressed ? Rgb{0.86, 0.84, 0.80} : Rgb{1, 1, 1},
       std::fmax(2.5, FontFor(w, h) * 0.16));
}

void Panel(cairo_t* cr, const DrawInfo& d, Rgb base) {
  // lacquered wood: a textured body, a bevel, a gold rim with an inner line and corner studs
  double w = d.w, h = d.h;
  RoundRect(cr, 2, 2, w - 4, h - 4, 14);
  // The grain is seeded with the size, so two panels of equal size get the same texture.
  Texture(cr, Dark(base, 0.25), 18, 0.035, Hash(d.w, d.h));
  // Whatever path is left over from the texture is dropped and the outline built anew for the
  // shading and the rim.
  cairo_new_path(cr);
  RoundRect(cr, 2, 2, w - 4, h - 4, 14);
  // lit at the top left, shaded towards the bottom right in the body's own hue
  const Rgb deep = Dark(base, 0.6);
  cairo_pattern_t* shade = cairo_pattern_create_linear(0, 0, w * 0.35, h);
  cairo_pattern_add_color_stop_rgba(shade, 0, 1, 0.95, 0.85, 0.14);
  cairo_pattern_add_color_stop_rgba(shade, 0.5, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(shade, 1, deep.r, deep.g, deep.b, 0.3);
  cairo_set_source(cr, shade);
  cairo_pattern_destroy(shade);
  cairo_fill_preserve(cr);
  Set(cr, Dark(kGold, 0.3));
  cairo_set_line_width(cr, 5);
  // The same outline is stroked twice: 5 wide in dark gold, then 2.5 wide in bright gold, which
  // leaves a dark line of 1.25 on both sides of the rim.
  cairo_stroke_preserve(cr);
  Set(cr, kGold);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  RoundRect(cr, 5, 5, w - 10, h - 10, 11);
  cairo_pattern_t* bev = cairo_pattern_create_linear(0, 0, w * 0.3, h);
  cairo_pattern_add_color_stop_rgba(bev, 0, 1, 1, 1, 0.35);
  cairo_pattern_add_color_stop_rgba(bev, 0.5, 1, 1, 1, 0);
  cairo_pattern_add_color_stop_rgba(bev, 1, 0, 0, 0, 0.45);
  cairo_set_source(cr, bev);
  cairo_pattern_destroy(bev);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  RoundRect(cr, 10, 10, w - 20, h - 20, 8);
  Set(cr, Light(kGold, 0.2), 0.5);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  // On smaller panels the corner studs would crowd together, so they are left out.
  if (w >= 60 && h >= 40) {
    const double studs[4][2] = {{10, 10}, {w - 10, 10}, {10, h - 10}, {w - 10, h - 10}};
    for (const auto& st : studs) {
      cairo_move_to(cr, st[0], st[1] - 4);
      cairo_line_to(cr, st[0] + 4, st[1]);
      cairo_line_to(cr, st[0], st[1] + 4);
      cairo_line_to(cr, st[0] - 4, st[1]);
      cairo_close_path(cr);
      ShadeFill(cr, kGold, st[0] - 4, st[1] - 4, 8, 8, 0.8);
    }
  }
  // A panel at least 60 high shows its label on a gold plate at the top, half the panel wide but
  // at most 220: 160 for a width of 320. Lower panels get the label across the middle.
  if (!d.label.empty() && h >= 60) {
    double bw = std::fmin(w * 0.5, 220), bh = 28;
    RoundRect(cr, (w - bw) / 2, 10, bw, bh, 8);
    ShadeFill(cr, kGold, (w - bw) / 2, 10, bw, bh, 1.5);
    Text(cr, d.label, w / 2, 10 + bh / 2, bw - 12, 17, kInk);
  } else {
    Text(cr, d.label, w / 2, h / 2, w - 16, FontFor(w, h), kPaper, 3);
  }
}

void Row(cairo_t* cr, const DrawInfo& d, Rgb base) {
  double w = d.w, h = d.h;
  RoundRect(cr, 2, 2, w - 4, h - 4, 8);
  Gradient(cr, 0, h, Mix(kPaper, base, 0.25), Mix(kPaper, base, 0.45));
  cairo_fill_preserve(cr);
  Set(cr, Dark(base, 0.3));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // The last argument makes 14 the left edge of the text and not its centre; the width of w - 28
  // leaves the same margin on the right.
  Text(cr, d.label, 14, h / 2, w - 28, std::fmin(18, h * 0.4), kInk, 0, kInk, true);
}

// Spinner dots: frames 0..9 of a range grow from small and dim to full and bright, so a ring drawn
// with frames that shift by one each frame reads as a turning spinner.
void Dot(cairo_t* cr, const DrawInfo& d, Rgb c) {
  // Maps offsets 0 to 9 onto 0 to 1 and holds others at the ends. In a 22 x 22 frame the radius
  // then grows from 4.05 to 9.
  const double step = std::fmin(std::fmax(d.offset, 0), 9) / 9.0;
  double r = (std::fmin(d.w, d.h) / 2 - 2) * (0.45 + 0.55 * step);
  c = step < 1 ? Dark(c, 0.55 * (1 - step)) : c;
  cairo_arc(cr, d.w / 2.0, d.h / 2.0, r, 0, 2 * kPi);
  Radial(cr, d.w / 2.0 - r / 3, d.h / 2.0 - r / 3, r * 1.6, Light(c, 0.1), 1, 1);
  cairo_pattern_t* p = cairo_pattern_create_radial(d.w / 2.0 - r / 3, d.h / 2.0 - r / 3, 0, d.w / 2.0, d.h / 2.0, r);
  cairo_pattern_add_color_stop_rgb(p, 0, Light(c, 0.6).r, Light(c, 0.6).g, Light(c, 0.6).b);
  cairo_pattern_add_color_stop_rgb(p, 1, Dark(c, 0.3).r, Dark(c, 0.3).g, Dark(c, 0.3).b);
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
  cairo_fill(cr);
}

void Icon(cairo_t* cr, const DrawInfo& d, Rgb c) {
  // on a 16-unit grid: a 1-unit margin, a 1.5-unit rim, the light's highlight in the top-left third
  const double u = std::fmin(d.w, d.h) / 16.0, cx = d.w / 2.0, cy = d.h / 2.0, r = 7 * u;
  cairo_arc(cr, cx + 0.4 * u, cy + 0.5 * u, r, 0, 2 * kPi);
  Set(cr, kShade, 0.4);
  cairo_fill(cr);
  cairo_arc(cr, cx, cy, r - 0.2 * u, 0, 2 * kPi);
  ShadeFill(cr, c, cx - r, cy - r, 2 * r, 2 * r, 0);
  // Half the rim's width is taken off the radius, so the outer edge of the 1.5-unit stroke lies
  // exactly at r.
  cairo_arc(cr, cx, cy, r - 0.75 * u, 0, 2 * kPi);
  Set(cr, kGold);
  cairo_set_line_width(cr, 1.5 * u);
  cairo_stroke(cr);
  // Angles grow clockwise because y points down, so 189 to 261 degrees is the upper left part of
  // the circle.
  cairo_arc(cr, cx, cy, r - 2.2 * u, kPi * 1.05, kPi * 1.45);
  Set(cr, {1, 1, 1}, 0.55);
  cairo_set_line_width(cr, 0.9 * u);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  Text(cr, d.label, cx, cy, r * 1.6, r * 0.78, {1, 1, 1}, std::fmax(2, r * 0.2));
}

void Caption(cairo_t* cr, const DrawInfo& d, Rgb c) {
  Text(cr, d.label, d.w / 2.0, d.h / 2.0, d.w - 8, d.h * 0.6, Light(c, 0.2), std::fmax(3, d.h * 0.08), kInk);
}

void Glow(cairo_t* cr, const DrawInfo& d, Rgb c) {
  // drawn for additive blending: a white-hot core, a ring that grows with the frame, rays that
  // turn, and sparks flying out along their paths with trails behind them
  double r = std::fmin(d.w, d.h) / 2.0;
  // Negative ids count as 0, so a picture may be numbered by id, id2 or offset and still run
  // through ten steps: id 3 with offset 9 gives step 2.
  const int step = (d.offset + std::max(0, d.id2) + std::max(0, d.id)) % 10;
  // The eight rays are 45 degrees apart and turn by an eighth of that per step, so they look the
  // same again at step 8. t runs from 0 to 1 over the ten steps and drives the ring and the
  // sparks.
  double phase = step % 8 / 8.0, t = step / 9.0;
  cairo_save(cr);
  cairo_translate(cr, d.w / 2.0, d.h / 2.0);
  // r is half the shorter side, so a 200 x 100 frame is stretched by 2 across and the circles
  // become ellipses that fill it. The label is drawn after the restore and keeps its shape.
  cairo_scale(cr, d.w / (2 * r), d.h / (2 * r));
  cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
  cairo_pattern_t* core = cairo_pattern_create_radial(0, 0, 0, 0, 0, r);
  // a small white centre; the colour carries the rest, since additive frames pile up to white
  const Rgb hot = Light(c, 0.5), mid = c;
  cairo_pattern_add_color_stop_rgba(core, 0, 1, 1, 1, 0.95);
  cairo_pattern_add_color_stop_rgba(core, 0.12, hot.r, hot.g, hot.b, 0.85);
  cairo_pattern_add_color_stop_rgba(core, 0.5, mid.r, mid.g, mid.b, 0.4);
  cairo_pattern_add_color_stop_rgba(core, 1, c.r, c.g, c.b, 0);
  cairo_set_source(cr, core);
  cairo_pattern_destroy(core);
  cairo_fill(cr);
  for (int i = 0; i < 8; ++i) {
    double a = (i + phase) * kPi / 4;
    cairo_move_to(cr, 0, 0);
    // Each ray is a thin wedge of 0.16 radians. The eight are collected in one path and filled
    // together.
    cairo_arc(cr, 0, 0, r * 0.95, a - 0.08, a + 0.08);
    cairo_close_path(cr);
  }
  Radial(cr, 0, 0, r, Light(c, 0.35), 0.7, 0);
  cairo_fill(cr);
  // The ring widens from 0.3 to 0.9 of the radius while its line gets thinner and more
  // transparent, so it seems to run out of force.
  const double ring = r * (0.3 + 0.6 * t);
  cairo_arc(cr, 0, 0, ring, 0, 2 * kPi);
  Set(cr, Light(c, 0.5), 0.7 * (1 - t) + 0.15);
  cairo_set_line_width(cr, r * 0.06 * (1.2 - t));
  cairo_stroke(cr);
  // The seed leaves out offset and id2, so frames that differ only in those keep their spark
  // directions and the sparks move outwards along fixed lines.
  const uint32_t seed = Hash(std::max(0, d.id), 5);
  for (int i = 0; i < 12; ++i) {
    const double a = Unit(seed, i) * 2 * kPi, speed = 0.5 + 0.5 * Unit(seed, 20 + i);
    // The tail follows a quarter radius behind the tip. At the first step the tip is at 0.15 r, so
    // the tail is held at the centre and does not come out on the other side.
    const double far = r * (0.15 + 0.75 * t * speed), near = std::fmax(0, far - r * 0.25);
    cairo_move_to(cr, std::cos(a) * near, std::sin(a) * near);
    cairo_line_to(cr, std::cos(a) * far, std::sin(a) * far);
    // The fade has to run along the spark's own line, so every spark gets its own gradient and is
    // stroked separately.
    cairo_pattern_t* tr = cairo_pattern_create_linear(std::cos(a) * near, std::sin(a) * near, std::cos(a) * far,
                                                      std::sin(a) * far);
    cairo_pattern_add_color_stop_rgba(tr, 0, c.r, c.g, c.b, 0);
    cairo_pattern_add_color_stop_rgba(tr, 1, hot.r, hot.g, hot.b, 0.9);
    cairo_set_source(cr, tr);
    cairo_pattern_destroy(tr);
    cairo_set_line_width(cr, r * 0.035);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_arc(cr, std::cos(a) * far, std::sin(a) * far, r * 0.03, 0, 2 * kPi);
    Set(cr, {1, 1, 1}, 0.9);
    cairo_fill(cr);
  }
  cairo_restore(cr);
  Text(cr, d.label, d.w / 2.0, d.h / 2.0, d.w - 8, std::fmin(24, d.h / 3.0), {1, 1, 1}, 3);
}

void Burst(cairo_t* cr, const DrawInfo& d, Rgb c) {
  // a hit spark: a spiky star with a white core and sparks streaking out
  double cx = d.w / 2.0, cy = d.h / 2.0, r = std::fmin(d.w, d.h) / 2.0 - 2;
  // The last digit of the id is the size step: 0 gives 0.4 of the full radius and 9 gives all of
  // it.
  double grow = 0.4 + 0.6 * ((std::max(0, d.id) % 10) / 9.0);
  int spikes = 12;
  for (int i = 0; i < spikes * 2; ++i) {
    double a = i * kPi / spikes + d.id * 0.2;
    // Odd corners are the notches at 0.32. Of the even ones every second spike is shorter, 0.8
    // against 1.0, which makes the star look ragged.
    double rr = (i % 2 ? 0.32 : (i % 4 ? 0.8 : 1.0)) * r * grow;
    if (i == 0) cairo_move_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    else cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
  }
  cairo_close_path(cr);
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r * grow);
  const Rgb hot = Light(c, 0.7);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
  cairo_pattern_add_color_stop_rgba(p, 0.3, hot.r, hot.g, hot.b, 1);
  cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0.35);
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
  cairo_fill(cr);
  const uint32_t seed = Hash(std::max(0, d.id), 9);
  for (int i = 0; i < 8; ++i) {
    // The streaks start at 55 percent of their reach and grow with the star.
    const double a = Unit(seed, i) * 2 * kPi, far = r * (0.5 + 0.5 * grow) * (0.7 + 0.3 * Unit(seed, 10 + i));
    cairo_move_to(cr, cx + std::cos(a) * far * 0.55, cy + std::sin(a) * far * 0.55);
    cairo_line_to(cr, cx + std::cos(a) * far, cy + std::sin(a) * far);
  }
  Set(cr, {1, 1, 0.9}, 0.9);
  cairo_set_line_width(cr, std::fmax(1.2, r * 0.05));
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

void Digit(cairo_t* cr, const DrawInfo& d, Rgb c) {
  std::string s = d.label;
  if (s.empty()) {
    // Without a label the character comes from the id when it is 0 to 10 and the offset is 0,
    // otherwise from the offset. Ten stands for the comma, so id 7 draws "7" and offset 10 draws
    // ",".
    int k = d.id >= 0 && d.look == "digit" && d.offset == 0 && d.id <= 10 ? d.id : d.offset;
    s = k % 11 < 10 ? std::string(1, static_cast<char>('0' + k % 11)) : ",";
  }
  Text(cr, s, d.w / 2.0, d.h / 2.0, d.w - 2, d.h * 0.95, Light(c, 0.25), std::fmax(2, d.h * 0.12), kInk);
}

// ---- people ------------------------------------------------------------------------------------

// The pose of frame f of a unit's stand (4), attack (8) or damage (2) list.
FigurePose UnitFramePose(const std::string& look, int f, const GeneralLook& g, double scale) {
  FigurePose p;
  const bool archer = g.cls == UnitClass::Archer;
  if (look == "stand") {
    // The absolute sine gives 0, -1.4, -2 and -1.4 at scale 1 and then repeats, so four frames
    // loop without a jump.
    p.bob = -std::fabs(std::sin(f * kPi / 4)) * 2.0 * scale;
    static const double arms[] = {0.35, 0.95, 0.6}, rests[] = {-1, 3.9, 1.1};
    // The stance picks one of three arm positions, which sway by 0.04; an archer's arm angle
    // instead depends on the stance directly and rises slightly per frame.
    p.arm = archer ? 0.55 + 0.04 * f + 0.3 * g.stance : arms[g.stance % 3] + 0.04 * std::sin(f * kPi / 2);
    p.rest = archer ? -1 : rests[g.stance % 3];
    p.stride = 0.15 * std::sin(f * kPi / 2);
  } else if (look == "attack") {
    // wind-up (0-2), strike (3-5), recovery (6-7)
    static const double lean[] = {-0.10, -0.16, -0.18, 0.06, 0.16, 0.20, 0.12, 0.04};
    static const double dx[] = {-2, -4, -5, 4, 10, 13, 10, 4};
    static const double arm[] = {2.4, 2.8, 3.1, 2.2, 1.4, 0.9, 0.6, 0.45};
    static const double bow[] = {1.35, 1.45, 1.5, 1.55, 1.55, 1.5, 1.2, 0.8};
    // The string is fully drawn on frame 2 and let go on frame 3, which is also where p.loose
    // begins.
    static const double pull[] = {0.2, 0.6, 1.0, 0, 0, 0, 0, 0};
    // Frame numbers past 7 start again, so the tables cannot be read beyond their eight entries.
    const int k = f % 8;
    p.lean = lean[k] * (archer ? 0.4 : 1);
    // Archers hardly step forward: on frame 5 a fighter moves 13 pixels at scale 1, an archer 3.9.
    p.dx = dx[k] * scale * (archer ? 0.3 : 1);
    p.arm = archer ? bow[k] : arm[k];
    p.draw = archer ? pull[k] : 0;
    p.loose = archer && (k == 3 || k == 4);
    // The trail belongs to the three strike frames and starts at 3.1, the arm angle reached at the
    // end of the wind-up. -1 marks frames without one.
    p.trailFrom = !archer && k >= 3 && k <= 5 ? 3.1 : -1;
    p.swing = true;
    p.stride = k >= 3 && k <= 5 ? 0.8 : -0.3;
  } else {
    // Reached for "damage", the one other look that DrawFrame sends here. The second frame leans
    // and slides further back than the first: 8 pixels against 5 at scale 1.
    p.lean = -0.22 - 0.08 * f;
    p.dx = (-5 - 3.0 * f) * scale;
    p.arm = 1.1;
    p.stride = -0.6;
    p.hurt = true;
  }
  return p;
}

void UnitPose(cairo_t* cr, const DrawInfo& d) {
  // 104 is the default height of these frames, so scale is 1 there. The figure is placed at d.h -
  // 5, the same row that DefaultHot gives as the hot spot.
  const double scale = d.h / 104.0;
  const GeneralLook g = LookOf(d.id, d.group, d.role);
  const FigurePose p = UnitFramePose(d.look, d.index, g, scale);
  // no foot shadow: the battle draws its own shadow picture under every unit
  DrawFigure(cr, d.w / 2.0 - 4 * scale, d.h - 5.0, scale, g, p);
  if (p.hurt) {
    // a white-red flash over the figure alone, and a spark where the blow landed
    cairo_save(cr);
    // This operator paints only where something is already drawn, so the tint follows the figure
    // and the empty part of the frame stays transparent. The save and restore around it keep the
    // operator from reaching the spark.
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    cairo_rectangle(cr, 0, 0, d.w, d.h);
    Set(cr, {1, 0.35, 0.3}, d.index == 0 ? 0.45 : 0.25);
    cairo_fill(cr);
    cairo_restore(cr);
    const double sx = d.w * 0.68, sy = d.h * 0.42, r = 11 * scale * (d.index == 0 ? 1.2 : 0.8);
    Star(cr, sx, sy, r, 0.35);
    Radial(cr, sx, sy, r, {1, 1, 0.85}, 1, 0.6);
    cairo_fill(cr);
  }
}

void Face(cairo_t* cr, const DrawInfo& d, bool circle) {
  double w = d.w, h = d.h;
  const GeneralLook g = LookOf(d.id, d.group, d.role);
  if (circle) cairo_arc(cr, w / 2, h / 2, std::fmin(w, h) / 2 - 1, 0, 2 * kPi);
  else RoundRect(cr, 1, 1, w - 2, h - 2, 6);
  cairo_save(cr);
  // Clipping uses up the path, which is why the same outline is built a second time for the rim.
  cairo_clip(cr);
  DrawPortrait(cr, 0, 0, w, h, g, circle ? PortraitCrop::Circle : PortraitCrop::Card);
  // The clip must be gone before the rim is stroked, or the outer half of the line would be cut
  // off.
  cairo_restore(cr);
  if (circle) cairo_arc(cr, w / 2, h / 2, std::fmin(w, h) / 2 - 1, 0, 2 * kPi);
  else RoundRect(cr, 1, 1, w - 2, h - 2, 6);
  Set(cr, kGold);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // A card has a straight lower edge with room for a name strip; a circle would cut the strip's
  // ends.
  if (!circle) {
    cairo_rectangle(cr, 3, h - 18, w - 6, 15);
    Set(cr, kInk, 0.7);
    cairo_fill(cr);
    Text(cr, d.name, w / 2, h - 10.5, w - 8, 12, {1, 1, 1});
  }
}

void FaceDialog(cairo_t* cr, const DrawInfo& d) {
  const GeneralLook g = LookOf(d.id, d.group, d.role);
  DrawPortrait(cr, 0, 0, d.w, d.h, g, PortraitCrop::Bust);
  cairo_rectangle(cr, 10, d.h - 44.0, d.w - 20.0, 36);
  Set(cr, kInk, 0.75);
  cairo_fill(cr);
  Text(cr, d.name, d.w / 2.0, d.h - 26.0, d.w - 30.0, 24, kPaper, 2.5);
}

void Townsman(cairo_t* cr, const DrawInfo& d) {
  FigurePose p;
  // Bob, arm and stride repeat after 2, 3 and 4 people, so twelve neighbouring indexes get
  // different combinations.
  p.bob = (d.index % 2) ? -1.5 : 0;
  p.arm = 0.2 + 0.3 * (d.index % 3);
  p.stride = (d.index % 4) / 2.0 - 0.75;
  GeneralLook g = LookOf(1000 + d.index, 3 + d.index, 0);
  // These settings must follow LookOf, because assigning its result fills in the whole look.
  g.cls = UnitClass::Townsfolk;
  g.cape = false;
  g.headgear = d.index % 3 == 0 ? 5 : 3;
  DrawFigure(cr, d.w / 2.0, d.h - 2.0, d.h / 100.0, g, p);
}

// ---- things ------------------------------------------------------------------------------------

void Item(cairo_t* cr, const DrawInfo& d) {
  double w = d.w, h = d.h;
  static const Rgb grade[] = {{0.55, 0.56, 0.58}, {0.24, 0.62, 0.30}, {0.20, 0.40, 0.78}, {0.52, 0.30, 0.68}, {0.93, 0.55, 0.15}};
  // Five neighbouring ids run through the five grades: id 203 gives 203 % 100 % 5 = 3, purple.
  Rgb back = grade[(d.id % 100) % 5];
  RoundRect(cr, 2, 2, w - 4, h - 4, 8);
  Radial(cr, w / 2, h / 2, w * 0.7, Light(back, 0.3), 1, 1);
  cairo_pattern_t* p = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, w * 0.7);
  cairo_pattern_add_color_stop_rgb(p, 0, Light(back, 0.4).r, Light(back, 0.4).g, Light(back, 0.4).b);
  cairo_pattern_add_color_stop_rgb(p, 1, Dark(back, 0.4).r, Dark(back, 0.4).g, Dark(back, 0.4).b);
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
  cairo_fill_preserve(cr);
  Set(cr, kGold);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // The picture sits 6 pixels above the middle to leave room for the name at the bottom.
  double cx = w / 2, cy = h / 2 - 6;
  // The blade and the ring are stroked at this width; the cases that outline a filled shape set a
  // thinner one themselves.
  cairo_set_line_width(cr, 4);
  Rgb metal = {0.85, 0.87, 0.9};
  switch (d.group) {
    case 0:  // weapon: a blade on the diagonal
      Set(cr, metal);
      cairo_move_to(cr, cx - 18, cy + 18);
      cairo_line_to(cr, cx + 18, cy - 18);
      cairo_stroke(cr);
      Set(cr, kGold);
      cairo_move_to(cr, cx - 16, cy + 6);
      cairo_line_to(cr, cx - 6, cy + 16);
      cairo_stroke(cr);
      break;
    case 1:  // armour: a breastplate
      cairo_move_to(cr, cx - 18, cy - 16);
      cairo_line_to(cr, cx + 18, cy - 16);
      cairo_line_to(cr, cx + 14, cy + 18);
      cairo_line_to(cr, cx - 14, cy + 18);
      cairo_close_path(cr);
      Set(cr, metal);
      cairo_fill_preserve(cr);
      Set(cr, kInk);
      cairo_set_line_width(cr, 1.5);
      cairo_stroke(cr);
      break;
    case 2:  // accessory: a ring
      cairo_arc(cr, cx, cy + 3, 14, 0, 2 * kPi);
      Set(cr, kGold);
      cairo_stroke(cr);
      cairo_arc(cr, cx, cy - 12, 6, 0, 2 * kPi);
      Set(cr, {0.3, 0.85, 0.9});
      cairo_fill(cr);
      break;
    case 3: {  // jewel: a cut gem coloured by its stat
      // Five ids in a row share a colour: 500 to 504 are group 2, red, 505 to 509 are purple, and
      // 510 starts at blue.
      Rgb gem = GroupColour(((d.id - 500) / 5 + 2) % 4);
      cairo_move_to(cr, cx, cy - 20);
      cairo_line_to(cr, cx + 18, cy - 4);
      cairo_line_to(cr, cx, cy + 20);
      cairo_line_to(cr, cx - 18, cy - 4);
      cairo_close_path(cr);
      Set(cr, Light(gem, 0.2));
      cairo_fill_preserve(cr);
      Set(cr, {1, 1, 1}, 0.8);
      cairo_set_line_width(cr, 1.5);
      cairo_stroke(cr);
      break;
    }
    default:  // goods: a sack
      cairo_arc(cr, cx, cy + 4, 17, 0, 2 * kPi);
      Set(cr, {0.82, 0.68, 0.45});
      cairo_fill(cr);
      Set(cr, Named("brown", kGold));
      cairo_rectangle(cr, cx - 7, cy - 18, 14, 8);
      cairo_fill(cr);
      break;
  }
  Text(cr, d.name, w / 2, h - 13, w - 8, 13, {1, 1, 1}, 2.5);
}

void Landscape(cairo_t* cr, const DrawInfo& d) {
  // A negative id is drawn as scene 0.
  DrawLandscape(cr, d.w, d.h, d.id < 0 ? 0 : d.id, Hash(d.id, d.id2));
  if (!d.label.empty()) Text(cr, d.label, d.w / 2.0, d.h * 0.15, d.w * 0.8, 30, kPaper, 4);
}

void Town(cairo_t* cr, const DrawInfo& d) { DrawTownGround(cr, d.w, d.h); }

void Building(cairo_t* cr, const DrawInfo& d, Rgb roof) {
  double w = d.w, h = d.h;
  // The index seeds the details, so buildings of equal size and roof colour can still differ.
  DrawBuilding(cr, w, h, roof, Hash(d.index, 31));
  // the name board under the eaves
  double bw = std::fmin(w * 0.8, 110), bh = 22;
  RoundRect(cr, (w - bw) / 2, h * 0.62, bw, bh, 5);
  Gradient(cr, h * 0.62, h * 0.62 + bh, {0.24, 0.16, 0.12}, {0.10, 0.07, 0.06}, 0.92);
  cairo_fill_preserve(cr);
  Set(cr, kGold);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  Text(cr, d.label, w / 2, h * 0.62 + bh / 2, bw - 8, 14, kGold, 2);
}

void Chest(cairo_t* cr, const DrawInfo& d) {
  // The id is the opening step in eighths: 0 or less is shut and 8 is fully open.
  double w = d.w, h = d.h, open = std::max(0, d.id) / 8.0;
  cairo_rectangle(cr, w * 0.15, h * 0.45, w * 0.7, h * 0.45);
  Set(cr, Named("brown", kGold));
  cairo_fill_preserve(cr);
  Set(cr, kGold);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  if (open > 0) {
    // The half circle above the edge is drawn before the lid, so the lid covers part of the light.
    // It grows with the opening.
    cairo_arc(cr, w / 2, h * 0.45, w * 0.3 * open, kPi, 2 * kPi);
    Radial(cr, w / 2, h * 0.45, w * 0.35, {1, 0.95, 0.6}, 1, 0);
    cairo_fill(cr);
  }
  cairo_save(cr);
  // Moves the origin to the upper left corner of the box, so the lid turns about that corner. The
  // negative angle lifts its right end, by 0.9 radians when fully open.
  cairo_translate(cr, w * 0.15, h * 0.45);
  cairo_rotate(cr, -open * 0.9);
  cairo_rectangle(cr, 0, -h * 0.2, w * 0.7, h * 0.2);
  Set(cr, Dark(Named("brown", kGold), 0.2));
  cairo_fill_preserve(cr);
  Set(cr, kGold);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void Formation(cairo_t* cr, const DrawInfo& d) {
  double w = d.w, h = d.h;
  // The id counts when it is positive, otherwise the index, and the result is at least 1.
  int id = std::max(1, d.id > 0 ? d.id : d.index);
  RoundRect(cr, 2, 2, w - 4, h - 4, 8);
  Gradient(cr, 0, h, {0.30, 0.24, 0.18}, {0.16, 0.12, 0.09});
  cairo_fill_preserve(cr);
  Set(cr, kGold);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // five places on a 3 x 3 grid, chosen by the formation number
  uint32_t s = Hash(id, 77);
  int used = 0;
  for (int k = 0; k < 9 && used < 5; ++k) {
    int cell = (k + static_cast<int>(s % 9)) % 9;
    // A cell is taken when its bit is set, or when the cells left are just enough for the places
    // still open. That makes it exactly five: with no bits set, cells 0 to 3 are skipped and the
    // last five are taken.
    if ((s >> k) & 1 || 9 - k <= 5 - used) {
      double x = w * 0.18 + (cell % 3) * w * 0.16, y = h * 0.25 + (cell / 3) * h * 0.22;
      cairo_arc(cr, x, y, std::fmin(w, h) * 0.07, 0, 2 * kPi);
      Set(cr, GroupColour(id));
      cairo_fill(cr);
      ++used;
    }
  }
  Text(cr, "진형 " + std::to_string(id), w * 0.76, h / 2, w * 0.44, std::fmin(16, h * 0.3), kPaper, 2);
}

void Map(cairo_t* cr, const DrawInfo& d) { Landscape(cr, d); }

void MapDeco(cairo_t* cr, const DrawInfo& d) {
  // Additive overlays: soft shapes on black, brighter towards the middle of their cycle.
  double w = d.w, h = d.h;
  uint32_t s = Hash(d.id, d.id2);
  // Half a sine wave over ten frames: 0.35 at frame 0 and 0.85 at frame 5. The number is id2 when
  // there is one, otherwise the id.
  double a = 0.35 + 0.5 * std::sin(kPi * ((d.id2 >= 0 ? d.id2 : d.id) % 10) / 10.0);
  Rgb c = (s % 3 == 0) ? Rgb{1, 0.7, 0.3} : (s % 3 == 1 ? Rgb{0.7, 0.85, 1} : Rgb{0.9, 1, 0.8});
  for (int i = 0; i < 5; ++i) {
    uint32_t t = Hash(s, i);
    // Keeps the centres 20 pixels away from the edges; a width of 100 gives 20 to 79. Both sides
    // of the frame must be larger than 40, since the remainder is taken with w - 40 and h - 40.
    double x = 20 + t % static_cast<int>(w - 40), y = 20 + (t >> 8) % static_cast<int>(h - 40);
    double r = 8 + (t >> 16) % 14;
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    Radial(cr, x, y, r, c, a, 0);
    cairo_fill(cr);
  }
}

// A skill's glyph on the 16-unit grid, in white: 0 blade, 1 shield, 2 flame, 3 wave, 4 whirlwind,
// 5 lightning, 6 healing cross, 7 star.
void SkillGlyph(cairo_t* cr, int kind, double u) {
  // Only builds the path; the caller paints it. Kinds 3 and 4 are open lines that need a stroke,
  // the others are shapes to fill, so a new kind has to fit the test in SkillIcon.
  switch (kind) {
    case 0:
      cairo_move_to(cr, 4 * u, 12 * u);
      cairo_line_to(cr, 11.5 * u, 4.5 * u);
      cairo_line_to(cr, 12.5 * u, 3.5 * u);
      cairo_line_to(cr, 12 * u, 5 * u);
      cairo_line_to(cr, 5 * u, 13 * u);
      cairo_close_path(cr);
      cairo_move_to(cr, 3 * u, 10 * u);
      cairo_line_to(cr, 6 * u, 13 * u);
      break;
    case 1:
      cairo_move_to(cr, 8 * u, 3 * u);
      cairo_line_to(cr, 12.5 * u, 4.5 * u);
      cairo_curve_to(cr, 12.5 * u, 9 * u, 11 * u, 11.5 * u, 8 * u, 13 * u);
      cairo_curve_to(cr, 5 * u, 11.5 * u, 3.5 * u, 9 * u, 3.5 * u, 4.5 * u);
      cairo_close_path(cr);
      break;
    case 2:
      cairo_move_to(cr, 8 * u, 2.5 * u);
      cairo_curve_to(cr, 12 * u, 6 * u, 13 * u, 9 * u, 11.5 * u, 11.5 * u);
      cairo_curve_to(cr, 10 * u, 13.5 * u, 6 * u, 13.5 * u, 4.5 * u, 11.5 * u);
      cairo_curve_to(cr, 3 * u, 9 * u, 5 * u, 7 * u, 6 * u, 5 * u);
      cairo_curve_to(cr, 7 * u, 7 * u, 8 * u, 7 * u, 8 * u, 2.5 * u);
      break;
    case 3:
      for (int i = 0; i < 3; ++i) {
        const double y = (5 + 3 * i) * u;
        cairo_move_to(cr, 3 * u, y);
        cairo_curve_to(cr, 5 * u, y - 2 * u, 6 * u, y - 2 * u, 8 * u, y);
        cairo_curve_to(cr, 10 * u, y + 2 * u, 11 * u, y + 2 * u, 13 * u, y);
      }
      break;
    case 4:
      // Starting a new sub-path keeps cairo from joining this arc to the previous point with a
      // straight line.
      cairo_new_sub_path(cr);
      cairo_arc(cr, 8 * u, 8 * u, 4.5 * u, 0, 1.6 * kPi);
      cairo_new_sub_path(cr);
      cairo_arc(cr, 8 * u, 8 * u, 2.2 * u, 0.8 * kPi, 2.3 * kPi);
      break;
    case 5:
      cairo_move_to(cr, 9.5 * u, 2.5 * u);
      cairo_line_to(cr, 4.5 * u, 9 * u);
      cairo_line_to(cr, 8 * u, 9 * u);
      cairo_line_to(cr, 6.5 * u, 13.5 * u);
      cairo_line_to(cr, 11.5 * u, 7 * u);
      cairo_line_to(cr, 8 * u, 7 * u);
      cairo_close_path(cr);
      break;
    case 6:
      // The two bars overlap; under cairo's default winding rule the middle stays filled.
      cairo_rectangle(cr, 6.5 * u, 3.5 * u, 3 * u, 9 * u);
      cairo_rectangle(cr, 3.5 * u, 6.5 * u, 9 * u, 3 * u);
      break;
    default:
      Star(cr, 8 * u, 8.3 * u, 5 * u, 0.45);
      break;
  }
}

void SkillIcon(cairo_t* cr, const DrawInfo& d) {
  double w = d.w, h = d.h;
  Rgb c = GroupColour(d.id % 4);
  // Ids 80 to 98 leave the four group colours: 81 is red and the rest are teal.
  if (d.id >= 80 && d.id <= 98) c = d.id == 81 ? Named("red", kGold) : Named("teal", kGold);
  RoundRect(cr, 1, 1, w - 2, h - 2, 7);
  ShadeFill(cr, c, 1, 1, w - 2, h - 2, 0);
  RoundRect(cr, 1, 1, w - 2, h - 2, 7);
  Set(cr, kGold);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  const double u = std::fmin(w, h) / 16.0;
  cairo_save(cr);
  // Centres the 16-unit square in the frame and lifts it by one unit, away from the number in the
  // lower right corner.
  cairo_translate(cr, (w - 16 * u) / 2, (h - 16 * u) / 2 - u);
  // The glyph is a hash of the id, so it stays the same for an id but says nothing about what the
  // skill does.
  const int kind = static_cast<int>(Hash(std::max(0, d.id), 3) % 8);
  SkillGlyph(cr, kind, u);
  const bool lines = kind == 3 || kind == 4;
  Set(cr, kInk, 0.8);
  // The ink goes underneath and is wider than the white on top: open lines keep an edge of 0.65
  // units on each side, filled shapes one of 0.8.
  cairo_set_line_width(cr, lines ? 2.6 * u : 1.6 * u);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
  Set(cr, {1, 1, 1}, 0.95);
  if (lines) {
    cairo_set_line_width(cr, 1.3 * u);
    cairo_stroke(cr);
  } else {
    cairo_fill(cr);
  }
  cairo_restore(cr);
  Text(cr, std::to_string(d.id), w - 10, h - 8, w / 2, 10, {1, 1, 1}, 2.5);
}

void SkillName(cairo_t* cr, const DrawInfo& d) {
  double w = d.w, h = d.h;
  RoundRect(cr, 1, 1, w - 2, h - 2, h / 2);
  Gradient(cr, 0, h, {0.35, 0.10, 0.08}, {0.16, 0.04, 0.03}, 0.9);
  cairo_fill_preserve(cr);
  Set(cr, kGold);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // Without a name the skill's number takes its place, so the plate is not left empty.
  std::string text = d.name.empty() ? "필살기 " + std::to_string(d.id) : d.name + "의 일격";
  Text(cr, text, w / 2, h / 2, w - 16, h * 0.5, kGold, 2.5);
}

void Gauge(cairo_t* cr, const DrawInfo& d) {
  static const Rgb fills[] = {{0.12, 0.10, 0.09}, {0.25, 0.80, 0.30}, {0.86, 0.22, 0.18}, {0.95, 0.80, 0.20}, {0.25, 0.55, 0.95}};
  // The id chooses among the five fills, or the offset when there is no id, so a strip of frames
  // can run through the colours.
  int k = d.id >= 0 ? d.id % 5 : d.offset % 5;
  cairo_rectangle(cr, 0, 0, d.w, d.h);
  Gradient(cr, 0, d.h, Light(fills[k], 0.3), Dark(fills[k], 0.25));
  cairo_fill(cr);
  // The half-pixel inset puts the one-pixel line on whole pixels, so it stays sharp.
  cairo_rectangle(cr, 0.5, 0.5, d.w - 1, d.h - 1);
  Set(cr, kInk);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

void Element(cairo_t* cr, const DrawInfo& d) {
  static const char* names[] = {"화", "수", "풍", "지"};
  static const Rgb colours[] = {{0.85, 0.25, 0.15}, {0.20, 0.45, 0.85}, {0.25, 0.70, 0.35}, {0.75, 0.58, 0.25}};
  int k = d.id >= 0 ? d.id % 4 : d.offset % 4;
  // Works on a copy because the label has to be replaced and d is constant.
  DrawInfo i = d;
  i.label = names[k];
  Icon(cr, i, colours[k]);
}

void Arrow(cairo_t* cr, const DrawInfo& d, Rgb c) {
  double w = d.w, h = d.h;
  // The label gives the direction and is not drawn; anything but "<", "^" or "v" points right.
  bool left = d.label == "<";
  bool up = d.label == "^";
  bool down = d.label == "v";
  if (up || down) {
    cairo_move_to(cr, 3, up ? h - 3 : 3);
    cairo_line_to(cr, w / 2, up ? 3 : h - 3);
    cairo_line_to(cr, w - 3, up ? h - 3 : 3);
  } else {
    cairo_move_to(cr, left ? w - 3 : 3, 3);
    cairo_line_to(cr, left ? 3 : w - 3, h / 2);
    cairo_line_to(cr, left ? w - 3 : 3, h - 3);
  }
  cairo_close_path(cr);
  Gradient(cr, 0, h, Light(c, 0.3), Dark(c, 0.3));
  cairo_fill_preserve(cr);
  Set(cr, kGold);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

void Bar(cairo_t* cr, const DrawInfo& d, Rgb c) {
  RoundRect(cr, 1, 1, d.w - 2, d.h - 2, d.h / 2.0);
  Gradient(cr, 0, d.h, Light(c, 0.35), Dark(c, 0.2));
  cairo_fill_preserve(cr);
  Set(cr, kInk);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

void Frame(cairo_t* cr, const DrawInfo& d, Rgb c) {
  // The inset is half the line's width, so the stroke just reaches the edge of the frame and is
  // not clipped. The inside stays unpainted.
  RoundRect(cr, 2, 2, d.w - 4, d.h - 4, 6);
  Set(cr, c);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  Text(cr, d.label, d.w / 2.0, d.h / 2.0, d.w - 8, FontFor(d.w, d.h), {1, 1, 1}, 2.5);
}

void Ring(cairo_t* cr, const DrawInfo& d, Rgb c) {
  cairo_save(cr);
  cairo_translate(cr, d.w / 2.0, d.h / 2.0);
  cairo_scale(cr, d.w / 2.0 - 2, d.h / 2.0 - 2);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  // cairo keeps the path when the state is restored. The ellipse is therefore shaped under the
  // scale but stroked without it, and the line is equally thick all round.
  cairo_restore(cr);
  Set(cr, c, 0.35);
  cairo_fill_preserve(cr);
  Set(cr, Light(c, 0.3));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

void Paper(cairo_t* cr, const DrawInfo& d) {
  // mulberry paper: a warm, fibrous fill that darkens towards its edges, and a brown border
  cairo_rectangle(cr, 0, 0, d.w, d.h);
  Texture(cr, Mix(kPaper, Named("brown", kGold), 0.06), 9, 0.035, Hash(d.w, d.h + 3));
  cairo_new_path(cr);
  cairo_rectangle(cr, 0, 0, d.w, d.h);
  // The shading is clear up to 0.3 of the shorter side from the centre and darkest at 0.7 of the
  // longer one, so the corners turn brownest.
  cairo_pattern_t* edge = cairo_pattern_create_radial(d.w / 2.0, d.h / 2.0, std::fmin(d.w, d.h) * 0.3, d.w / 2.0,
                                                      d.h / 2.0, std::fmax(d.w, d.h) * 0.7);
  cairo_pattern_add_color_stop_rgba(edge, 0, 0.45, 0.28, 0.15, 0);
  cairo_pattern_add_color_stop_rgba(edge, 1, 0.45, 0.28, 0.15, 0.22);
  cairo_set_source(cr, edge);
  cairo_pattern_destroy(edge);
  cairo_fill(cr);
  const uint32_t seed = Hash(d.w, d.h);
  // One fibre per 900 square pixels, 100 on a 300 x 300 sheet. They are stroked as one path, so
  // crossing fibres do not add up to darker spots.
  for (int i = 0; i < static_cast<int>(d.w * d.h / 900); ++i) {  // fibres
    const double x = Unit(seed, i * 2) * d.w, y = Unit(seed, i * 2 + 1) * d.h, a = Unit(seed, i + 7000) * kPi;
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + std::cos(a) * 6, y + std::sin(a) * 6);
  }
  Set(cr, Named("brown", kGold), 0.12);
  cairo_set_line_width(cr, 0.7);
  cairo_stroke(cr);
  cairo_rectangle(cr, 3, 3, d.w - 6, d.h - 6);
  Set(cr, Named("brown", kGold), 0.6);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

void Corner(cairo_t* cr, const DrawInfo& d) {
  double w = d.w, h = d.h;
  cairo_set_line_width(cr, 6);
  Set(cr, kGold);
  // One open line, up the left side and along the top, so this is the bracket of an upper left
  // corner.
  cairo_move_to(cr, 4, h - 4);
  cairo_line_to(cr, 4, 4);
  cairo_line_to(cr, w - 4, 4);
  cairo_stroke(cr);
  cairo_arc(cr, 14, 14, 7, 0, 2 * kPi);
  Set(cr, Named("red", kGold));
  cairo_fill(cr);
}

// A speech bubble: a paper balloon with its tail at the bottom left and the label in ink.
void Bubble(cairo_t* cr, const DrawInfo& d) {
  // The balloon takes the upper 78 percent and the tail the rest: at a height of 50 it ends at 39
  // and the tail reaches 48.
  const double w = d.w, h = d.h, body = h * 0.78;
  cairo_new_path(cr);
  RoundRect(cr, 2, 2, w - 4, body - 2, std::fmin(w, body) * 0.35);
  // The tail starts two pixels inside the balloon, so no gap shows between the two parts of the
  // path.
  cairo_move_to(cr, w * 0.22, body - 2);
  cairo_line_to(cr, w * 0.16, h - 2);
  cairo_line_to(cr, w * 0.44, body - 2);
  cairo_close_path(cr);
  ShadeFill(cr, kPaper, 2, 2, w - 4, h - 4, 1.6);
  Text(cr, d.label, w / 2.0, body / 2.0 + 1, w - 8, body * 0.7, Named(d.color, kInk));
}

void Stamp(cairo_t* cr, const DrawInfo& d, Rgb c) {
  double r = std::fmin(d.w, d.h) / 2.0 - 3;
  cairo_save(cr);
  cairo_translate(cr, d.w / 2.0, d.h / 2.0);
  cairo_rotate(cr, -0.2);
  // 2 * r + 6 is the shorter side again. A 100 x 60 stamp has r = 27 and is stretched by 1.67 to a
  // half width of 45. The scale comes after the turn, so the ellipse itself is tilted.
  cairo_scale(cr, d.w / (2.0 * r + 6), 1);
  cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
  cairo_restore(cr);
  Set(cr, c, 0.9);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  Text(cr, d.label, d.w / 2.0, d.h / 2.0, d.w - 16, d.h * 0.45, c);
}

void Event(cairo_t* cr, const DrawInfo& d) {
  DrawInfo scene = d;
  // Landscape would write the label near the top of the scene; here it belongs on the panel.
  scene.label.clear();
  Landscape(cr, scene);
  DrawInfo panel = d;
  panel.label.clear();  // the text goes in the middle, not on a title plate
  panel.w = 560;
  panel.h = 120;
  cairo_save(cr);
  // Centres the panel 30 pixels above the lower edge. In an 800 x 480 frame it covers x 120 to 680
  // and y 330 to 450, and the text at d.h - 90 falls on its middle line.
  cairo_translate(cr, (d.w - 560) / 2.0, d.h - 150.0);
  Panel(cr, panel, Named("brown", kGold));
  cairo_restore(cr);
  std::string text = d.label.empty() ? "사건 " + std::to_string(std::max(0, d.id)) : d.label;
  Text(cr, text, d.w / 2.0, d.h - 90.0, 500, 30, kPaper, 3);
}

}  // namespace

// The program's icon: a stone harbour tower with a lit lantern over the sea, on a rounded tile
// that reads at 16 pixels as well as at 256.
void AppIcon(cairo_t* cr, const DrawInfo& d) {
  const double w = d.w, h = d.h, u = std::fmin(w, h) / 16.0;
  RoundRect(cr, 0, 0, w, h, 3 * u);
  Gradient(cr, 0, h, {0.10, 0.16, 0.34}, {0.30, 0.46, 0.70});
  cairo_fill_preserve(cr);
  cairo_save(cr);
  // The tile's outline becomes the clip, so sea and wall follow its rounded corners.
  cairo_clip(cr);
  // the sea, with two lighter wave bands
  cairo_rectangle(cr, 0, h * 0.72, w, h * 0.28);
  Set(cr, {0.08, 0.28, 0.45});
  cairo_fill(cr);
  for (int i = 0; i < 2; ++i) {
    cairo_rectangle(cr, w * (0.12 + 0.3 * i), h * (0.8 + 0.08 * i), w * 0.4, u * 0.8);
    Set(cr, {0.45, 0.70, 0.92}, 0.7);
    cairo_fill(cr);
  }
  // the harbour wall and its tower, in stone blocks
  const Rgb stone = {0.62, 0.60, 0.56};
  cairo_rectangle(cr, 0, h * 0.6, w * 0.62, h * 0.14);
  cairo_rectangle(cr, w * 0.34, h * 0.26, w * 0.24, h * 0.36);
  Set(cr, stone);
  cairo_fill(cr);
  Set(cr, Dark(stone, 0.35));
  // At least one pixel wide, since at 16 pixels the scaled width would be 0.35 and the joints
  // would fade away.
  cairo_set_line_width(cr, std::fmax(1, u * 0.35));
  for (double y = h * 0.33; y < h * 0.72; y += h * 0.07) {
    // Joints above 0.6 of the height span the tower, from 0.34 to 0.58 of the width; those below
    // span the wall, from the left edge to 0.62.
    cairo_move_to(cr, y < h * 0.6 ? w * 0.34 : 0, y);
    cairo_line_to(cr, w * (y < h * 0.6 ? 0.58 : 0.62), y);
  }
  cairo_stroke(cr);
  // battlements and the lantern
  for (int i = 0; i < 3; ++i) cairo_rectangle(cr, w * (0.34 + 0.09 * i), h * 0.21, w * 0.06, h * 0.06);
  Set(cr, stone);
  cairo_fill(cr);
  // Sets the glow as the source before its circle is built; the lantern is painted over it
  // afterwards.
  Radial(cr, w * 0.46, h * 0.4, 3.2 * u, kGold, 0.9, 0);
  cairo_arc(cr, w * 0.46, h * 0.4, 3.2 * u, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_rectangle(cr, w * 0.43, h * 0.36, w * 0.06, h * 0.08);
  Set(cr, kGold);
  cairo_fill(cr);
  // Lifts the clip so that the rim is drawn whole.
  cairo_restore(cr);
  // the tile's rim
  RoundRect(cr, u * 0.4, u * 0.4, w - u * 0.8, h - u * 0.8, 2.7 * u);
  Set(cr, kGold);
  cairo_set_line_width(cr, u * 0.6);
  cairo_stroke(cr);
}

// Sizes for frames that come without one. A look that is not listed, such as "map" or "paper",
// gets 64 x 40, so larger pictures need an explicit size.
void DefaultSize(const std::string& look, int& w, int& h) {
  static const std::map<std::string, std::pair<int, int>> sizes = {
      {"button", {96, 40}},   {"pressed", {96, 40}},   {"tab", {90, 36}},       {"row", {320, 64}},
      {"panel", {320, 220}},  {"dot", {22, 22}},       {"icon", {44, 44}},      {"caption", {200, 48}},
      {"glow", {96, 96}},     {"townsman", {36, 54}},  {"face", {64, 70}},      {"stand", {80, 104}},
      {"attack", {96, 104}},  {"damage", {80, 104}},   {"skillicon", {54, 52}}, {"skillname", {180, 36}},
      {"formation", {100, 60}}, {"ring", {56, 24}},    {"digit", {20, 28}},     {"star", {24, 24}},
      {"arrow", {36, 44}},    {"bar", {120, 14}},      {"building", {150, 120}}, {"town", {800, 480}},
      {"burst", {96, 96}},    {"frame", {64, 64}},     {"plus", {28, 28}},      {"stamp", {100, 60}},
      {"element", {28, 28}},  {"gauge", {65, 10}},     {"item", {76, 76}},      {"chest", {120, 100}},
  };
  auto it = sizes.find(look);
  w = it == sizes.end() ? 64 : it->second.first;
  h = it == sizes.end() ? 40 : it->second.second;
}

// Chooses the point of a frame that is put at its drawing position. Figures stand on theirs, (40,
// 99) for an 80 x 104 stand frame, and digits use the top left corner, so a number can be set from
// left to right.
void DefaultHot(const std::string& look, int w, int h, int& hx, int& hy) {
  if (look == "stand" || look == "attack" || look == "damage" || look == "townsman") {
    hx = w / 2;
    hy = h - 5;
  } else if (look == "face") {
    hx = w / 2;
    hy = h - 1;
  } else if (look == "digit") {
    hx = 0;
    hy = 0;
  } else {
    hx = w / 2;
    hy = h / 2;
  }
}

void DrawFrame(cairo_t* cr, double x, double y, const DrawInfo& d) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rectangle(cr, 0, 0, d.w, d.h);
  // Keeps a painter inside its own frame, so strokes and glows cannot spill into a neighbour on
  // the same sheet.
  cairo_clip(cr);
  cairo_new_path(cr);
  const std::string& k = d.look;
  // The colour for looks without a default of their own: an unknown name gives red. Other branches
  // look d.color up again with the default that suits them.
  Rgb c = Named(d.color, Named("red", kGold));
  if (k == "panel" || k == "nineslice") {
    if (k == "nineslice") {
      // Drawn in white and grey whatever d.color says, and without a label.
      RoundRect(cr, 1, 1, d.w - 2, d.h - 2, 8);
      Set(cr, {1, 1, 1});
      cairo_fill_preserve(cr);
      Set(cr, Named("grey", kGold));
      cairo_set_line_width(cr, 2);
      cairo_stroke(cr);
    } else {
      Panel(cr, d, Named(d.color, Named("brown", kGold)));
    }
  } else if (k == "button" || k == "tab" || k == "cell") Button(cr, d, c, false);
  else if (k == "pressed") Button(cr, d, c, true);
  else if (k == "row") Row(cr, d, Named(d.color, Named("brown", kGold)));
  else if (k == "dot") Dot(cr, d, Named(d.color, kGold));
  else if (k == "icon" || k == "plus") {
    DrawInfo i = d;
    // The label is cleared because the cross drawn below takes its place.
    if (k == "plus") i.label.clear();
    Icon(cr, i, Named(d.color, k == "plus" ? Named("green", kGold) : Named("red", kGold)));
    if (k == "plus") {  // a bold cross reads better than a glyph at this size
      // Two bars around the middle of the disc: at 28 x 28 they are 15.4 long and 6.2 thick, and
      // the minimum of 2 keeps them visible on small icons.
      double r = std::fmin(d.w, d.h) / 2.0, t = std::fmax(2, r * 0.22);
      cairo_rectangle(cr, r - r * 0.55, r - t, r * 1.1, 2 * t);
      cairo_rectangle(cr, r - t, r - r * 0.55, 2 * t, r * 1.1);
      Set(cr, {1, 1, 1});
      cairo_fill(cr);
    }
  } else if (k == "caption" || k == "logo" || k == "banner") {
    if (k == "banner") {
      // The band covers the middle 70 percent of the height; the caption then goes on top as for
      // the other two looks.
      cairo_rectangle(cr, 0, d.h * 0.15, d.w, d.h * 0.7);
      Set(cr, Dark(c, 0.3), 0.85);
      cairo_fill(cr);
    }
    Caption(cr, d, Named(d.color, kGold));
  } else if (k == "glow") {
    // numbered effect pictures without a colour of their own get one from their number
    static const Rgb hues[] = {{0.93, 0.74, 0.27}, {0.95, 0.35, 0.20}, {0.30, 0.60, 0.95},
                               {0.35, 0.85, 0.40}, {0.70, 0.40, 0.90}, {0.30, 0.85, 0.85}};
    // A named colour wins, then the id picks one of six hues, and without an id it is gold.
    Glow(cr, d, Named(d.color, d.id >= 0 ? hues[d.id % 6] : kGold));
  }
  else if (k == "burst" || k == "starburst") Burst(cr, d, Named(d.color, kGold));
  else if (k == "star") {
    Star(cr, d.w / 2.0, d.h / 2.0 + 1, std::fmin(d.w, d.h) / 2.0 - 1, 0.45);
    Set(cr, kGold);
    cairo_fill_preserve(cr);
    Set(cr, Dark(kGold));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
  } else if (k == "digit") Digit(cr, d, Named(d.color, {1, 1, 1}));
  else if (k == "stand" || k == "attack" || k == "damage") UnitPose(cr, d);
  else if (k == "face") Face(cr, d, false);
  else if (k == "facecircle") Face(cr, d, true);
  else if (k == "facedialog") FaceDialog(cr, d);
  else if (k == "townsman") Townsman(cr, d);
  else if (k == "item") Item(cr, d);
  else if (k == "map") Map(cr, d);
  else if (k == "title") DrawTitleScene(cr, d.w, d.h);  // the logo is its own picture
  else if (k == "worldmap") DrawWorldMap(cr, d.w, d.h, d.id < 0 ? 0 : d.id, d.id2 < 0 ? 1 : d.id2); else if (k == "appicon") AppIcon(cr, d);
  else if (k == "mapdeco") MapDeco(cr, d);
  else if (k == "town") Town(cr, d);
  else if (k == "building") Building(cr, d, Named(d.color, Named("teal", kGold)));
  else if (k == "chest") Chest(cr, d);
  else if (k == "formation") Formation(cr, d);
  else if (k == "skillicon") SkillIcon(cr, d);
  else if (k == "skillname") SkillName(cr, d);
  else if (k == "gauge") Gauge(cr, d);
  else if (k == "element") Element(cr, d);
  else if (k == "arrow") Arrow(cr, d, c);
  else if (k == "bar") Bar(cr, d, Named(d.color, kGold));
  else if (k == "frame") Frame(cr, d, Named(d.color, kGold));
  else if (k == "ring") Ring(cr, d, c);
  else if (k == "paper") Paper(cr, d);
  else if (k == "corner") Corner(cr, d);
  else if (k == "stamp") Stamp(cr, d, c);
  else if (k == "event") Event(cr, d);
  else if (k == "bubble") Bubble(cr, d);
  else if (k == "base") {
    cairo_save(cr);
    cairo_translate(cr, d.w / 2.0, d.h / 2.0);
    cairo_scale(cr, d.w / 2.0 - 2, d.h / 2.0 - 2);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    // The scale is dropped before the fill, so the gradient below can be given in frame pixels.
    cairo_restore(cr);
    Gradient(cr, 0, d.h, Light(Named("grey", kGold)), Dark(Named("grey", kGold)));
    cairo_fill(cr);
  } else if (k == "shadow") {
    cairo_save(cr);
    cairo_translate(cr, d.w / 2.0, d.h / 2.0);
    cairo_scale(cr, d.w / 2.0, d.h / 2.0);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    // Here the fill happens under the scale, so the round fade is stretched along with the ellipse
    // and reaches the frame's edge on all sides.
    Radial(cr, 0, 0, 1, {0, 0, 0}, 0.55, 0);
    cairo_fill(cr);
    cairo_restore(cr);
  } else if (k == "line") {
    cairo_rectangle(cr, 0, d.h / 2.0 - 1.5, d.w, 3);
    Set(cr, kGold);
    cairo_fill(cr);
  } else if (k == "blank") {
    // nothing: a frame that is loaded but never shows
  } else {
    // An unknown look is drawn as a raised button, so a misspelt name shows up on the sheet as a
    // button and not as a hole.
    Button(cr, d, c, false);
  }
  // Also undoes line caps, joins and colours a painter has left set, so the next frame starts from
  // the caller's state.
  cairo_restore(cr);
}
