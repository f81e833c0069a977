/*
 * Draws the account client's banners over a darkened title and turns a touch into either an opened
 * page or a hide. Nothing is drawn or touched without the client. The close button's hit box comes
 * from the slot, frame and position that also draw it.
 */
#include "shell/TitleBanner.h"

#include "gfx/Graphics.h"
#include "platform/Log.h"
#include "shell/HttpCtrl2.h"

namespace {
constexpr int kCloseSlot = 42, kCloseFrame = 29, kCloseX = 620, kCloseY = 130;

bool InDrawnClose(int x, int y) {
  if (!g_Grp || !g_Grp->GetFrame(kCloseSlot, kCloseFrame)) return false;
  const GrpPoint p = g_Grp->GetSpritePos(kCloseSlot, kCloseFrame, kCloseX, kCloseY);
  const int w = g_Grp->GetSpriteSizeX(kCloseSlot, kCloseFrame), h = g_Grp->GetSpriteSizeY(kCloseSlot, kCloseFrame);
  return x >= p.x && x < p.x + w && y >= p.y && y < p.y + h;
}
}  // namespace

bool TitleBannerShowing() { return g_HttpCtrl && g_HttpCtrl->IsBannerShown(); }

void DrawTitleBanner() {
  if (!g_Grp || !g_HttpCtrl) return;
  g_Grp->SpriteBlt(0, 0, 400, 240);
  g_Grp->FillRectAlpha(0, 0, 800, 480, 0, 0, 0, 175);
  g_HttpCtrl->DrawLocalBanner();
  g_Grp->SpriteBlt(kCloseSlot, kCloseFrame, kCloseX, kCloseY);
}

void TouchTitleBanner(int x, int y) {
  if (!g_HttpCtrl) return;
  const bool closeArea = 740 <= x && x < 800 && 10 < y && y < 53;
  // The tests run left to right, so TouchBanner, which may open a page, is asked only when neither
  // close area was hit.
  if (closeArea || InDrawnClose(x, y) || g_HttpCtrl->TouchBanner(x, y) == 0) {
    LOG_INFO("TITLE", "banner hidden");
    g_HttpCtrl->HideBanner();
  }
}
