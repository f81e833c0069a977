// The battle screen's frame, in painter's order: the field (through the back buffer, which carries
// the skill's offset and zoom, the shake and the defeat's grey), then the HUD, controls, banners,
// effects and panels on top.
#include "battle/BattleEngine.h"
#include "battle/BattleGlobals.h"
#include "battle/UnitCtrl.h"
#include "battlescreen/BattleLayout.h"
#include "battlescreen/MainGame.h"
#include "gfx/EffectCtrl.h"
#include "gfx/Graphics.h"
#include "gfx/UICtrl.h"

namespace {
constexpr int kGrey = 0x1000;
// The field grows by this much per step of the skill banner.
constexpr float kSkillZoomStep = 0.03f;
}  // namespace

// Which way the field leans while a skill is shown: -1 when the acting unit's first target stands
// on the other side, +1 otherwise (and always for a skill performed in place).
int CMainGame::SkillLean() const {
  const CBattleEngine& e = g_BattleEngine;
  if (!g_UnitCtrl || e.skillUser < 0 || e.skillUser >= kBattleSlots) return 1;
  const _BATTLEUNIT& u = g_UnitCtrl->m_Unit[e.skillUser];
  if (u.skillInPlace || u.targetCnt <= 0) return 1;
  const int t = u.target[0];
  if (t < 0 || t >= kBattleSlots) return 1;
  return g_UnitCtrl->m_Unit[t].player != u.player ? -1 : 1;
}

void CMainGame::Draw() {
  if (!g_Grp) return;
  Graphics& g = *g_Grp;
  const CBattleEngine& e = g_BattleEngine;
  BackBuffer* back = g.m_pBackBuffer && g.m_pBackBuffer->IsValid() ? g.m_pBackBuffer : nullptr;
  if (back) back->StartDraw();
  DrawBackground();
  DrawSkillFade();
  DrawUnits();
  DrawActiveSkill();
  if (back) {
    const bool skill = e.state == BST_SKILL && e.skillSlot == 0;
    const int lean = skill ? SkillLean() * e.skillBannerX : 0;
    const float zoom = 1.0f + kSkillZoomStep * static_cast<float>(skill ? e.skillBannerStep : 0);
    back->SetPosition(400.0f + static_cast<float>(lean + m_View.ShakeX()), 240.0f + static_cast<float>(m_View.ShakeY()));
    back->SetScale(zoom, zoom);
    back->m_ColorFlags = e.state == BST_DEFEAT ? kGrey : 0;
    back->EndDraw();
    back->m_ColorFlags = 0;
  }
  DrawHud();
  DrawSkillBanner();
  DrawControls();
  DrawPartyFaces();
  DrawBanners();
  if (g_EffectCtrl) g_EffectCtrl->Draw();
  DrawScript();
  DrawResultPanel();
  if (e.paused) {
    g.FillRectAlpha(0, 0, 800, 480, 0, 0, 0, 140);
    g.SpriteBlt(kPauseSheet, 0, 400, 240);
    m_pUICtrl->Draw(BTN_RESUME);
    m_pUICtrl->Draw(BTN_QUIT);
  }
}
