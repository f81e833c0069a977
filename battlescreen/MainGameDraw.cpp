// The battle screen's frame, in painter's order: the field (through the back buffer, which carries
// the shake and the defeat's grey), then the HUD, controls, banners, effects and panels on top.
#include "battle/BattleEngine.h"
#include "battlescreen/BattleLayout.h"
#include "battlescreen/MainGame.h"
#include "gfx/EffectCtrl.h"
#include "gfx/Graphics.h"
#include "gfx/UICtrl.h"

namespace {
constexpr int kGrey = 0x1000;
}

void CMainGame::Draw() {
  if (!g_Grp) return;
  Graphics& g = *g_Grp;
  BackBuffer* back = g.m_pBackBuffer && g.m_pBackBuffer->IsValid() ? g.m_pBackBuffer : nullptr;
  if (back) back->StartDraw();
  DrawBackground();
  DrawUnits();
  if (back) {
    back->SetPosition(400.0f + static_cast<float>(m_View.ShakeX()), 240.0f + static_cast<float>(m_View.ShakeY()));
    back->SetScale(1.0f, 1.0f);
    back->m_ColorFlags = g_BattleEngine.state == BST_DEFEAT ? kGrey : 0;
    back->EndDraw();
    back->m_ColorFlags = 0;
  }
  DrawHud();
  DrawControls();
  DrawPartyFaces();
  DrawBanners();
  if (g_EffectCtrl) g_EffectCtrl->Draw();
  DrawResultPanel();
  if (g_BattleEngine.paused) {
    g.FillRectAlpha(0, 0, 800, 480, 0, 0, 0, 140);
    g.SpriteBlt(kPauseSheet, 0, 400, 240);
    m_pUICtrl->Draw(BTN_RESUME);
    m_pUICtrl->Draw(BTN_QUIT);
  }
}
