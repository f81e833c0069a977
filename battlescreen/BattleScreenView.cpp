/*
 * Turns events of the battle rules into pictures, sounds and log lines. Most calls pass through
 * Unit and Effect, which place a screen effect relative to a unit and quietly do nothing when the
 * slot or a controller is missing. Flash and shake are only counters here: the events set them,
 * and each Step moves them on and works out the shake offsets. Pictures of a group skill are
 * loaded when it starts and held until FreePictures, which the next group skill also calls first.
 */
#include "battlescreen/BattleScreenView.h"

#include <cstdio>

#include "battle/BattleEngine.h"
#include "battle/BattleGlobals.h"
#include "battle/GroupSkills.h"
#include "battle/UnitCtrl.h"
#include "core/FrameGlobals.h"
#include "gfx/EffectCtrl.h"
#include "gfx/Graphics.h"
#include "gfx/Sound.h"
#include "platform/Log.h"
#include "save/RandTable.h"

namespace {
// Screen effect kinds (gfx/EffectCtrl.h).
enum {
  FX_SPARK = 1,
  FX_SPARK_CRITICAL = 2,
  FX_DAMAGE = 4,
  FX_DAMAGE_CRITICAL = 5,
  FX_HEAL = 6,
  FX_ROUND = 7,
  FX_MY_TURN = 8,
  FX_YOUR_TURN = 9,
  FX_DEATH_MARK = 12,
  FX_CUT_IN = 13,
  FX_CAPTION = 14,
  FX_CRITICAL = 15,
  FX_MISS = 16,
  FX_COMBO = 17,
};
// Heights above a unit's feet where its effects appear.
constexpr int kSparkHeight = 48;
constexpr int kNumberHeight = 100;
constexpr int kMissHeight = 80;
constexpr int kCaptionHeight = 134;
// Stat captions of one skill: the first this far above the feet, each further one higher.
constexpr int kBuffCaptionHeight = 100;
constexpr int kBuffCaptionStep = 34;
// Where a wave-start skill's cut-in portrait comes in, for each side.
constexpr int kCutInXPlayer = 260, kCutInXEnemy = 540, kCutInY = 240;
// Generals made by the player (ids from 600) show the picture of their graphics id.
constexpr int kCreatedIdFirst = 600;
// Top of the turn-track icons, where a death mark stands.
constexpr int kTrackIconTop = 10;

// Checks only the range: an empty slot (id -1) still gives a pointer, not nullptr.
const _BATTLEUNIT* Unit(int slot) {
  if (!g_UnitCtrl || slot < 0 || slot >= kBattleSlots) return nullptr;
  return &g_UnitCtrl->m_Unit[slot];
}

// The unit's position is taken at the call. Screen y grows downwards, so subtracting the height
// puts the effect above the feet.
void Effect(int kind, int slot, int height, int value, int value2) {
  const _BATTLEUNIT* b = Unit(slot);
  if (!b || !g_EffectCtrl) return;
  g_EffectCtrl->Create(kind, b->x, b->y - height, value, value2, -1);
}
}  // namespace

void CBattleScreenView::RoundBanner(int number) {
  if (g_EffectCtrl) g_EffectCtrl->Create(FX_ROUND, 1200, 240, number, 0, -1);
}

// Any facing other than 1 is passed on as -1, so the effect sees just two directions.
void CBattleScreenView::HitSpark(int slot, bool critical, int facing) {
  Effect(critical ? FX_SPARK_CRITICAL : FX_SPARK, slot, kSparkHeight, facing == 1 ? 1 : -1, -1);
}

void CBattleScreenView::DamageNumber(int slot, int value, bool critical) {
  LOG_DEBUG("BATTLE", "slot %d takes %d%s, program frame %d", slot, value, critical ? " (critical)" : "", g_FrameNumber);
  Effect(critical ? FX_DAMAGE_CRITICAL : FX_DAMAGE, slot, kNumberHeight, value, -1);
  // A critical hit adds a second effect at the height of the number and restarts the shake.
  if (critical) {
    Effect(FX_CRITICAL, slot, kNumberHeight, 0, -1);
    Shake();
  }
}

void CBattleScreenView::HealNumber(int slot, int value) { Effect(FX_HEAL, slot, kNumberHeight, value, -1); }

void CBattleScreenView::Miss(int slot) { Effect(FX_MISS, slot, kMissHeight, 0, 0); }

void CBattleScreenView::EffectBanner(int slot, int picture) { Effect(FX_CAPTION, slot, kCaptionHeight, picture, 0); }

void CBattleScreenView::UnitPicture(int slot, int picture) {
  // The effect pictures on units (guard, shield, revive) are drawn from the unit's own effect places.
  LOG_DEBUG("BATTLE", "effect picture %d on slot %d", picture, slot);
}

void CBattleScreenView::DeathMark(int slot) {
  if (!g_EffectCtrl) return;
  // A unit can stand on the track more than once, so the loop goes on after a match and marks each
  // of its icons within the shown range. The entry's track position serves directly as the screen
  // x.
  for (int i = 0; i < g_BattleEngine.trackLen && i < kTrackSize; ++i) {
    const TrackEntry& t = g_BattleEngine.track[i];
    if (t.slot == slot && t.pos >= kTrackShownMin && t.pos <= kTrackShownMax)
      g_EffectCtrl->Create(FX_DEATH_MARK, t.pos, kTrackIconTop, 0, 0, -1);
  }
}

// The last-kill flashes are drawn from the rules' own timer.
void CBattleScreenView::LastKill() {}

void CBattleScreenView::ComboEffect(int count) {
  if (g_EffectCtrl) g_EffectCtrl->Create(FX_COMBO, 400, 240, 0, 0, -1);
  Shake();
  Vibrate();
}

void CBattleScreenView::PlaySound(int sound) {
  if (g_Sound) g_Sound->Play(sound);
}

// The counter runs upwards from 1, and 0 means no shake; a call during a shake starts it over.
void CBattleScreenView::Shake() { m_ShakeTime = 1; }

void CBattleScreenView::Vibrate() {
  if (g_Sound) g_Sound->Vibrate();
}

void CBattleScreenView::TurnPicture(bool mine) {
  if (g_EffectCtrl) g_EffectCtrl->Create(mine ? FX_MY_TURN : FX_YOUR_TURN, 1200, 240, 0, 0, -1);
}

// The rules log their changes in battle frames; input scripts need the program's frame.
void CBattleScreenView::StateChanged(int from, int to) {
  LOG_DEBUG("BATTLE", "screen state %d -> %d, program frame %d", from, to, g_FrameNumber);
}

void CBattleScreenView::SkillUsed(int slot, int skill) {
  LOG_DEBUG("BATTLE", "slot %d uses skill slot %d, program frame %d", slot, skill, g_FrameNumber);
}

void CBattleScreenView::BuffCaption(int slot, int picture, int index) {
  // Captions of one skill stack upwards: index 0 stands 100 pixels above the feet, index 2 stands
  // 168.
  Effect(FX_CAPTION, slot, kBuffCaptionHeight + kBuffCaptionStep * index, picture, 0);
}

void CBattleScreenView::SkillBanner(int slot) {
  const _BATTLEUNIT* b = Unit(slot);
  if (!b || !g_EffectCtrl) return;
  const int face = b->id >= kCreatedIdFirst ? b->graphicsId : b->id;
  g_EffectCtrl->Create(FX_CUT_IN, b->player ? kCutInXPlayer : kCutInXEnemy, kCutInY, face, b->player ? -1 : 1, -1);
}

// Unlike the shake, this counts down to 0; a repeated call sets it back to the full length.
void CBattleScreenView::SkillFlash() { m_FlashTime = kFlashFrames; }

void CBattleScreenView::GroupSkillStarted(int block, int entry) {
  LOG_DEBUG("BATTLE", "group skill banner of block %d entry %d, program frame %d", block, entry, g_FrameNumber);
  // Comes before the checks and the loading: the pointers below are overwritten, so pictures still
  // held would otherwise never be unloaded. A bad block or entry then also leaves no old pictures
  // showing.
  FreePictures();
  if (!g_Grp || !g_UnitCtrl || block < 0 || block >= kGroupSkillBlocks || entry < 0 || entry >= kGroupSkillEntries)
    return;
  const int32_t* e = g_GroupSkill[block][entry];
  const _BATTLEUNIT* owner = Unit(e[GS_OWNER]);
  // The owner column holds a battle slot, so its unit id is looked up; the three partner columns
  // are used as ids directly.
  int ids[kGroupFaces] = {owner ? owner->id : 0, e[GS_PARTNER0], e[GS_PARTNER0 + 1], e[GS_PARTNER0 + 2]};
  char name[40];
  // n advances only for a loaded face, so the faces are packed at the front. Ids 12, 0, 7, 0 fill
  // places 0 and 1, and the rest stay nullptr from FreePictures.
  for (int i = 0, n = 0; i < kGroupFaces; ++i) {
    if (ids[i] <= 0) continue;
    std::snprintf(name, sizeof name, "face/dialog/%d", ids[i]);
    m_GroupFace[n++] = g_Grp->LoadImage(name);
  }
  std::snprintf(name, sizeof name, "skill/group/%d", e[GS_ID]);
  m_GroupPicture = g_Grp->LoadImage(name);
}

void CBattleScreenView::FreePictures() {
  if (!g_Grp) return;
  for (Sprite*& s : m_GroupFace) {
    g_Grp->UnloadImage(s);
    // Cleared so that a later call does not unload the same picture twice.
    s = nullptr;
  }
  g_Grp->UnloadImage(m_GroupPicture);
  m_GroupPicture = nullptr;
}

void CBattleScreenView::Step() {
  if (m_FlashTime > 0) --m_FlashTime;
  if (m_ShakeTime == 0) return;
  // A new random offset of -5, 0 or 5 on each axis while the shake moves, then zero for the
  // remaining steps. kShakeFrames has to be larger than kShakeMovingFrames, or the last offset
  // would stay after the counter returns to 0.
  if (m_ShakeTime <= kShakeMovingFrames) {
    static const int kSteps[3] = {-5, 0, 5};
    m_ShakeX = kSteps[CosmeticRand(3)];
    m_ShakeY = kSteps[CosmeticRand(3)];
  } else {
    m_ShakeX = m_ShakeY = 0;
  }
  if (++m_ShakeTime > kShakeFrames) m_ShakeTime = 0;
}
