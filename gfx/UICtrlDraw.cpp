// Drawing of the control table: buttons with their overlay pictures or number, message boxes.
#include "gfx/Graphics.h"
#include "gfx/UICtrl.h"

namespace {
constexpr int kColorGrey = 0x1000;
constexpr int kBoxTile = 59;
}  // namespace

void CUICtrl::Draw() {
  // Drawn in table order, so later records cover earlier ones.
  for (const _UICTRL& c : m_Ctrl)
    if (c.kind != -1 && c.enable && c.show) DrawCtrl(c);
}

// Ignores the enable flag, unlike Draw(), which is how a disabled button gets its grey look.
void CUICtrl::Draw(int id) {
  const _UICTRL* c = GetCtrl(id);
  if (c && c->show) DrawCtrl(*c);
}

void CUICtrl::DrawCtrl(const _UICTRL& c) const {
  // DrawButton uses g_Grp without a test and relies on this one. Slings have no branch here
  // because they are invisible.
  if (!g_Grp) return;
  if (c.kind == UI_BUTTON) {
    DrawButton(c);
  } else if (c.kind == UI_MSGBOX) {
    // The position is the centre, so half the current size is taken off: centre 300 and width 120
    // give left 240.
    g_Grp->DrawBox(c.slot, c.frame, static_cast<int>(c.x) - c.boxW / 2, static_cast<int>(c.y) - c.boxH / 2, c.boxW,
                   c.boxH, kBoxTile, kBoxTile);
  }
}

// Layers go from back to front: main picture, second picture, then number or third picture. Idle
// buttons are drawn at full size, others at the current scale.
void CUICtrl::DrawButton(const _UICTRL& c) const {
  const int x = static_cast<int>(c.x), y = static_cast<int>(c.y);
  const float mx = c.x + c.hitX, my = c.y + c.hitY;
  if (c.state == UI_BTN_IDLE) {
    if (c.enable) {
      g_Grp->SpriteBlt(c.slot, c.frame, mx, my);
      if (c.slot2 != -1) g_Grp->SpriteBlt(c.slot2, c.frame2, c.x, c.y);
    } else {
      g_Grp->SpriteBlt2(c.slot, c.frame, static_cast<int>(mx), static_cast<int>(my), 255, kColorGrey, 0, 0);
      if (c.slot2 != -1) g_Grp->SpriteBlt2(c.slot2, c.frame2, x, y, 255, kColorGrey, 0, 0);
    }
    if (c.numFlag == 1) {
      g_Grp->DrawImageNumber(c.slot3, c.frame3, x + c.numX, y + c.numY, c.numAlign);
    } else if (c.slot3 != -1) {
      g_Grp->SpriteBlt(c.slot3, c.frame3, c.x, c.y);
    }
    return;
  }
  // Released and cancelled buttons already show the normal frame while they grow back.
  const bool pressed = c.state == UI_BTN_PRESSED;
  const float s = c.scale;
  g_Grp->SpriteBlt3(c.slot, pressed ? c.pressFrame : c.frame, static_cast<int>(mx), static_cast<int>(my), s, s);
  if (c.slot2 != -1) g_Grp->SpriteBlt3(c.slot2, pressed ? c.pressFrame2 : c.frame2, x, y, s, s);
  if (c.numFlag == 1) {
    g_Grp->DrawImageNumber(c.slot3, c.frame3, x + c.numX, y + c.numY, 255, 0, 0, s, s, c.numAlign);
  } else if (c.slot3 != -1) {
    g_Grp->SpriteBlt3(c.slot3, c.pressFrame3, x, y, s, s);
  }
}
