#pragma once
// The looks the art tool can draw. Each frame or picture names a look; the look draws into a
// w x h box whose top-left is the cairo origin.
#include <cairo.h>

#include <string>

struct DrawInfo {
  std::string look;
  std::string label;
  std::string color;
  int w = 0, h = 0;
  int index = 0;    // frame index in the sheet (0 for loose pictures)
  int offset = 0;   // index minus the first index of the layout line
  int id = -1;      // id put into the asset name, -1 when none
  int id2 = -1;
  std::string name;  // unit or item name for per-id looks
  int group = 0;     // unit faction or item kind
  int role = 0;      // a general's role (1 맹장, 2 수비, 3 책사, 4 궁기), 0 when unknown
};

// Size a look takes when neither the layout nor the manifest gives one.
void DefaultSize(const std::string& look, int& w, int& h);
// Hot spot a look takes when none is given (most looks: the centre).
void DefaultHot(const std::string& look, int w, int h, int& hx, int& hy);
// Draws one frame at (x, y) of the surface behind cr. Unknown looks draw a labelled button.
void DrawFrame(cairo_t* cr, double x, double y, const DrawInfo& info);
