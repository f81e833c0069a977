#pragma once
// Per-sheet frame layouts read from sheets/*.txt. A block starts with "[sheet name]"; each line
// below it describes one frame or a range:  A[-B] LOOK WxH [hot=X,Y] [at=L,T[@X,Y]] [color=C]
// [label=TEXT].  at= places the frame's top-left at screen (L, T) when the frame is drawn at
// (X, Y) (400, 240 by default), which sets the hot spot to (X - L, Y - T).
#include <map>
#include <string>

struct FrameSpec {
  std::string look;
  int w = 0, h = 0;
  bool hotSet = false;
  int hx = 0, hy = 0;
  std::string label;
  std::string color;
  int first = 0;  // first index of the range the line described
};

using SheetLayout = std::map<int, FrameSpec>;

// Reads every *.txt in dir (sorted by name) into layouts keyed by sheet name. false + error on a
// malformed line.
bool LoadLayouts(const std::string& dir, std::map<std::string, SheetLayout>& layouts, std::string& error);
