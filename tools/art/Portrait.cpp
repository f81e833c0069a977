/*
 * Paints a general's portrait from back to front: backdrop, head shadow, shoulders, head, then a
 * wash of light over the whole box. DrawPortrait turns the crop into a scale and a head centre.
 * The backdrop and the wash use the caller's coordinates, while the bust is drawn in head units
 * under a scaled matrix, so one drawing serves every crop. Nothing here clips, so the shoulders
 * run past the bottom of the box unless the caller has set a clip.
 */
#include "tools/art/Portrait.h"

#include <cmath>

#include "tools/art/Figure.h"

namespace art {

namespace {

// The faction's backdrop: a lit field behind the head, darker edges and soft cloud bands.
void Backdrop(cairo_t* cr, double x, double y, double w, double h, const GeneralLook& g, double hx, double hy) {
  const Rgb base = PaletteOf(g.faction).backdrop;
  cairo_rectangle(cr, x, y, w, h);
  // The inner point sits up and left of the head, which moves the brightest spot toward the light.
  // Past the outer radius cairo extends the last stop, so far corners stay in the shaded tone.
  cairo_pattern_t* p = cairo_pattern_create_radial(hx - w * 0.1, hy - h * 0.1, 0, hx, hy, std::fmax(w, h) * 0.8);
  const Rgb a = Light(base, 0.45), b = Shaded(base);
  cairo_pattern_add_color_stop_rgb(p, 0, a.r, a.g, a.b);
  cairo_pattern_add_color_stop_rgb(p, 0.5, base.r, base.g, base.b);
  cairo_pattern_add_color_stop_rgb(p, 1, b.r, b.g, b.b);
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
  cairo_fill(cr);
  // curling cloud bands, the faction's motif, faint
  cairo_save(cr);
  cairo_set_line_width(cr, std::fmax(1, h * 0.012));
  for (int i = 0; i < 3; ++i) {
    const double by = y + h * (0.2 + 0.28 * i);
    cairo_move_to(cr, x, by);
    for (int k = 0; k < 4; ++k) {
      // Each arch spans a quarter of the width and ends where the next begins, so the four form
      // one unbroken band.
      const double sx = x + w * k / 4.0;
      cairo_curve_to(cr, sx + w * 0.06, by - h * 0.06, sx + w * 0.19, by - h * 0.06, sx + w * 0.25, by);
    }
    Set(cr, Light(base, 0.6), 0.16);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

// Shoulders and chest in head units (the head's radius is 17), the neck's base at (0, 14).
void Shoulders(cairo_t* cr, const GeneralLook& g) {
  const bool robed = g.cls == UnitClass::Strategist;
  Rgb body = robed ? g.main : Mix(g.trim, Rgb{0.78, 0.80, 0.84}, 0.35);
  // The neck comes first so that the cape and the garment cover its lower end.
  RoundRect(cr, -6, 8, 12, 12, 3);
  ShadeFill(cr, Shaded(g.skin), -6, 8, 12, 12, 1.4);
  if (g.cape) {
    cairo_move_to(cr, -30, 24);
    cairo_curve_to(cr, -40, 34, -44, 50, -46, 70);
    cairo_line_to(cr, 46, 70);
    cairo_curve_to(cr, 44, 50, 40, 34, 30, 24);
    cairo_close_path(cr);
    ShadeFill(cr, Dark(g.main, 0.25), -46, 24, 92, 46, 1.6);
  }
  cairo_move_to(cr, -10, 16);
  cairo_curve_to(cr, -26, 18, -36, 26, -38, 70);
  cairo_line_to(cr, 38, 70);
  cairo_curve_to(cr, 36, 26, 26, 18, 10, 16);
  cairo_close_path(cr);
  ShadeFill(cr, robed ? g.main : g.main, -38, 16, 76, 54, 1.6);
  if (robed) {  // crossed collar
    cairo_move_to(cr, -10, 16);
    cairo_line_to(cr, 6, 44);
    cairo_move_to(cr, 10, 16);
    cairo_line_to(cr, -2, 34);
    // The collar takes the trim colour when the cloth is pale (red above 0.8) and paper otherwise.
    Set(cr, g.cloth.r > 0.8 ? g.trim : kPaper);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
  } else {  // breastplate and shoulder guards
    cairo_move_to(cr, -16, 22);
    cairo_curve_to(cr, -4, 18, 4, 18, 16, 22);
    cairo_line_to(cr, 14, 70);
    cairo_line_to(cr, -14, 70);
    cairo_close_path(cr);
    ShadeFill(cr, body, -16, 18, 32, 52, 1.4);
    for (int row = 0; row < 4; ++row)
      for (int k = 0; k < 5; ++k) {
        // Without a new sub-path cairo would join each arc to the previous one with a straight
        // line. Odd rows shift by 2.5, half the spacing of 5, so the scales interlock.
        cairo_new_sub_path(cr);
        cairo_arc(cr, -10 + k * 5 + (row % 2) * 2.5, 28 + row * 6, 2.6, 0, kPi);
      }
    Set(cr, Shaded(body), 0.9);
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
    // s mirrors the guard's position, but the shading box isn't flipped, so both sides are lit
    // from the top left.
    for (int s = -1; s <= 1; s += 2) {
      Ellipse(cr, s * 27, 30, 13, 10);
      ShadeFill(cr, g.trim, s * 27 - 13, 20, 26, 20, 1.5);
      cairo_move_to(cr, s * 27 - 10, 33);
      cairo_curve_to(cr, s * 27 - 4, 37, s * 27 + 4, 37, s * 27 + 10, 33);
      Set(cr, Shaded(g.trim));
      cairo_set_line_width(cr, 1);
      cairo_stroke(cr);
    }
    Ellipse(cr, 0, 30, 3.5, 3.5);
    Set(cr, kGold);
    cairo_fill(cr);
  }
}

}  // namespace

void DrawPortrait(cairo_t* cr, double x, double y, double w, double h, const GeneralLook& g, PortraitCrop crop) {
  double k, hx, hy;
  switch (crop) {
    case PortraitCrop::Circle:
      // The head is 34 units across, so the divisor sets its share of the height: 85% here, about
      // 40% for Bust and 63% for the default. A circle crop 100 px high gets k = 2.5 and a head
      // from 5.5 to 90.5 px.
      k = h / 40.0;
      hx = x + w / 2;
      hy = y + h * 0.48;
      break;
    case PortraitCrop::Bust:
      k = h / 84.0;
      hx = x + w / 2;
      hy = y + h * 0.36;
      break;
    default:
      k = h / 54.0;
      hx = x + w / 2;
      hy = y + h * 0.40;
      break;
  }
  Backdrop(cr, x, y, w, h, g, hx, hy);
  cairo_save(cr);
  cairo_translate(cr, hx, hy);
  // Line widths scale with k as well, so outlines keep their proportion to the head.
  cairo_scale(cr, k, k);
  // a soft shadow of the head to the bottom right, then the bust and the head
  SoftShadow(cr, 4, 6, 22, 21, 0.35);
  Shoulders(cr, g);
  DrawHead(cr, g, false, 1);
  cairo_restore(cr);
  // a top-left light over the whole picture
  cairo_rectangle(cr, x, y, w, h);
  // Drawn after the restore, in box coordinates and over the finished bust, so that backdrop and
  // figure share the same light. It is clear at the middle of the diagonal, warm before it and
  // violet after it.
  cairo_pattern_t* p = cairo_pattern_create_linear(x, y, x + w, y + h);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.97, 0.88, 0.16);
  cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 1, 0);
  cairo_pattern_add_color_stop_rgba(p, 1, kShade.r, kShade.g, kShade.b, 0.22);
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
  cairo_fill(cr);
}

}  // namespace art
