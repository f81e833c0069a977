// The engine's side of skills: which skills a turn and a wave start fire, and the skill under way in
// state BST_SKILL: the active's fade and banner, its strike, the frames of its effect and the
// resolution on its targets; a passive waits for its picture to finish.
#include <algorithm>

#include "battle/BattleEngine.h"
#include "battle/BattleGlobals.h"
#include "battle/BattleView.h"
#include "battle/SkillKinds.h"
#include "battle/UnitCtrl.h"
#include "data/EffectStore.h"
#include "platform/Log.h"
#include "save/RandTable.h"
#include "save/RandTags.h"

namespace {
constexpr int kFadeStep = 20;
constexpr int kFadeFull = 255;
constexpr int kFadeEffectReset = 220;
constexpr int kBannerSteps = 5;
constexpr int kBannerStepX = 10;
constexpr int kWaveStartWait = 60;
constexpr int kHealBelowPercent = 70;
constexpr int kActionStrike = 1;

// The trigger value is at least the unit's life percentage (over its maximum and its own life buff).
bool LifeAtMost(CUnitCtrl& u, int slot, int value) {
  const _BATTLEUNIT& b = u.m_Unit[slot];
  const int whole = b.maxHp + u.GetTotalBuffValue(slot, 2);
  if (whole <= 0) return false;
  return value >= b.hp * 100 / whole;
}

// Some living unit of the side of `slot` is below 70 % of its maximum life.
bool SideNeedsHeal(CUnitCtrl& u, int slot) {
  int side[kWaveSize];
  const int n = u.SideSlots(u.m_Unit[slot].player != 0, side);
  for (int i = 0; i < n; ++i) {
    const _BATTLEUNIT& b = u.m_Unit[side[i]];
    if (u.IsAlive(side[i]) && b.maxHp > 0 && b.hp * 100 / b.maxHp < kHealBelowPercent) return true;
  }
  return false;
}

bool SideHasFallen(CUnitCtrl& u, int slot) {
  int side[kWaveSize];
  const int n = u.SideSlots(u.m_Unit[slot].player != 0, side);
  for (int i = 0; i < n; ++i)
    if (u.m_Unit[side[i]].id == -1 && u.IsFallen(side[i])) return true;
  return false;
}

// Trigger 5: the slot's turn counter reaches the trigger value, then starts again.
bool EveryNth(_BATTLEUNIT& b, int k) {
  if (++b.skillTurnCnt[k] < b.skillTriggerValue[k]) return false;
  b.skillTurnCnt[k] = 0;
  return true;
}
}  // namespace

void CBattleEngine::SetSkill(int slot, int skill) {
  skillUser = slot;
  skillSlot = skill;
  skillFade = 0;
  skillBannerStep = 0;
  skillBannerX = 0;
  skillFrame = skillTick = 0;
  skillEffect = g_UnitCtrl->m_Unit[slot].activeEffect;
  g_UnitCtrl->UseSkill(slot, skill);
  SetState(BST_SKILL);
}

void CBattleEngine::SkillEffectFrameStarts() {
  const int flag = g_SkillEffects.ScreenFlag(skillEffect, skillFrame);
  if (flag == 1) BattleView().SkillFlash();
  if (flag == 2) BattleView().Shake();
}

void CBattleEngine::BeginSkillEffect() {
  g_SkillState = 3;
  skillFrame = skillTick = 0;
  const _BATTLEUNIT& b = g_UnitCtrl->m_Unit[skillUser];
  if (b.voiceSlot > 0) BattleView().PlaySound(b.voiceSlot);
  if (g_SkillEffects.FrameCount(skillEffect) > 0) SkillEffectFrameStarts();
}

int CBattleEngine::SkillProcess() {
  CUnitCtrl& u = *g_UnitCtrl;
  const int dir = skillUser >= 0 && skillUser < kBattleSlots && u.m_Unit[skillUser].player ? 1 : -1;
  switch (g_SkillState) {
    case 1:
      skillFade = std::min(kFadeFull, skillFade + kFadeStep);
      if (skillFade > kFadeEffectReset) skillFrame = skillTick = 0;
      if (skillBannerStep < kBannerSteps) ++skillBannerStep;
      skillBannerX = dir * std::min(kBannerSteps * kBannerStepX, std::abs(skillBannerX) + kBannerStepX);
      if (skillFade >= kFadeFull) g_SkillState = 2;
      return 1;
    case 2:
      // The user's strike moves the sequence on; a user that is gone cannot strike.
      if (!u.IsAlive(skillUser)) g_SkillState = 4;
      return 1;
    case 3: {
      const int shown = g_SkillEffects.FrameCount(skillEffect);
      bool done = shown <= 0;
      if (!done && ++skillTick >= g_SkillEffects.FrameTicks(skillEffect, skillFrame)) {
        skillTick = 0;
        if (++skillFrame >= shown) {
          done = true;
        } else {
          SkillEffectFrameStarts();
        }
      }
      if (done) {
        g_SkillState = 4;
        u.SkillDemageCtrl(skillUser, 0);
      }
      return 1;
    }
    case 4:
      skillFade = std::max(0, skillFade - kFadeStep);
      if (skillBannerStep > 0) --skillBannerStep;
      skillBannerX = dir * std::max(0, std::abs(skillBannerX) - kBannerStepX);
      if (skillFade == 0) {
        g_SkillState = 0;
        if (skillUser >= 0 && skillUser < kBattleSlots) u.m_Unit[skillUser].targetCnt = 0;
      }
      return 1;
    default: break;
  }
  // A passive waits for its picture; every skill waits for instant deaths and for the field to settle.
  if (skillSlot != 0 && skillUser >= 0 && skillUser < kBattleSlots && u.m_Unit[skillUser].effPic[kPlaceOnce] >= 0)
    return 1;
  if (g_SkillDeath || AnyBusy()) return 1;
  skillUser = -1;
  SetState(BST_CHOOSE);
  return 0;
}

int CBattleEngine::WaveStartSkills() {
  CUnitCtrl& u = *g_UnitCtrl;
  for (int i = 0; i < turnListCnt; ++i) {
    const int s = turnList[i];
    if (!u.IsAlive(s) || u.IsSealed(s)) continue;
    _BATTLEUNIT& b = u.m_Unit[s];
    bool fired = false;
    for (int k = 1; k <= 2; ++k) {
      const int trigger = b.skillTrigger[k];
      if (!b.skillReady[k] || b.skillKind[k] == SK_NONE) continue;
      if (trigger != TRIG_ALWAYS && !(trigger == TRIG_FIRST_ROUND && g_RoundCount == 0)) continue;
      PushAction(s, ACT_ACTIVE_SKILL + k);
      b.skillReady[k] = 0;
      if (trigger == TRIG_ALWAYS) b.skillTrigger[k] = TRIG_SPENT;
      if (b.skillTargetSide[k] == SIDE_FOES_WEIGHTED) BattleView().SkillBanner(s);
      fired = true;
    }
    if (!fired) continue;
    waveStartWait = kWaveStartWait;
    b.nextAction = kActionStrike;
    b.hitDone = 1;
    return 1;
  }
  return 0;
}

bool CBattleEngine::TurnSkills(int slot) {
  CUnitCtrl& u = *g_UnitCtrl;
  _BATTLEUNIT& b = u.m_Unit[slot];
  if (u.IsDisabled(slot) || u.IsSealed(slot)) return false;
  // Chances are drawn only for ready skills, so a skill still cooling down never moves the table.
  for (int k = 1; k <= 2; ++k) {
    if (!b.skillReady[k] || b.skillKind[k] == SK_NONE) continue;
    bool fires = false;
    switch (b.skillTrigger[k]) {
      case TRIG_CHANCE: fires = g_RandTable.Draw(RAND_PASSIVE_CHANCE) % 100 < b.skillTriggerValue[k]; break;
      case TRIG_LIFE_BELOW: fires = LifeAtMost(u, slot, b.skillTriggerValue[k]); break;
      case TRIG_EVERY: fires = EveryNth(b, k); break;
      default: break;
    }
    if (fires) PushAction(slot, ACT_ACTIVE_SKILL + k);
  }
  if (!b.skillReady[0] || b.skillKind[0] == SK_NONE) return false;
  // A match uses no active skills: the other device could not follow a skill started here alone.
  if (g_Pvp || (b.player && !g_AutoMode)) return false;
  bool holds = false;
  switch (b.skillTrigger[0]) {
    case TRIG_ALWAYS:
    case TRIG_FIRST_ROUND: holds = true; break;
    case TRIG_CHANCE: holds = g_RandTable.Draw(RAND_ACTIVE_CHANCE) % 100 < b.skillTriggerValue[0]; break;
    case TRIG_LIFE_BELOW: holds = LifeAtMost(u, slot, b.skillTriggerValue[0]); break;
    case TRIG_DEATH: holds = b.skillTargetSide[0] == SIDE_ALLIES && SideHasFallen(u, slot); break;
    case TRIG_EVERY: holds = EveryNth(b, 0); break;
    default: break;
  }
  if (!holds) return false;
  if (b.skillKind[0] == SK_REGEN && !SideNeedsHeal(u, slot)) return false;
  PushAction(slot, ACT_ACTIVE_SKILL);
  return true;
}
