#pragma once
// Portraits: a general's head and shoulders over a backdrop of its faction.
#include "tools/art/Style.h"

namespace art {

enum class PortraitCrop { Card, Circle, Bust };

// Fills the box (x, y, w, h) with the portrait; the caller clips it to its frame.
void DrawPortrait(cairo_t* cr, double x, double y, double w, double h, const GeneralLook& look, PortraitCrop crop);

}  // namespace art
