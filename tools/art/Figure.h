#pragma once
// Battle figures: a large-headed general facing right, with its class's silhouette and weapon.
#include "tools/art/Style.h"

namespace art {

struct FigurePose {
  double lean = 0;      // body tilt about the feet, radians (positive leans forward)
  double dx = 0, bob = 0;
  double arm = 0.3;     // weapon arm from straight down, radians forward (pi: straight up)
  double trailFrom = -1;  // > 0: a strike trail sweeps from this arm angle to arm
  double draw = 0;      // archers: how far the string is pulled, 0..1
  double stride = 0;    // leg (or the horse's gait) phase, -1..1
  double rest = -1;     // >= 0: the weapon's own angle when it is not swung (a standing stance)
  bool swing = false;   // the weapon follows the arm's line (a strike) rather than standing up
  bool hurt = false;
  bool loose = false;   // archers: the arrow has just left
};

// Draws the general with its feet at (cx, feet); at scale 1 it stands about 98 px tall.
void DrawFigure(cairo_t* cr, double cx, double feet, double scale, const GeneralLook& look, const FigurePose& p);

// The head alone, centred at (0, 0) with radius 17 (used by the figure and the portraits).
// view: 0 the figure's three-quarter view to the right, 1 a portrait's near-front view.
void DrawHead(cairo_t* cr, const GeneralLook& look, bool hurt, int view);

}  // namespace art
