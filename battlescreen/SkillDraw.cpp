// What the battle screen shows of skills beyond the units' own effect places: the darkening and
// the white flash of the field, the active skill's effect, its banner, and the group skill's
// announcement. Everything is drawn from the rules' fields; nothing here moves a rule counter.
#include <algorithm>

#include "battle/BattleEngine.h"
#include "battle/BattleGlobals.h"
#include "battle/GroupSkills.h"
#include "battle/UnitCtrl.h"
#include "battlescreen/MainGame.h"
#include "battlescreen/SkillEffectDraw.h"
#include "gfx/Graphics.h"

namespace {
constexpr int kFlashAlpha[CBattleScreenView::kFlashFrames] = {75, 175, 255};
// Where the active skill's effect is anchored when it is not drawn at the user or its targets.
constexpr int kCentreX = 400, kCentreY = 240;
constexpr int kAlliesXPlayer = 300, kAlliesXEnemy = 500;
// An effect drawn at each target stands on the target's body, this far above its feet.
constexpr int kTargetBodyHeight = 50;
// The skill banner: a band under the top of the screen with the skill's name, sliding in from the
// user's side as the banner steps on.
constexpr int kBannerSteps = 5;
constexpr int kBannerTop = 70, kBannerHeight = 44;
constexpr int kBannerSlide = 300;
constexpr int kPlayerSkillNameSheet = 181;
constexpr int kEnemySkillNameSheet = 186;
constexpr int kLastSkillNameSheet = 209;
// Group skill announcement.
constexpr int kGroupBarPlayer = 202, kGroupBarEnemy = 203;
constexpr int kGroupBarY = 150;
constexpr int kGroupWhiteFrom = 81, kGroupWhiteTo = 99;
constexpr int kGroupFaceY = 270;
constexpr float kGroupFaceScale = 0.65f;
constexpr int kGroupFaceFirst = 110, kGroupFaceStep = 115;
constexpr int kGroupPictureDx = 360, kGroupPictureY = 210;
constexpr int kGroupPictureBelowFlash = 50;

const _BATTLEUNIT* SkillUser() {
  const int s = g_BattleEngine.skillUser;
  if (!g_UnitCtrl || s < 0 || s >= kBattleSlots || g_UnitCtrl->m_Unit[s].id == -1) return nullptr;
  return &g_UnitCtrl->m_Unit[s];
}

int SkillNameSheet(int slot) {
  if (slot < kPlayerSlots) return kPlayerSkillNameSheet + slot;
  const int sheet = kEnemySkillNameSheet + slot - kEnemySlotFirst;
  return sheet <= kLastSkillNameSheet ? sheet : -1;
}
}  // namespace

void CMainGame::DrawSkillFade() const {
  Graphics& g = *g_Grp;
  if (const int f = m_View.FlashFrame()) {
    g.FillRect(0, 0, 800, 480, 0, 0, 0, 255);
    g.FillRectAlpha(0, 0, 800, 480, 255, 255, 255, kFlashAlpha[f - 1]);
  } else if (g_SkillState != 0 && g_BattleEngine.skillFade > 0) {
    g.FillRectAlpha(0, 0, 800, 480, 0, 0, 0, std::min(255, g_BattleEngine.skillFade));
  }
}

void CMainGame::DrawActiveSkill() const {
  const CBattleEngine& e = g_BattleEngine;
  const _BATTLEUNIT* u = SkillUser();
  if (g_SkillState != 3 || e.skillSlot != 0 || !u) return;
  const int id = e.skillEffect;
  const bool enemy = u->player == 0;
  if (DrawnAtEachTarget(id) && u->skillTargetCnt[0] > 1) {
    for (int i = 0; i < u->targetCnt && i < kUnitTargetMax; ++i) {
      const int t = u->target[i];
      if (t < 0 || t >= kBattleSlots || g_UnitCtrl->m_Unit[t].id == -1) continue;
      const _BATTLEUNIT& b = g_UnitCtrl->m_Unit[t];
      DrawSkillEffect(id, e.skillFrame, b.x, b.y - kTargetBodyHeight, enemy);
    }
    return;
  }
  int x = kCentreX, y = kCentreY;
  if (u->skillInPlace) {
    const int side = u->skillTargetSide[0];
    if (side == 1) {
      x = u->x;
      y = u->y;
    } else if (side == 2) {
      x = enemy ? kAlliesXEnemy : kAlliesXPlayer;
    }
  }
  const int shift = ActiveEffectShift(id);
  DrawSkillEffect(id, e.skillFrame, x + (enemy ? -shift : shift), y, enemy);
}

void CMainGame::DrawSkillBanner() const {
  const CBattleEngine& e = g_BattleEngine;
  const _BATTLEUNIT* u = SkillUser();
  if (e.state != BST_SKILL || e.skillSlot != 0 || e.skillBannerStep <= 0 || !u) return;
  Graphics& g = *g_Grp;
  const float share = static_cast<float>(std::min(e.skillBannerStep, kBannerSteps)) / kBannerSteps;
  g.FillRectAlpha(0, kBannerTop, 800, kBannerHeight, 0, 0, 0, static_cast<int>(170 * share));
  g.FillRectAlpha(0, kBannerTop, 800, 2, 255, 215, 80, static_cast<int>(255 * share));
  g.FillRectAlpha(0, kBannerTop + kBannerHeight - 2, 800, 2, 255, 215, 80, static_cast<int>(255 * share));
  const int sheet = SkillNameSheet(e.skillUser);
  if (sheet < 0) return;
  const int slide = static_cast<int>(kBannerSlide * (1.0f - share));
  const int x = u->player ? kCentreX - slide : kCentreX + slide;
  g.SpriteBlt2(sheet, 0, x, kBannerTop + kBannerHeight / 2, static_cast<int>(255 * share), 0, 0, 0);
}

void CMainGame::DrawGroupSkill() const {
  const CBattleEngine& e = g_BattleEngine;
  if (!e.groupActive || e.groupBlock < 0 || e.groupBlock >= kGroupSkillBlocks || e.groupEntry < 0 ||
      e.groupEntry >= kGroupSkillEntries)
    return;
  Graphics& g = *g_Grp;
  if (e.groupFlash >= kGroupWhiteFrom && e.groupFlash <= kGroupWhiteTo)
    g.FillRect(0, 0, 800, 480, 255, 255, 255, 255);
  else if (e.groupDark > 0)
    g.FillRectAlpha(0, 0, 800, 480, 0, 0, 0, std::min(255, e.groupDark));
  const bool player = g_GroupSkill[e.groupBlock][e.groupEntry][GS_OWNER] < kPlayerSlots;
  const int bar = e.groupBarX[0];
  const int dir = player ? 1 : -1;
  // The banner's x is its outer edge: the player's comes in from the left, the enemy's from the right.
  const int sheet = player ? kGroupBarPlayer : kGroupBarEnemy;
  g.SpriteBlt(sheet, 0, static_cast<float>(bar + dir * g.GetSpriteSizeX(sheet, 0) / 2), kGroupBarY);
  for (int i = 0; i < CBattleScreenView::kGroupFaces; ++i) {
    Sprite* face = m_View.GroupFace(i);
    if (!face) continue;
    g.DrawImage3(face, bar + dir * (kGroupFaceFirst + kGroupFaceStep * i), kGroupFaceY, kGroupFaceScale,
                 kGroupFaceScale, player ? 0 : 1, 4);
  }
  if (e.groupStep >= 2 && e.groupFlash < kGroupPictureBelowFlash) {
    const float s = 1.0f + 0.1f * static_cast<float>(e.groupFlash);
    g.DrawImage3(m_View.GroupPicture(), bar + dir * kGroupPictureDx, kGroupPictureY, s, s, 0, 4);
  }
}
