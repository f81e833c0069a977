// The result panel of a won battle: stars, each general's experience bar, coins, the player's
// experience and the rewards, sliding in from above. Every value it shows is counted by the rules.
#include <algorithm>

#include "battle/BattleEngine.h"
#include "battle/BattleGlobals.h"
#include "battle/UnitCtrl.h"
#include "battlescreen/BattleLayout.h"
#include "battlescreen/MainGame.h"
#include "gfx/Font.h"
#include "gfx/Graphics.h"
#include "gfx/UICtrl.h"
#include "save/Inventory.h"

namespace {
constexpr int kGrey = 0x1000;
constexpr int kWhiteDigits = 2, kGoldDigits = 3;
constexpr int kColumnStep = 92;

// The sheet follows the unit's index in the unit info, not its id. An id of 0 or less, or one the
// unit info does not hold, draws nothing.
void DrawFaceOf(int unitId, int x, int y, float scale) {
  if (!g_UnitCtrl || unitId <= 0) return;
  const int index = g_UnitCtrl->FindUnitInfoSlot(unitId);
  if (index >= 0 && index < kUnitInfoMax) g_Grp->SpriteBlt3(kFaceSheetFirst + index, 0, x, y, scale, scale);
}

void Label(const char* text, int x, int y, int align, int alpha) {
  if (!g_Font) return;
  g_Font->SetSize(14);
  g_Font->DrawText(text, x, y, align, 255, 240, 210, alpha);
}
}  // namespace

// Uses g_Grp unchecked, relying on Draw having returned early without it.
void CMainGame::DrawResultPanel() const {
  const CBattleEngine& e = g_BattleEngine;
  if (e.state != BST_RESULT) return;
  Graphics& g = *g_Grp;
  const BattleResult& r = e.result;
  // A panelX of -300 lifts everything by 300 pixels; positive values are cut to 0 so the panel
  // stops at its resting place.
  const int dy = std::min(e.panelX, 0);
  const int alpha = std::clamp(e.rewardAlpha, 0, 255);
  g.FillRectAlpha(0, 0, 800, 480, 0, 0, 0, 175);
  g.SpriteBlt(kResultSheet, RES_PANEL, kPanelX, kPanelY + dy);
  g.SpriteBlt(kResultSheet, RES_WIN, kPanelX, kPanelY - 95 + dy);
  // The stars stand at -48, 0 and +48 from the centre, and those not earned are greyed: with 2
  // stars the third is grey.
  for (int s = 0; s < 3; ++s)
    g.SpriteBlt2(kResultSheet, RES_STAR, kPanelX - 48 + 48 * s, kPanelY - 50 + dy, 255, s < r.stars ? 0 : kGrey, 0,
                 0);

  // One column per general who fought to the end.
  int shown[5], n = 0;
  // Packs the slots that gained experience to the front so the columns have no gaps; the array
  // holds five, so kPlayerSlots must not exceed that.
  for (int i = 0; i < kPlayerSlots; ++i)
    if (r.expGain[i] > 0) shown[n++] = i;
  for (int c = 0; c < n; ++c) {
    const int i = shown[c];
    // Centres the row for any count: two columns stand at -46 and +46, three at -92, 0 and +92.
    const int x = kPanelX + (2 * c - (n - 1)) * kColumnStep / 2, y = kPanelY + dy;
    DrawFaceOf(g_UnitCtrl ? g_UnitCtrl->m_Unit[i].id : -1, x, y + 42, 0.8f);
    const int barLeft = x - kResultBarWidth / 2;
    g.SpriteBlt(kResultSheet, RES_BAR_EMPTY, x, y + 54);
    // The share of the gain counted so far, in pixels: a gain of 200 with 50 shown fills a
    // quarter. The clamp keeps the bar within its width.
    const int fill = r.expGain[i] > 0 ? kResultBarWidth * std::clamp(e.barShown[i], 0, r.expGain[i]) / r.expGain[i] : 0;
    if (fill > 0) {
      // The full bar is drawn at its normal size and cut to the filled part, so its picture is
      // uncovered rather than stretched. EndClip has to follow, or the later drawing would be cut
      // as well.
      g.SetClip(barLeft, y + 44, fill, 20);
      g.SpriteBlt(kResultSheet, RES_BAR_FULL, x, y + 54);
      g.EndClip();
    }
    g.DrawImageNumber(kWhiteDigits, r.expGain[i], x, y + 72, alpha, 0, 0, 0.6f, 0.6f, 1);
    // The level-up mark waits until the bar has finished counting.
    if (r.levelAfter[i] > r.levelBefore[i] && e.barShown[i] >= r.expGain[i])
      g.SpriteBlt2(kResultSheet, RES_LEVEL_UP, x, y + 30, alpha, 0, 0, 0);
  }

  // Coins and the player's experience, then the reward places.
  const int by = kPanelY + 122 + dy;
  g.SpriteBlt2(kResultSheet, RES_COIN, kPanelX - 210, by, alpha, 0, 0, 0);
  g.DrawImageNumber(kGoldDigits, r.coins, kPanelX - 186, by - 12, alpha, 0, 0, 0.7f, 0.7f, 0);
  Label("EXP", kPanelX - 70, by + 8, 1, alpha);
  g.DrawImageNumber(kWhiteDigits, r.userExp, kPanelX - 40, by - 12, alpha, 0, 0, 0.7f, 0.7f, 0);
  // The first place is the item, the second the captured general; 0 means nothing was paid and
  // leaves the slot grey.
  const int rewards[2] = {r.itemPaid, r.capturePaid};
  for (int k = 0; k < 2; ++k) {
    const int x = kPanelX + 130 + 80 * k;
    g.SpriteBlt2(kResultSheet, RES_SLOT, x, by, 255, rewards[k] ? 0 : kGrey, 0, 0);
    if (k == 0 && r.itemPaid && g_Inventory) g_Inventory->DrawItem(r.itemPaid, x, by, 0.7f, 0, 0);
    if (k == 1 && r.capturePaid) DrawFaceOf(r.capturePaid, x, by + 26, 0.7f);
  }

  // Drawn here to lie above the dimmed field and the panel; UpdateControls has already moved them
  // by the panel's offset.
  for (int id = BTN_NEXT; id <= BTN_RETRY; ++id) m_pUICtrl->Draw(id);
  if (g_BattleType != BATTLE_TUTORIAL)
    g.SpriteBlt(kResultSheet, g_SkipResult ? RES_SKIP_ON : RES_SKIP_OFF, kSkipBoxX, kResultButtonY + dy);
}
