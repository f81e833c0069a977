#pragma once
// Backgrounds: battle terrain, the title's castle, the town and the stage-map worlds, textured
// with the noise and brushes of Paint.h.
#include "tools/art/Paint.h"

namespace art {

// A side view for battles: sky, far and near hills, textured ground, a river and decorations.
// terrain 0 grass, 1 dry plain, 2 forest, 3 snow, 4 wasteland, 5 green hills.
void DrawLandscape(cairo_t* cr, double w, double h, int terrain, uint32_t seed);
// The title: a dusk sky, mountains, and a walled castle with a tiered keep on the horizon.
void DrawTitleScene(cairo_t* cr, double w, double h);
// The town's ground: walls, paved roads, trees, a market and the river, around the buildings.
void DrawTownGround(cairo_t* cr, double w, double h);
// A stage map: a world seen from above, shaded from a height field, with roads between stages.
void DrawWorldMap(cairo_t* cr, double w, double h, int world, int level);
// A town building: a stone base, timber walls with columns and a tiled roof with upturned eaves.
void DrawBuilding(cairo_t* cr, double w, double h, Rgb roof, uint32_t seed);

}  // namespace art
