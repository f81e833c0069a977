/*
 * Paints stylised characters as cairo vector shapes, with a look choosing shapes and colours and a
 * pose supplying angles and offsets. DrawFigure sets up a frame with the feet at y = 0 and up as
 * negative y, then paints from back to front, so a part's place in the sequence decides what it
 * covers. Limbs, head and weapons are drawn around their own origins, and DrawFigure moves and
 * turns the frame before calling them. The helpers share one cairo context and leave its colour
 * and line settings changed, so each shape sets what it needs. DrawHead also offers a portrait
 * view.
 */
#include "tools/art/Figure.h"

#include <cmath>
#include <vector>

namespace art {

namespace {

// Measured in the figure's own units, not pixels: cairo transforms the pen along with the path, so
// an outline grows and shrinks with the scale given to DrawFigure.
constexpr double kLine = 1.6;
const Rgb kSteel = {0.78, 0.80, 0.84};
const Rgb kWood = {0.46, 0.30, 0.17};

// Direction of an arm or weapon angle (0 straight down, pi/2 forward, pi up).
double Sx(double a) { return std::sin(a); }
// Cairo's y grows downwards, so 0 gives (0, 1), pi/2 gives (1, 0) and pi gives (0, -1). To aim a
// part's +y axis along angle a, the frame is turned with cairo_rotate by -a, which is why the
// rotations in DrawFigure carry a minus sign.
double Sy(double a) { return std::cos(a); }

// Consumes the current path, since cairo_stroke clears it; a shape that needs both fill and
// outline can't be filled after this. The round caps and joins stay set in the context afterwards.
void Outline(cairo_t* cr, double w = kLine) {
  Set(cr, kInk);
  cairo_set_line_width(cr, w);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

// ---- head ------------------------------------------------------------------------------------

void Eye(cairo_t* cr, double x, double y, double size, int style, bool hurt, double look) {
  // The three points form a ">" with its tip forward. Both eyes get the same shape, and the early
  // return means style and look have no effect on a hurt face.
  if (hurt) {  // squeezed shut
    cairo_move_to(cr, x - 2.6 * size, y - 1.6 * size);
    cairo_line_to(cr, x + 1.4 * size, y);
    cairo_line_to(cr, x - 2.6 * size, y + 1.6 * size);
    Outline(cr, 1.3);
    return;
  }
  // Style 1 is a wide, narrow eye and style 2 a tall, round one; other values take the middle
  // size. The iris, glint and lid below are all fractions of rx and ry, so a new style only needs
  // its two radii.
  const double rx = (style == 1 ? 3.0 : style == 2 ? 3.1 : 2.6) * size;
  const double ry = (style == 1 ? 1.9 : style == 2 ? 3.9 : 3.2) * size;
  Ellipse(cr, x, y, rx, ry);
  Set(cr, {1, 1, 1});
  cairo_fill(cr);
  // With look at 1 the centre moves 0.35 rx and the half-width is 0.68 rx, so the iris just
  // reaches the front rim of the white. Downwards it ends at 0.2 + 0.78 = 0.98 ry, which leaves it
  // resting on the lower rim. A larger look would push it out of the eye.
  Ellipse(cr, x + look * rx * 0.35, y + 0.2 * ry, rx * 0.68, ry * 0.78);
  Set(cr, {0.16, 0.11, 0.10});
  cairo_fill(cr);
  Ellipse(cr, x + look * rx * 0.35 - rx * 0.25, y - ry * 0.3, rx * 0.25, ry * 0.22);
  Set(cr, {1, 1, 1}, 0.95);
  cairo_fill(cr);
  // the upper lid, heavier for a stern look
  cairo_move_to(cr, x - rx * 1.1, y - ry * 0.45);
  cairo_curve_to(cr, x - rx * 0.5, y - ry * 1.25, x + rx * 0.5, y - ry * 1.25, x + rx * 1.15, y - ry * 0.35);
  Outline(cr, style == 1 ? 1.8 : 1.3);
}

// The stroke runs from the outer end to the inner one, and inner_right tells which side the nose
// is on, so one routine serves both brows. Positive y is down: style 1 goes from y - 0.8 to y +
// 2.2, a fierce slant, while hurt replaces the inner offset with -1.8 whatever the style.
void Brow(cairo_t* cr, double x, double y, double size, int style, bool inner_right, bool hurt) {
  const double w = 3.6 * size, sign = inner_right ? 1 : -1;
  // fierce brows drop at the inner end; hurt ones rise there
  const double drop = hurt ? -1.8 : style == 1 ? 2.2 : 0.0;
  cairo_move_to(cr, x - sign * w, y - (style == 1 ? 0.8 : 0));
  cairo_line_to(cr, x + sign * w, y + drop);
  Set(cr, kInk);
  cairo_set_line_width(cr, style == 2 ? 2.8 : 1.8);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

// Must be painted before the skull, which then hides all but the rim. The ellipse shifts back as
// the face turns: with fx = 5 its centre is at -4 and it reaches x = -21.5, against -16.5 for the
// skull.
void HairBack(cairo_t* cr, const GeneralLook& g, double fx) {
  if (g.headgear == 5) return;  // the hood covers it
  Ellipse(cr, -3 - fx * 0.2, -3, 17.5, 16.5);
  ShadeFill(cr, g.hair, -20, -20, 35, 33, kLine);
  if (g.headgear == 3) {  // a ponytail streaming back
    cairo_move_to(cr, -10, -12);
    cairo_curve_to(cr, -22, -12, -28, -2, -30, 8);
    cairo_curve_to(cr, -24, 0, -18, -4, -12, -4);
    cairo_close_path(cr);
    ShadeFill(cr, g.hair, -30, -12, 20, 20, kLine);
  }
}

// Shapes hang from fx, so they follow the face between the side view and the portrait. Values
// without a case leave the chin bare.
void Beard(cairo_t* cr, const GeneralLook& g, double fx) {
  const Rgb c = g.hair;
  switch (g.beard) {
    case 1:  // moustache
      cairo_move_to(cr, fx - 5, 8.5);
      cairo_curve_to(cr, fx - 2, 6, fx, 6.5, fx + 1, 7.5);
      cairo_curve_to(cr, fx + 2, 6.5, fx + 5, 6, fx + 7, 9);
      cairo_curve_to(cr, fx + 4, 8.5, fx + 2, 9.5, fx + 1, 9);
      cairo_curve_to(cr, fx - 1, 9.5, fx - 3, 9, fx - 5, 8.5);
      ShadeFill(cr, c, fx - 5, 6, 12, 4, 1.0);
      break;
    case 2:  // goatee
      cairo_move_to(cr, fx - 3, 12);
      cairo_line_to(cr, fx + 4, 12);
      cairo_line_to(cr, fx + 1, 21);
      cairo_close_path(cr);
      ShadeFill(cr, c, fx - 3, 12, 7, 9, 1.2);
      break;
    case 3:  // a long beard down the chest
      // The tip at y = 34 is far below the skull's edge at 15.8. It lies over the chest only
      // because DrawFigure paints the head after the torso.
      cairo_move_to(cr, fx - 10, 4);
      cairo_curve_to(cr, fx - 9, 16, fx - 4, 24, fx + 1, 34);
      cairo_curve_to(cr, fx + 5, 24, fx + 10, 16, fx + 11, 4);
      cairo_curve_to(cr, fx + 6, 12, fx - 4, 12, fx - 10, 4);
      cairo_close_path(cr);
      ShadeFill(cr, c, fx - 10, 4, 21, 30, 1.3);
      // A thick moustache stroke in the shaded hair colour, laid over the beard so that it stands
      // out from it.
      cairo_move_to(cr, fx - 4, 8.5);
      cairo_curve_to(cr, fx - 1, 6.5, fx + 3, 6.5, fx + 6, 8.5);
      Set(cr, Shaded(c));
      cairo_set_line_width(cr, 2.2);
      cairo_stroke(cr);
      break;
    case 4:  // a full, bristling beard round the jaw
      cairo_move_to(cr, fx - 14, 0);
      // Nine points run from the left cheek under the chin to the right one, with the radius
      // alternating between 21 and 17 to make the bristles. At i = 4 the angle is pi/2, so the
      // lowest point is x = fx + 1, y = 23, inside the 24-high box passed to ShadeFill.
      for (int i = 0; i <= 8; ++i) {
        const double a = kPi * (0.05 + 0.9 * i / 8.0);
        const double r = i % 2 ? 17 : 21;
        cairo_line_to(cr, fx + 1 - std::cos(a) * r * 0.8, 2 + std::sin(a) * r);
      }
      cairo_line_to(cr, fx + 14, 0);
      cairo_curve_to(cr, fx + 8, 10, fx - 6, 10, fx - 14, 0);
      cairo_close_path(cr);
      ShadeFill(cr, c, fx - 14, 0, 30, 24, 1.3);
      break;
    default:
      break;
  }
}

// Painted last on the head, so brims and bands cover the hair and the top of the brow. The hats
// that show hair first lay a cap of it over the skull, because HairBack only shows around the
// edge.
void Headgear(cairo_t* cr, const GeneralLook& g, double fx) {
  const Rgb metal = g.trim;
  switch (g.headgear) {
    case 0:    // a dome helmet with a brim and a plume
    case 1: {  // the same with two swept wings
      if (g.headgear == 1) {
        // s mirrors the wing about the face's middle line, so a change to the outline affects both
        // sides alike.
        for (int s = -1; s <= 1; s += 2) {
          cairo_move_to(cr, fx + s * 9, -12);
          cairo_curve_to(cr, fx + s * 20, -14, fx + s * 22, -26, fx + s * 16, -34);
          cairo_curve_to(cr, fx + s * 17, -26, fx + s * 13, -20, fx + s * 6, -18);
          cairo_close_path(cr);
          ShadeFill(cr, kGold, fx - 22, -34, 44, 22, 1.2);
        }
      } else {
        cairo_move_to(cr, -2, -19);
        cairo_curve_to(cr, -6, -32, -16, -34, -22, -28);
        cairo_curve_to(cr, -16, -30, -10, -26, -6, -17);
        cairo_close_path(cr);
        // Only the red channel of the main colour is tested: above 0.6 the plume turns yellow,
        // otherwise it is red, which keeps a red plume away from strongly red clothing.
        ShadeFill(cr, g.main.r > 0.6 ? Rgb{0.95, 0.85, 0.4} : Rgb{0.85, 0.16, 0.12}, -22, -34, 20, 17, 1.2);
      }
      // cairo_arc draws a straight line from any current point to the start of the arc; a new
      // sub-path prevents that. Angles from about pi to 2 pi pass over the top because y points
      // down, and closing the path gives the flat lower edge that the brim then covers.
      cairo_new_sub_path(cr);
      cairo_arc(cr, -1, -4, 18.5, kPi * 1.02, kPi * 1.98);
      cairo_close_path(cr);
      ShadeFill(cr, metal, -19, -22, 37, 18, kLine);
      RoundRect(cr, -20, -7, 39, 5, 2);
      ShadeFill(cr, Dark(metal, 0.2), -20, -7, 39, 5, 1.2);
      cairo_move_to(cr, -1, -22);
      cairo_line_to(cr, -1, -7);
      Set(cr, Shaded(metal));
      cairo_set_line_width(cr, 1.4);
      cairo_stroke(cr);
      Ellipse(cr, fx + 2, -5, 2.2, 2.2);  // a boss on the brow
      Set(cr, kGold);
      cairo_fill(cr);
      break;
    }
    case 2:  // hair on top, a small crown holding the topknot
      cairo_arc(cr, -1, -4, 17.8, kPi * 1.05, kPi * 1.95);
      cairo_close_path(cr);
      ShadeFill(cr, g.hair, -18, -22, 36, 18, kLine);
      RoundRect(cr, -7, -30, 12, 10, 2);
      ShadeFill(cr, kGold, -7, -30, 12, 10, 1.2);
      cairo_move_to(cr, -12, -26);
      cairo_line_to(cr, 9, -25);
      Set(cr, kInk);
      cairo_set_line_width(cr, 1.6);
      cairo_stroke(cr);
      break;
    case 3:  // hair on top and a cloth band over the brow
      cairo_arc(cr, -1, -4, 17.8, kPi * 1.05, kPi * 1.95);
      cairo_close_path(cr);
      ShadeFill(cr, g.hair, -18, -22, 36, 18, kLine);
      // The tufts stand at x = -12, -5, 2 and 9. The fabs terms lower those further from the
      // middle so the tips follow the skull: the one at x = 2 peaks at -25.4, the one at -12 only
      // at -22.4.
      for (int i = 0; i < 4; ++i) {  // spiky tufts
        const double x = -12 + i * 7;
        cairo_move_to(cr, x - 4, -18 + std::fabs(x) * 0.2);
        cairo_line_to(cr, x - 1, -26 + std::fabs(x) * 0.3);
        cairo_line_to(cr, x + 3, -18 + std::fabs(x) * 0.2);
        cairo_close_path(cr);
        ShadeFill(cr, g.hair, x - 4, -26, 7, 8, 1.1);
      }
      RoundRect(cr, -18, -10, 36, 5, 2);
      ShadeFill(cr, g.main, -18, -10, 36, 5, 1.2);
      cairo_move_to(cr, -17, -8);
      cairo_curve_to(cr, -24, -6, -26, 0, -30, 2);
      cairo_curve_to(cr, -26, -4, -23, -6, -17, -5);
      cairo_close_path(cr);
      ShadeFill(cr, g.main, -30, -8, 13, 10, 1.1);
      break;
    case 4:  // a scholar's tall gauze hat
      cairo_arc(cr, -1, -4, 17.6, kPi * 1.05, kPi * 1.95);
      cairo_close_path(cr);
      ShadeFill(cr, g.hair, -18, -22, 36, 18, kLine);
      cairo_move_to(cr, -12, -14);
      cairo_line_to(cr, -9, -38);
      cairo_line_to(cr, 7, -36);
      cairo_line_to(cr, 10, -14);
      cairo_close_path(cr);
      ShadeFill(cr, {0.16, 0.15, 0.18}, -12, -38, 22, 24, kLine);
      RoundRect(cr, -13, -18, 24, 5, 1.5);
      ShadeFill(cr, g.trim, -13, -18, 24, 5, 1.0);
      break;
    case 6:  // hair gathered in a round bun with a pin
      cairo_arc(cr, -1, -4, 17.8, kPi * 1.05, kPi * 1.95);
      cairo_close_path(cr);
      ShadeFill(cr, g.hair, -18, -22, 36, 18, kLine);
      Ellipse(cr, -6, -25, 8, 7);
      ShadeFill(cr, g.hair, -14, -32, 16, 14, kLine);
      cairo_move_to(cr, -18, -22);
      cairo_line_to(cr, 6, -29);
      Set(cr, kGold);
      cairo_set_line_width(cr, 2);
      cairo_stroke(cr);
      break;
    case 7:  // an official's cap with long flat wings at the back
      cairo_arc(cr, -1, -4, 17.6, kPi * 1.05, kPi * 1.95);
      cairo_close_path(cr);
      ShadeFill(cr, g.hair, -18, -22, 36, 18, kLine);
      // One bar across the full width stands for both wings. The cap painted after it hides the
      // middle, so the order matters.
      RoundRect(cr, -30, -22, 60, 4, 2);
      ShadeFill(cr, {0.16, 0.15, 0.18}, -30, -22, 60, 4, 1.1);
      cairo_move_to(cr, -13, -10);
      cairo_curve_to(cr, -14, -26, 12, -28, 12, -10);
      cairo_close_path(cr);
      ShadeFill(cr, {0.16, 0.15, 0.18}, -14, -28, 26, 18, kLine);
      RoundRect(cr, -14, -13, 27, 4, 1.5);
      ShadeFill(cr, g.trim, -14, -13, 27, 4, 1.0);
      break;
    case 5:  // a hood that frames the face
      // The path follows the outside of the hood forwards and then returns along the face opening,
      // leaving the features uncovered. HairBack skips this headgear, so no hair shows behind the
      // hood.
      cairo_move_to(cr, -20, 10);
      cairo_curve_to(cr, -24, -18, -10, -26, 0, -24);
      cairo_curve_to(cr, 14, -24, 22, -12, 19, -4);
      cairo_curve_to(cr, 10, -12, -4, -12, -10, -4);
      cairo_curve_to(cr, -12, 2, -12, 8, -10, 14);
      cairo_close_path(cr);
      // Very light cloth, judged by red above 0.8, is swapped for a tan so the hood does not come
      // out near white.
      ShadeFill(cr, g.cloth.r > 0.8 ? Rgb{0.62, 0.56, 0.46} : g.cloth, -24, -26, 46, 40, kLine);
      break;
    default:
      break;
  }
}

}  // namespace

// The origin is the centre of the skull and the face looks towards +x; view 0 is the side view and
// other values give the portrait. Colour and line settings are left changed, so a caller that
// needs its own should wrap the call in cairo_save and cairo_restore, as DrawFigure does.
void DrawHead(cairo_t* cr, const GeneralLook& g, bool hurt, int view) {
  const double fx = view == 0 ? 5 : 1;  // the face's middle line
  HairBack(cr, g, fx);
  // ears behind the face's edge: both in a portrait, the one towards the back in the side view
  for (double ex : view == 0 ? std::vector<double>{-15.5} : std::vector<double>{-16, 16}) {
    // Ears come before the skull so that only their outer part shows: one centred at -16 reaches
    // -19.4, while the skull ends at -16.5.
    Ellipse(cr, ex, 2.5, 3.4, 4.4);
    ShadeFill(cr, g.skin, ex - 3.4, -2, 6.8, 8.8, 1.1);
  }
  Ellipse(cr, 0, 0, 16.5, 15.8);
  ShadeFill(cr, hurt ? Mix(g.skin, {1, 0.55, 0.5}, 0.35) : g.skin, -16, -16, 32, 32, kLine);
  // cheeks
  Ellipse(cr, fx + 8.5, 6, 3, 1.8);
  Set(cr, {0.95, 0.45, 0.40}, 0.28);
  cairo_fill(cr);
  const double far = view == 0 ? 0.85 : 1.0;
  Eye(cr, fx - 5.5, 1.5, far, g.eyes, hurt, view == 0 ? 1 : 0.3);
  Eye(cr, fx + 5.5, 1.5, 1.0, g.eyes, hurt, view == 0 ? 1 : 0.3);
  // The brow on the left has its inner end on the right, and the other one the reverse; swapping
  // the flags would turn a fierce look into a worried one.
  Brow(cr, fx - 5.5, -4.5, far, g.brows, true, hurt);
  Brow(cr, fx + 5.5, -4.5, 1.0, g.brows, false, hurt);
  // nose and mouth
  cairo_move_to(cr, fx + 1.2, 3.5);
  cairo_line_to(cr, fx + 2.4, 6.5);
  cairo_line_to(cr, fx + 0.8, 6.8);
  Set(cr, Shaded(g.skin));
  cairo_set_line_width(cr, 1.1);
  cairo_stroke(cr);
  if (hurt) {
    Ellipse(cr, fx + 1, 10.5, 2.6, 2.0);
    Set(cr, {0.45, 0.10, 0.10});
    cairo_fill(cr);
  } else {
    cairo_move_to(cr, fx - 2, 10);
    // The control points bend the line between two ends at y = 10. With fierce brows 9.2 lifts the
    // middle to 9.4, a frown; otherwise 11.2 lowers it to 10.9, a slight smile.
    cairo_curve_to(cr, fx, g.brows == 1 ? 9.2 : 11.2, fx + 2, g.brows == 1 ? 9.2 : 11.2, fx + 4, 10);
    Outline(cr, 1.2);
  }
  // Beard after mouth and headgear after beard: each is meant to overlap what was painted before
  // it.
  Beard(cr, g, fx);
  Headgear(cr, g, fx);
}

namespace {

// ---- weapons, drawn along +y from the hand --------------------------------------------------

double WeaponReach(const GeneralLook& g) {
  // Length from the hand, used only to size the swing trail. DrawFigure adds the arm's 16 and caps
  // the sum at 46, so among these values only the strategist's fan, at 22 + 16 = 38, falls below
  // the cap.
  switch (g.cls) {
    case UnitClass::Cavalry: return 52;
    case UnitClass::Infantry: return g.weapon == 1 ? 44 : 36;
    case UnitClass::Strategist: return g.weapon == 1 ? 44 : 22;
    default: return 30;
  }
}

// The sides stay parallel until w short of y1 and then meet in the point, so y1 - y0 has to exceed
// w. The straight sword, from 6 to 36 with w = 4.6, starts to taper at 31.4; the highlight stops
// there too.
void Blade(cairo_t* cr, double y0, double y1, double w, Rgb c) {
  cairo_move_to(cr, -w / 2, y0);
  cairo_line_to(cr, w / 2, y0);
  cairo_line_to(cr, w / 2, y1 - w);
  cairo_line_to(cr, 0, y1);
  cairo_line_to(cr, -w / 2, y1 - w);
  cairo_close_path(cr);
  ShadeFill(cr, c, -w / 2, y0, w, y1 - y0, 1.2);
  cairo_move_to(cr, 0, y0 + 2);
  cairo_line_to(cr, 0, y1 - w);
  Set(cr, {1, 1, 1}, 0.6);
  cairo_set_line_width(cr, 0.9);
  cairo_stroke(cr);
}

void Shaft(cairo_t* cr, double y0, double y1, Rgb c) {
  RoundRect(cr, -1.8, y0, 3.6, y1 - y0, 1.5);
  ShadeFill(cr, c, -1.8, y0, 3.6, y1 - y0, 1.1);
}

// The hand is the origin and the weapon points along +y, so a negative shaft start is the butt
// sticking out behind the grip. Heads begin before the shaft ends to leave no gap: the spear's
// shaft runs to 34 and its head starts at 30. Classes without a case, such as townsfolk, stay
// empty-handed, and DrawFigure sends archers to Bow instead.
void Weapon(cairo_t* cr, const GeneralLook& g) {
  switch (g.cls) {
    case UnitClass::Infantry:
      if (g.weapon == 1) {  // spear
        Shaft(cr, -22, 34, kWood);
        cairo_move_to(cr, 0, 30);
        cairo_curve_to(cr, 6, 34, 5, 40, 0, 46);
        cairo_curve_to(cr, -5, 40, -6, 34, 0, 30);
        ShadeFill(cr, kSteel, -6, 30, 12, 16, 1.2);
        Ellipse(cr, 0, 29, 3, 2);
        Set(cr, {0.85, 0.16, 0.12});
        cairo_fill(cr);
      } else if (g.weapon == 2) {  // axe
        Shaft(cr, -6, 38, kWood);
        cairo_move_to(cr, 1, 26);
        cairo_curve_to(cr, 14, 22, 18, 34, 14, 42);
        cairo_curve_to(cr, 10, 38, 6, 38, 1, 38);
        cairo_close_path(cr);
        ShadeFill(cr, kSteel, 1, 22, 17, 20, 1.2);
      } else {  // straight sword
        Shaft(cr, -5, 4, {0.30, 0.18, 0.12});
        RoundRect(cr, -6, 3, 12, 3.5, 1.5);
        ShadeFill(cr, kGold, -6, 3, 12, 3.5, 1.0);
        Blade(cr, 6, 36, 4.6, kSteel);
      }
      break;
    case UnitClass::Cavalry:
      Shaft(cr, -26, 44, g.weapon == 2 ? Rgb{0.62, 0.14, 0.12} : kWood);
      if (g.weapon == 0) {  // crescent glaive
        cairo_move_to(cr, -2, 40);
        cairo_curve_to(cr, 10, 44, 14, 56, 4, 66);
        cairo_curve_to(cr, 4, 58, -2, 52, -2, 46);
        cairo_close_path(cr);
        ShadeFill(cr, kSteel, -2, 40, 16, 26, 1.2);
      } else if (g.weapon == 1) {  // a wavy snake spear
        cairo_move_to(cr, -2.5, 42);
        // Up one edge and, after the tip, down the other with the same zigzag. The edges stay 4
        // apart, from -2.5 to 1.5 on even steps and from 0.5 to 4.5 on odd ones, so the blade
        // waves without changing width.
        for (int i = 0; i <= 6; ++i) cairo_line_to(cr, (i % 2 ? 2.5 : -0.5) - 2, 42 + i * 3.5);
        cairo_line_to(cr, 0, 68);
        for (int i = 6; i >= 0; --i) cairo_line_to(cr, (i % 2 ? 2.5 : -0.5) + 2, 42 + i * 3.5);
        cairo_close_path(cr);
        ShadeFill(cr, kSteel, -3, 42, 6, 26, 1.1);
      } else {  // halberd: a point and a side crescent
        Blade(cr, 42, 62, 4.5, kSteel);
        cairo_move_to(cr, 1, 44);
        cairo_curve_to(cr, 12, 40, 14, 52, 10, 56);
        cairo_curve_to(cr, 8, 50, 5, 49, 1, 50);
        cairo_close_path(cr);
        ShadeFill(cr, kSteel, 1, 40, 13, 16, 1.1);
      }
      // a tassel under the head
      cairo_move_to(cr, 0, 40);
      cairo_curve_to(cr, -6, 36, -8, 30, -6, 26);
      Set(cr, g.trim);
      cairo_set_line_width(cr, 2.4);
      cairo_stroke(cr);
      break;
    case UnitClass::Strategist:
      if (g.weapon == 1) {  // a staff with a jewel
        Shaft(cr, -16, 30, kWood);
        Ellipse(cr, 0, 33, 4.5, 4.5);
        ShadeFill(cr, {0.4, 0.85, 0.9}, -4.5, 28.5, 9, 9, 1.1);
      } else {  // a feather fan (0) or a folding paper fan (2)
        Shaft(cr, -2, 6, {0.30, 0.18, 0.12});
        cairo_move_to(cr, 0, 4);
        const Rgb face = g.weapon == 0 ? Rgb{0.97, 0.96, 0.92} : Mix(g.trim, {1, 1, 1}, 0.4);
        // Seven points spread from -0.75 to 0.75 radians around the handle. For the feather fan
        // the odd ones reach 22.5 instead of 20, giving a scalloped edge; the paper fan keeps an
        // even curve.
        for (int i = 0; i <= 6; ++i) {
          const double a = -0.75 + i * 0.25, r = 20 + (i % 2) * (g.weapon == 0 ? 2.5 : 0);
          cairo_line_to(cr, std::sin(a) * r, 4 + std::cos(a) * r);
        }
        cairo_close_path(cr);
        ShadeFill(cr, face, -15, 4, 30, 22, 1.2);
        // The outermost two ribs are skipped because they coincide with the sides of the fan. The
        // others stop at 18, short of the rim.
        for (int i = 1; i < 6; ++i) {
          const double a = -0.75 + i * 0.25;
          cairo_move_to(cr, 0, 5);
          cairo_line_to(cr, std::sin(a) * 18, 4 + std::cos(a) * 18);
        }
        Set(cr, Shaded(face), 0.8);
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
      }
      break;
    default:
      break;
  }
}

// A bow held at the hand, its limbs across the arm; the string pulled back by `draw`.
void Bow(cairo_t* cr, const GeneralLook& g, double pull, bool nocked) {
  // Weapon 1 is the longer bow. The limb tips and the string's ends are all derived from this
  // half-length, so they stay attached when it changes.
  const double half = g.weapon == 1 ? 26 : 20;
  // in the hand's frame: +y along the arm (forward), the bow's limbs along x
  cairo_move_to(cr, -half, -2);
  // Two curves share their end points, so the limbs taper to nothing at the tips. In the middle
  // the front curve reaches y = 7 and the back one 4.75, which gives the grip its thickness.
  cairo_curve_to(cr, -half * 0.5, 10, half * 0.5, 10, half, -2);
  cairo_curve_to(cr, half * 0.5, 7, -half * 0.5, 7, -half, -2);
  cairo_close_path(cr);
  ShadeFill(cr, g.weapon == 2 ? Rgb{0.25, 0.18, 0.16} : Rgb{0.55, 0.34, 0.16}, -half, -2, 2 * half, 12, 1.2);
  // At pull 0 the string is straight at y = -2; at pull 1 its middle is at -18, back towards the
  // shoulder. The arrow's tail follows this point while its head stays at 22.
  const double sy = -2 - pull * 16;
  cairo_move_to(cr, -half, -2);
  cairo_line_to(cr, 0, sy);
  cairo_line_to(cr, half, -2);
  Set(cr, {0.95, 0.93, 0.85});
  cairo_set_line_width(cr, 0.9);
  cairo_stroke(cr);
  if (nocked) {
    cairo_move_to(cr, 0, sy);
    cairo_line_to(cr, 0, 20);
    Set(cr, kWood);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    cairo_move_to(cr, -2.5, 16);
    cairo_line_to(cr, 0, 22);
    cairo_line_to(cr, 2.5, 16);
    cairo_close_path(cr);
    Set(cr, kSteel);
    cairo_fill(cr);
  }
}

void Horse(cairo_t* cr, const GeneralLook& g, double stride) {
  const Rgb c = g.horse;
  const Rgb mane = c.r > 0.8 ? Rgb{0.75, 0.72, 0.68} : Dark(c, 0.5);
  // legs: far pair first, darker
  const double swing = stride * 6;
  const double lx[4] = {-18 + swing, 14 - swing, -13 - swing, 19 + swing};
  for (int i = 0; i < 4; ++i) {
    const Rgb lc = i < 2 ? Shaded(c) : c;
    cairo_move_to(cr, lx[i] + (i % 2 ? 0 : 2) - 3, -22);
    cairo_line_to(cr, lx[i] + 3, -22);
    cairo_line_to(cr, lx[i] + 2.2, -4);
    cairo_line_to(cr, lx[i] - 2.2, -4);
    cairo_close_path(cr);
    ShadeFill(cr, lc, lx[i] - 3, -22, 6, 18, 1.2);
    RoundRect(cr, lx[i] - 3, -5, 6, 5, 1.5);
    Set(cr, kInk);
    cairo_fill(cr);
  }
  // tail
  cairo_move_to(cr, -24, -30);
  cairo_curve_to(cr, -34, -28, -36, -16, -32, -8);
  cairo_curve_to(cr, -30, -16, -28, -22, -22, -24);
  cairo_close_path(cr);
  ShadeFill(cr, mane, -36, -30, 14, 22, 1.2);
  // body, neck and head
  Ellipse(cr, 0, -28, 26, 11);
  // The body reaches down to y = -17 and the legs start at -22, so painting it after them hides
  // where they join.
  ShadeFill(cr, c, -26, -39, 52, 22, kLine);
  cairo_move_to(cr, 12, -36);
  cairo_curve_to(cr, 18, -46, 24, -54, 32, -54);
  cairo_curve_to(cr, 40, -52, 44, -44, 42, -40);
  cairo_curve_to(cr, 38, -38, 34, -40, 30, -40);
  cairo_curve_to(cr, 28, -34, 24, -28, 20, -22);
  cairo_close_path(cr);
  ShadeFill(cr, c, 12, -54, 32, 32, kLine);
  cairo_move_to(cr, 14, -38);
  cairo_curve_to(cr, 18, -50, 24, -58, 30, -56);
  cairo_curve_to(cr, 24, -52, 22, -46, 20, -36);
  cairo_close_path(cr);
  ShadeFill(cr, mane, 14, -58, 16, 22, 1.1);
  Ellipse(cr, 35, -48, 1.6, 1.6);
  Set(cr, kInk);
  cairo_fill(cr);
  // saddle cloth and bridle
  cairo_move_to(cr, -12, -38);
  cairo_line_to(cr, 8, -38);
  cairo_line_to(cr, 10, -22);
  cairo_line_to(cr, -14, -22);
  cairo_close_path(cr);
  ShadeFill(cr, g.main, -14, -38, 24, 16, 1.2);
  cairo_move_to(cr, -13, -24);
  cairo_line_to(cr, 9, -24);
  Set(cr, kGold);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  cairo_move_to(cr, 30, -52);
  cairo_line_to(cr, 40, -42);
  cairo_move_to(cr, 40, -42);
  cairo_line_to(cr, 8, -44);
  Set(cr, g.trim);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
}

// bottom is a negative height above the feet, so the shading box is 56 + bottom high: -10 gives
// 46. Flutter moves only the trailing lower corner and its curve, while the neck stays fixed.
void Cape(cairo_t* cr, const GeneralLook& g, double flutter, double bottom) {
  cairo_move_to(cr, -8, -56);
  cairo_curve_to(cr, -16, -46, -22 - flutter, bottom + 12, -26 - flutter * 1.5, bottom);
  cairo_line_to(cr, -8, bottom + 4);
  cairo_line_to(cr, 2, -54);
  cairo_close_path(cr);
  ShadeFill(cr, Dark(g.main, 0.25), -26, -56, 28, 56 + bottom, kLine);
}

// Stride spreads the feet from their rest at -6 and 4: stride 1 puts them at -10 and 8, and stride
// -1 brings them almost together at -2 and 0. The far leg comes first so the near one overlaps it.
void Legs(cairo_t* cr, const GeneralLook& g, double stride) {
  const double s = stride * 4;
  const double x[2] = {-6 - s, 4 + s};
  for (int i = 0; i < 2; ++i) {
    RoundRect(cr, x[i] - 3.5, -24, 7.5, 20, 2.5);
    ShadeFill(cr, i == 0 ? Shaded(g.cloth) : Dark(g.cloth, 0.35), x[i] - 3.5, -24, 7.5, 20, 1.3);
    cairo_move_to(cr, x[i] - 4.5, -7);
    cairo_line_to(cr, x[i] + 4, -7);
    cairo_line_to(cr, x[i] + 7.5, -2);
    cairo_line_to(cr, x[i] + 7.5, 0);
    cairo_line_to(cr, x[i] - 4.5, 0);
    cairo_close_path(cr);
    ShadeFill(cr, {0.22, 0.16, 0.14}, x[i] - 4.5, -7, 12, 7, 1.2);
  }
}

// Armoured torso with a plated skirt (fighters), from the shoulders (-56) to the hips (-20).
void Armour(cairo_t* cr, const GeneralLook& g, double skirtBottom) {
  // The skirt goes down first, the breastplate overlaps its top, and the belt finally covers the
  // seam between them. skirtBottom is negative, like the cape's bottom, so the skirt's height is
  // skirtBottom + 36.
  cairo_move_to(cr, -13, -36);
  cairo_line_to(cr, 13, -36);
  cairo_line_to(cr, 15, skirtBottom);
  cairo_line_to(cr, -15, skirtBottom);
  cairo_close_path(cr);
  ShadeFill(cr, g.main, -15, -36, 30, skirtBottom + 36, kLine);
  for (int i = -1; i <= 1; ++i) {
    cairo_move_to(cr, i * 6.5, -34);
    cairo_line_to(cr, i * 7.2, skirtBottom - 1);
  }
  Set(cr, Shaded(g.main));
  cairo_set_line_width(cr, 0.9);
  cairo_stroke(cr);
  cairo_move_to(cr, -12, -57);
  cairo_line_to(cr, 12, -57);
  cairo_line_to(cr, 11, -34);
  cairo_line_to(cr, -11, -34);
  cairo_close_path(cr);
  ShadeFill(cr, Mix(g.trim, kSteel, 0.35), -12, -57, 24, 23, kLine);
  // scale rows on the breastplate
  for (int row = 0; row < 3; ++row)
    for (int k = 0; k < 4; ++k) {
      // Each scale is the lower half of a circle, since 0 to pi runs through the downward side.
      // The new sub-path keeps neighbouring scales from being joined by lines, and the middle row
      // shifts by 2.5, half the spacing, to interlock.
      cairo_new_sub_path(cr);
      cairo_arc(cr, -7.5 + k * 5 + (row % 2) * 2.5, -52 + row * 5.5, 2.6, 0, kPi);
    }
  Set(cr, Shaded(Mix(g.trim, kSteel, 0.35)), 0.9);
  cairo_set_line_width(cr, 0.9);
  cairo_stroke(cr);
  RoundRect(cr, -13, -37, 26, 4.5, 1.5);
  ShadeFill(cr, g.cloth.r > 0.8 ? Rgb{0.55, 0.22, 0.14} : kGold, -13, -37, 26, 4.5, 1.1);
  Ellipse(cr, 1, -35, 2.6, 2.6);
  Set(cr, kGold);
  cairo_fill(cr);
}

// A long robe with wide sleeves for strategists and townsfolk.
void Robe(cairo_t* cr, const GeneralLook& g, double sway, Rgb c, double hem) {
  // sway moves the front hem by its full amount and the back hem by half, so the robe widens as
  // well as leans when it is positive. The shoulders do not move.
  cairo_move_to(cr, -11, -57);
  cairo_line_to(cr, 11, -57);
  cairo_curve_to(cr, 13, -40, 16 + sway, -20, 18 + sway, hem);
  cairo_line_to(cr, -17 + sway * 0.5, hem);
  cairo_curve_to(cr, -15, -20, -13, -40, -11, -57);
  cairo_close_path(cr);
  ShadeFill(cr, c, -17, -57, 35, 57 + hem, kLine);
  // the collar's cross and a sash
  cairo_move_to(cr, -8, -57);
  cairo_line_to(cr, 3, -42);
  cairo_line_to(cr, 9, -57);
  Set(cr, g.cloth.r > 0.8 ? g.trim : kPaper);
  cairo_set_line_width(cr, 2.4);
  cairo_stroke(cr);
  RoundRect(cr, -14, -38, 28, 4.5, 1.5);
  ShadeFill(cr, g.trim, -14, -38, 28, 4.5, 1.0);
  cairo_move_to(cr, 2, -34);
  cairo_line_to(cr, 4, -18);
  Set(cr, g.trim);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  cairo_move_to(cr, -2, -32);
  cairo_curve_to(cr, -1, -24, 0, -14, -1, hem - 3);
  Set(cr, Shaded(c));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

// The hand is centred 16 from the shoulder. DrawFigure uses the same 16 to find where the weapon
// is held, so the two must change together or the weapon leaves the hand.
void Arm(cairo_t* cr, Rgb sleeve, Rgb skin, bool wide) {
  // in the shoulder's frame, +y along the arm
  if (wide) {
    cairo_move_to(cr, -4, 0);
    cairo_line_to(cr, 4, 0);
    cairo_line_to(cr, 7, 14);
    cairo_line_to(cr, -6, 15);
    cairo_close_path(cr);
    ShadeFill(cr, sleeve, -6, 0, 13, 15, 1.3);
  } else {
    RoundRect(cr, -3.5, -1, 7, 15, 3);
    ShadeFill(cr, sleeve, -3.5, -1, 7, 15, 1.3);
  }
  Ellipse(cr, 0, 16, 3.4, 3.4);
  ShadeFill(cr, skin, -3.4, 12.6, 6.8, 6.8, 1.2);
}

void Trail(cairo_t* cr, double sx, double sy, double from, double to, double r0, double r1, Rgb tint) {
  // Converts figure angles (0 down, pi/2 forward) to cairo's (0 forward, pi/2 down). The order
  // flips: a sweep from 2.5 to 1.0 becomes -0.93 to 0.57. A sweep that does not go from a larger
  // angle to a smaller one draws nothing, and it returns before the pattern is created.
  const double t0 = kPi / 2 - from, t1 = kPi / 2 - to;
  if (t1 <= t0) return;
  cairo_pattern_t* p = cairo_pattern_create_radial(sx, sy, r0, sx, sy, r1);
  const Rgb a = Light(tint, 0.75);
  cairo_pattern_add_color_stop_rgba(p, 0, a.r, a.g, a.b, 0);
  cairo_pattern_add_color_stop_rgba(p, 0.7, a.r, a.g, a.b, 0.55);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0.9);
  cairo_new_path(cr);
  cairo_arc(cr, sx, sy, r1, t0, t1);
  // The return arc runs inside the outer one and stops 15% short of the oldest end, so the trail's
  // tail is slanted instead of cut square.
  cairo_arc_negative(cr, sx, sy, r0 + (r1 - r0) * 0.55, t1, t0 + (t1 - t0) * 0.15);
  cairo_close_path(cr);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  // cairo_set_source holds its own reference, so this releases only the one from creation.
  cairo_pattern_destroy(p);
}

}  // namespace

// The pose's dx and bob are added outside the scale, so they are in the caller's units, not the
// figure's. Everything below works in the scaled frame, and the closing cairo_restore gives the
// caller back its transform, colour and line settings.
void DrawFigure(cairo_t* cr, double cx, double feet, double scale, const GeneralLook& g, const FigurePose& p) {
  const bool rider = g.cls == UnitClass::Cavalry;
  const bool robed = g.cls == UnitClass::Strategist || g.cls == UnitClass::Townsfolk;
  cairo_save(cr);
  cairo_translate(cr, cx + p.dx, feet + p.bob);
  cairo_scale(cr, scale, scale);
  // Leaning pivots on the feet because the origin is already there. The build stretch comes after
  // it, so it acts along the body's own axes; the other order would skew a leaning figure.
  cairo_rotate(cr, p.lean);
  // The remainder wraps the build, so 3 looks like 0: slim and slightly tall. Feet stay on the
  // ground because y = 0 is unchanged by the stretch.
  static const double widths[] = {0.9, 1.0, 1.12}, heights[] = {1.04, 1.0, 0.95};
  cairo_scale(cr, widths[g.build % 3], heights[g.build % 3]);
  if (rider) {
    Horse(cr, g, p.stride);
    cairo_translate(cr, -2, 16);  // the rider sits on the saddle
  }
  // Arm, weapon, trail and shoulder guard all start from this point.
  const double shoulderX = 5, shoulderY = -52;
  const double armA = p.arm;
  // For archers the added quarter turn is undone again just before Bow is called, so the bow ends
  // up aligned with the arm. Others get a raised weapon: an arm hanging at 0 holds it at 0.86 pi,
  // nearly upright. For them swing comes first, then a rest angle of 0 or more; a negative rest
  // means none was set.
  const double wpn = g.cls == UnitClass::Archer ? armA + kPi / 2 : armA + kPi * 0.86;
  // weapon angle: archers hold the bow across the arm, the rest hold their weapon up from the hand
  const double weaponAngle =
      g.cls == UnitClass::Archer ? wpn : (p.swing ? armA + 0.3 : (p.rest >= 0 ? p.rest : wpn));
  if (g.cape) Cape(cr, g, p.stride * 3 + (p.hurt ? 4 : 0), rider ? -26 : -10);
  if (g.cls == UnitClass::Archer) {  // quiver on the back
    cairo_save(cr);
    cairo_translate(cr, -9, -44);
    cairo_rotate(cr, 0.5);
    for (int i = 0; i < 3; ++i) {
      cairo_move_to(cr, -3 + i * 3, -12);
      cairo_line_to(cr, -3 + i * 3, -2);
    }
    Set(cr, {0.95, 0.93, 0.88});
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    RoundRect(cr, -5, -4, 10, 22, 2.5);
    ShadeFill(cr, {0.50, 0.30, 0.16}, -5, -4, 10, 22, 1.2);
    cairo_restore(cr);
  }
  // the far arm, behind the body
  cairo_save(cr);
  cairo_translate(cr, -6, -53);
  // An archer's far arm reaches forward and rises from 1.3 to 1.65 radians as draw goes from 0 to
  // 1. For the others it swings with the step, 0.05 at stride 1 and 0.45 at stride -1, and a hit
  // throws it 0.8 further forward.
  const double farArm = g.cls == UnitClass::Archer ? 1.3 + p.draw * 0.35 : 0.25 - p.stride * 0.2 + (p.hurt ? 0.8 : 0);
  cairo_rotate(cr, -farArm);
  Arm(cr, Shaded(robed ? g.main : g.cloth), Shaded(g.skin), robed);
  cairo_restore(cr);
  // A strategist's robe ends at -1 and would hide the legs. Townsfolk keep theirs because their
  // hem stops at -8, leaving the boots in view.
  if (!rider && g.cls != UnitClass::Strategist) Legs(cr, g, p.stride);
  if (rider) {  // the rider's leg over the horse's flank
    cairo_move_to(cr, -4, -24);
    cairo_line_to(cr, 6, -24);
    cairo_line_to(cr, 10, -10);
    cairo_line_to(cr, 4, -8);
    cairo_close_path(cr);
    ShadeFill(cr, Dark(g.cloth, 0.3), -4, -24, 14, 16, 1.3);
    RoundRect(cr, 2, -10, 11, 5, 2);
    ShadeFill(cr, {0.22, 0.16, 0.14}, 2, -10, 11, 5, 1.2);
  }
  if (robed) Robe(cr, g, p.stride * 2, g.cls == UnitClass::Townsfolk ? g.cloth : g.main, g.cls == UnitClass::Townsfolk ? -8 : -1);
  else Armour(cr, g, rider ? -26 : -20);
  if (g.cls == UnitClass::Infantry) {  // the round shield on the near arm
    Ellipse(cr, -3, -40, 11, 12);
    // A very light or yellow trim is replaced by the main colour for the shield's face.
    ShadeFill(cr, g.trim.r > 0.9 && g.trim.g > 0.85 ? g.main : g.trim, -14, -52, 22, 24, kLine);
    Ellipse(cr, -3, -40, 7, 8);
    Set(cr, Shaded(g.main));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    Ellipse(cr, -3, -40, 2.6, 2.6);
    Set(cr, kGold);
    cairo_fill(cr);
  }
  // the head
  cairo_save(cr);
  cairo_translate(cr, 1, -72);
  DrawHead(cr, g, p.hurt, 0);
  cairo_restore(cr);
  // the weapon arm and its weapon
  const double hx = shoulderX + Sx(armA) * 16, hy = shoulderY + Sy(armA) * 16;
  if (p.trailFrom > 0 && g.cls != UnitClass::Archer) {
    // the sweep's last stretch, kept inside the frame above the shoulder
    const double reach = std::fmin(16 + WeaponReach(g), 46);
    // trailFrom is an arm angle, and the 0.3 matches the lead a swinging weapon has over the arm.
    // The start is held to 1.4 radians behind the weapon: with the weapon at 1.3 and trailFrom
    // 2.8, it is 2.7 instead of 3.1. Painting it here keeps the trail behind the arm and weapon.
    Trail(cr, shoulderX, shoulderY, std::fmin(p.trailFrom + 0.3, weaponAngle + 1.4), weaponAngle, reach * 0.5, reach,
          g.main);
  }
  cairo_save(cr);
  cairo_translate(cr, shoulderX, shoulderY);
  cairo_rotate(cr, -armA);
  Arm(cr, robed ? g.main : g.cloth, g.skin, robed);
  cairo_restore(cr);
  cairo_save(cr);
  cairo_translate(cr, hx, hy);
  cairo_rotate(cr, -weaponAngle);
  if (g.cls == UnitClass::Archer) {
    cairo_rotate(cr, kPi / 2);  // limbs across the arm, the arrow along it
    // The nocked arrow disappears exactly when loose is set, and the flying one below takes its
    // place, so the two are not shown together.
    Bow(cr, g, p.draw, !p.loose);
  } else {
    Weapon(cr, g);
  }
  cairo_restore(cr);
  if (g.cls == UnitClass::Archer && p.loose) {  // the arrow streaks off
    // The tip is 26 beyond the hand along the arm and the tail 22 behind the tip. The gradient
    // uses the same two points, fading from clear at the tail to nearly white at the tip, so they
    // have to move together.
    const double ax = hx + Sx(armA) * 26, ay = hy + Sy(armA) * 26;
    cairo_move_to(cr, ax - Sx(armA) * 22, ay - Sy(armA) * 22);
    cairo_line_to(cr, ax, ay);
    cairo_pattern_t* pt = cairo_pattern_create_linear(ax - Sx(armA) * 22, ay - Sy(armA) * 22, ax, ay);
    cairo_pattern_add_color_stop_rgba(pt, 0, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(pt, 1, 1, 1, 0.9, 1);
    cairo_set_source(cr, pt);
    cairo_set_line_width(cr, 2.4);
    cairo_stroke(cr);
    cairo_pattern_destroy(pt);
  }
  // shoulder guard over the arm's top
  if (!robed) {
    // Comes after the arm so that it hides the joint at the shoulder; robed figures have no guard.
    Ellipse(cr, shoulderX - 1, shoulderY - 1, 6.5, 5);
    ShadeFill(cr, g.trim, shoulderX - 7.5, shoulderY - 6, 13, 10, 1.3);
  }
  cairo_restore(cr);
}

}  // namespace art
