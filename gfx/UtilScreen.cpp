// The utilities that touch the screen: the pause switch (it marks the render target lost) and the
// waiting spinner drawn by the frame loop, the loading screen and the title.
#include "core/FrameGlobals.h"
#include "gfx/Graphics.h"
#include "save/Util.h"

namespace {
constexpr int kSpinnerStep = 36;  // degrees between dots: ten dots
constexpr int kSpinnerMaxDots = 10;
constexpr int kSpinnerSlot = 0;   // "common/loading"
}  // namespace

void CUtil::SetPause() {
  if (g_Grp) g_Grp->Pause();
  g_bPause = true;
}

void CUtil::SetResume() {
  if (g_Grp) g_Grp->Resume();
  g_bPause = false;
}

void CUtil::DrawSpinner(int cx, int cy, int sx, int sy) {
  if (!g_Grp) return;
  Point2D dots[kSpinnerMaxDots];
  int n = 0;
  PointCycle(dots, cx, cy, sx, sy, kSpinnerStep, &n, nullptr, kSpinnerMaxDots);
  if (n <= 0) return;
  for (int i = 0; i < n; ++i)
    g_Grp->SpriteBlt(kSpinnerSlot, 9 - ((i + g_ProcTimer % n) % 10), dots[i].x, dots[i].y, 0);
}
