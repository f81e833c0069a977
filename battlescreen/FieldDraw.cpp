// The battle field: the map with its decorations, and the units in depth order with their shadows,
// rings, life bars and markers.
#include <algorithm>
#include <cstdint>

#include "battle/BattleEngine.h"
#include "battle/BattleGlobals.h"
#include "battle/BattleInfo.h"
#include "battle/UnitCtrl.h"
#include "battlescreen/BattleLayout.h"
#include "battlescreen/MainGame.h"
#include "battlescreen/SkillEffectDraw.h"
#include "gfx/Graphics.h"

namespace {
constexpr int kMapImage = 8;
constexpr int kShadowImage = 9;
constexpr int kDeathImageFirst = 23;  // 23..32: the death burst, one picture per dying frame
constexpr int kDeathImages = 10;
constexpr int kGaugeImage = 48;       // 48 back, 49 player, 50 enemy, 51 bonus life, 52 shield
constexpr int kGaugeWidth = 65;
constexpr int kLifeBarHeight = 96;    // above the feet
constexpr int kReadyHeight = 118;
constexpr int kMarkerHeight = 112;
constexpr int kSkillMarkerHeight = 120;
constexpr int kFormationBannerSheet = 45;
constexpr int kPlayerSkillNameSheet = 181;
constexpr int kEnemySkillNameSheet = 186;
constexpr float kBossScale = 1.25f;
constexpr int kAdditive = 0x1000000;
constexpr int kShieldImage = 52;
// Effect places are drawn this far above the feet; the taunt's place lies under the unit.
constexpr int kPlaceHeight = 100;
constexpr int kTauntPlace = 1;
constexpr int kTauntPicture = 97;
constexpr int kLifeStat = 2;
constexpr int kShieldKind = 17;

Sprite* Image(int i) { return i >= 0 && i < kImageTableSize ? g_Image[i] : nullptr; }

// One decoration row: ten picture places (the pictures that exist form its animation), where it
// sits, and how many frames each picture shows.
struct DecoRow {
  int first;
  int x, y;
  int frames;
};
constexpr DecoRow kDecoRows[3] = {{0, 150, 150, 6}, {10, 660, 130, 18}, {20, 420, 95, 18}};

// The pictures of a unit's effect places: the taunt's (under the unit) or all the others.
void DrawPlaces(const _BATTLEUNIT& b, bool taunt) {
  for (int p = 0; p < kEffectPlaces; ++p) {
    const int id = b.effPic[p];
    if (id < 0 || (p == kTauntPlace && id == kTauntPicture) != taunt) continue;
    DrawSkillEffect(id, b.effPicFrame[p], b.x, b.y - kPlaceHeight, b.player == 0);
  }
}

bool InPickList(int slot) {
  for (int i = 0; i < g_BattleEngine.pickCnt && i < 5; ++i)
    if (g_BattleEngine.pickList[i] == slot) return true;
  return false;
}
}  // namespace

void CMainGame::DrawBackground() const {
  Graphics& g = *g_Grp;
  if (g_LastKillProc > 0) {
    const int shade = (g_LastKillProc / 5) % 2 ? 255 : 0;
    g.FillRect(0, 0, 800, 480, shade, shade, shade, 255);
    return;
  }
  g.FillRect(0, 0, 800, 480, 0, 0, 0, 255);
  g.DrawImage(Image(kMapImage), 400, 240, 0, 4);
  for (const DecoRow& row : kDecoRows) {
    if (row.first >= m_MapDecoCount) continue;
    int count = 0;
    while (count < 10 && row.first + count < m_MapDecoCount && m_MapDeco[row.first + count]) ++count;
    if (count == 0) continue;
    Sprite* pic = m_MapDeco[row.first + (m_Tick / row.frames) % count];
    if (count == 1 && g_BattleInfo.map == 2) {
      // A single picture drifts across the sky on two paths, one after the other.
      const int span = 800 + 256, t = m_Tick % (2 * span);
      const int x = t < span ? -128 + t : 928 - (t - span);
      g.DrawImage2(pic, x, t < span ? 90 : 160, 255, kAdditive, 0, t < span ? 0 : 1, 4);
    } else {
      g.DrawImage2(pic, row.x, row.y, 255, kAdditive, 0, 0, 4);
    }
  }
}

void CMainGame::DrawUnits() const {
  if (!g_UnitCtrl) return;
  for (int i = 0; i < m_DrawCount; ++i) DrawUnit(m_DrawOrder[i]);
  for (int i = 0; i < m_DrawCount; ++i) DrawLifeBar(m_DrawOrder[i]);
}

void CMainGame::DrawUnit(int slot) const {
  Graphics& g = *g_Grp;
  const _BATTLEUNIT& b = g_UnitCtrl->m_Unit[slot];
  if (b.id == -1 || b.hidden) return;
  const CBattleEngine& e = g_BattleEngine;
  const bool player = b.player != 0;
  g.DrawImage(Image(kShadowImage), b.x, b.y, 0, 4);
  if (player && slot == g_AttackerIdx && e.state != BST_VICTORY && e.state != BST_RESULT)
    g.SpriteBlt(b.skillReady[0] ? kRingPlayerReady : kRingPlayer, 0, b.x, b.y);
  else if (!player && e.state == BST_PICK && InPickList(slot))
    g.SpriteBlt(kRingEnemy, 0, b.x, b.y);

  if (b.action == 10) {
    const int frame = std::clamp(b.frame, 0, kDeathImages - 1);
    g.DrawImage(Image(kDeathImageFirst + frame), b.x, b.y, 0, 7);
    DrawPlaces(b, false);
    return;
  }
  DrawPlaces(b, true);
  if (b.picSet >= 0 && b.picSet < kPicSetMax) {
    int sheet = kPicStandSlot, frame = ((b.frame % 4) + 4) % 4;
    if (b.action == 1 || b.action == 9) {
      sheet = kPicAttackSlot;
      frame = std::clamp(b.frame, 0, 7);
    } else if (b.action == 2) {
      sheet = kPicDamageSlot;
      frame = std::clamp(b.frame, 0, 1);
    }
    const int flip = player ? (b.facing == 1 ? 0 : 1) : (b.facing == 1 ? 1 : 0);
    const float s = !player && g_BattleType == BATTLE_BOSS ? kBossScale : 1.0f;
    g.SpriteBlt3(sheet + b.picSet, frame, b.x, b.y, s, s, 255, 0, 0, flip);
  }
  DrawPlaces(b, false);
  // The overhead banner: a skill name or the formation just taken.
  if (b.banner[1] > 0) {
    if (b.banner[0] == 100)
      g.SpriteBlt(player ? kPlayerSkillNameSheet + slot : kEnemySkillNameSheet + slot - kEnemySlotFirst, 0, b.x,
                  b.y - kReadyHeight - 14);
    else if (b.banner[0] > 0)
      g.SpriteBlt(kFormationBannerSheet, b.banner[0] - 1, b.x, b.y - kReadyHeight - 14);
  }
  if (player && b.skillReady[0]) g.SpriteBlt(kReadySprite, 0, b.x, b.y - kReadyHeight);
  // Markers over what the player may pick: an ally for an ally skill, else the listed enemies
  // (higher for an opponent skill).
  const bool pickable = e.state == BST_PICK && (g_SkillTargetInput == 2 ? player : !player && InPickList(slot));
  if (pickable) {
    // The marker pulses: frames 0..4 forward, then back.
    const int t = m_Tick % 50, frame = t < 25 ? t / 5 : 4 - (t - 25) / 5;
    g.SpriteBlt(kTargetMarkSprite, frame, b.x, b.y - (g_SkillTargetInput == 3 ? kSkillMarkerHeight : kMarkerHeight));
  }
}

void CMainGame::DrawLifeBar(int slot) const {
  Graphics& g = *g_Grp;
  const _BATTLEUNIT& b = g_UnitCtrl->m_Unit[slot];
  if (b.id == -1 || b.hidden || b.action == 10 || b.maxHp <= 0) return;
  const int left = b.x - kGaugeWidth / 2, y = b.y - kLifeBarHeight;
  // Life and what is left of its pools, over the maximum and the pools' capacity: a full bar is 65
  // pixels, a unit above its maximum draws a longer one. The shield is laid over it.
  const int whole = b.maxHp + g_UnitCtrl->GetTotalBuffValue2(slot, kLifeStat);
  if (whole <= 0) return;
  const int life = std::max(0, static_cast<int>(b.hp) + g_UnitCtrl->GetTotalBuffValue(slot, kLifeStat));
  const int shield = std::max(0, g_UnitCtrl->GetCurSkillEffect(slot, kShieldKind));
  const float width = static_cast<float>(static_cast<int64_t>(life) * kGaugeWidth / whole);
  const float shieldWidth = static_cast<float>(static_cast<int64_t>(shield) * kGaugeWidth / whole);
  g.DrawImage(Image(kGaugeImage), left, y, 0, 3);
  if (width > 0)
    g.DrawImage3(Image(kGaugeImage + (b.player ? 1 : 2)), left, y, width / kGaugeWidth, 1.0f, 0, 3);
  if (shieldWidth > 0) g.DrawImage3(Image(kShieldImage), left, y, shieldWidth / kGaugeWidth, 1.0f, 0, 3);
}
