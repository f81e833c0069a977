// One frame of every battle unit: taking over the requested action, moves, the strike that
// delivers a hit on its fixed frame, the hit pose that may end in a counter-attack, and death.
#include <algorithm>

#include "battle/BattleEngine.h"
#include "battle/BattleGlobals.h"
#include "battle/BattleKinds.h"
#include "battle/BattleScript.h"
#include "battle/BattleView.h"
#include "battle/SkillKinds.h"
#include "battle/UnitCtrl.h"
#include "platform/Log.h"
#include "save/Missions.h"
#include "save/Profile.h"
#include "save/RandTable.h"
#include "save/RandTags.h"

namespace {
// Updates per picture frame: a strike reaches frame 6 after 18 updates, and a fall reaches frame
// 14 after 42.
constexpr int kTicksPerFrame = 3;
constexpr int kHitPoseFrames = 2;
constexpr int kDeathFrames = 14;
constexpr int kReturnSpeed = 20;
constexpr int kKindDeathHold = 9;

enum : int {
  A_IDLE = 0,
  A_STRIKE = 1,
  A_HIT = 2,
  A_RUN = 3,
  A_BACK = 4,
  A_RETURN = 5,
  A_MOVE = 6,
  A_SKILL = 9,
  A_DYING = 10,
};

// Position along the unit's straight move; true when it has arrived.
bool Advance(_BATTLEUNIT& b, int steps) {
  // The step is held at moveLen, so a fast unit cannot overshoot: from x 100 to 200, step 5 of 10
  // gives 150. A move of length 0 arrives at once.
  b.moveStep = std::min(b.moveLen, b.moveStep + steps);
  const float t = b.moveLen > 0 ? static_cast<float>(b.moveStep) / static_cast<float>(b.moveLen) : 1.0f;
  b.x = static_cast<int16_t>(b.movePath[0][0] + (b.movePath[1][0] - b.movePath[0][0]) * t);
  b.y = static_cast<int16_t>(b.movePath[0][1] + (b.movePath[1][1] - b.movePath[0][1]) * t);
  return b.moveStep >= b.moveLen;
}

bool Tick(_BATTLEUNIT& b) {
  if (++b.tick < kTicksPerFrame) return false;
  b.tick = 0;
  ++b.frame;
  return true;
}

// Both counters restart because the frame limits in UpdateUnits count from the start of the
// action.
void Enter(_BATTLEUNIT& b, int action) {
  b.action = action;
  b.frame = 0;
  b.tick = 0;
}
}  // namespace

// A request not yet taken over also counts as busy, so the wait for the next update is not
// mistaken for idleness.
bool CBattleEngine::AnyBusy() const {
  if (!g_UnitCtrl) return false;
  for (const _BATTLEUNIT& b : g_UnitCtrl->m_Unit)
    if (b.id != -1 && (b.action != A_IDLE || b.nextAction != -1)) return true;
  return false;
}

void CBattleEngine::UpdateUnits() {
  if (!g_UnitCtrl) return;
  CUnitCtrl& u = *g_UnitCtrl;
  // Slots run in order, so a hit from slot 1 on slot 6 starts its pose in this same update, while
  // one from slot 6 on slot 1 waits for the next.
  for (int s = 0; s < kBattleSlots; ++s) {
    _BATTLEUNIT& b = u.m_Unit[s];
    if (b.id == -1) continue;
    if (b.nextAction != -1) {
      // Dying is never undone by a later request.
      if (b.action != A_DYING || b.nextAction == A_DYING) Enter(b, b.nextAction);
      b.nextAction = -1;
    }
    switch (b.action) {
      case A_IDLE:
        if (Tick(b)) b.frame &= 3;
        break;
      case A_SKILL:
        // The walk to the skill place ends in the strike that plays the skill.
        if (Advance(b, 1)) Enter(b, A_STRIKE);
        break;
      case A_RUN:
        // The run gathers speed: from 0, the first four updates advance 1, 1, 2 and 2 steps.
        b.moveSpeed += 0.4f;
        if (Advance(b, 1 + static_cast<int>(b.moveSpeed))) {
          Enter(b, A_STRIKE);
          if (b.player) g_AttackTime = 1;
        }
        break;
      case A_STRIKE: {
        Tick(b);
        const bool comboTiming = g_AttackTime > 0 && !g_NoCombo;
        // While g_AttackTime runs and combos are on, the hit lands at frame 12 instead of 6, which
        // is 18 updates later.
        const int hitFrame = comboTiming ? 12 : 6;
        if (b.frame >= hitFrame && !b.hitDone && g_SkillState < 1 && b.targetCnt > 0 && b.target[0] != s) DeliverHit(s);
        if (b.frame > hitFrame + 1) {
          if (g_SkillState >= 1) {
            // Held one frame short of the end while a skill is shown, so this check comes round
            // again every 3 updates until the skill state drops below 1.
            b.frame = hitFrame + 1;
            if (g_SkillState == 2 && s == skillUser) BeginSkillEffect();
            break;
          }
          b.hitDone = 1;
          u.StartUnitMove(s, b.homeX, b.homeY, static_cast<float>(kReturnSpeed * g_SpeedMode), A_RETURN);
          for (int o = 0; o < kBattleSlots; ++o) {
            _BATTLEUNIT& other = u.m_Unit[o];
            if (o == s || other.id == -1 || other.hp <= 0 || other.player != b.player) continue;
            if (other.x == other.homeX && other.y == other.homeY) continue;
            if (other.action != A_IDLE || other.nextAction != -1) continue;
            u.StartUnitMove(o, other.homeX, other.homeY, static_cast<float>(g_SpeedMode), A_BACK);
          }
          b.targetCnt = 0;
          g_AttackTime = 0;
        }
        break;
      }
      case A_HIT:
        if (Tick(b) && b.frame >= kHitPoseFrames) {
          // Idle is entered first, so that an action started by HitEnded is not overwritten.
          Enter(b, A_IDLE);
          HitEnded(s);
        }
        break;
      case A_BACK:
      case A_RETURN:
      case A_MOVE:
        if (Advance(b, 1)) Enter(b, A_IDLE);
        break;
      case A_DYING:
        // Instant death holds the fall while its picture plays.
        if (b.effPic[kPlaceOnce] == kPicInstantDeath && u.GetCurSkillEffect(s, kKindDeathHold) > 0) break;
        if (Tick(b) && b.frame >= kDeathFrames) DeathEnded(s);
        break;
      default:
        // Actions the scripts bring end at once for now.
        Enter(b, A_IDLE);
        break;
    }
  }
}

// DemageCtrl may name another unit in hit than the chosen target. That unit takes the hit pose and
// remembers the striker for its counter, while the strike skills still get the chosen target.
// Results other than 1 and 2 bring no pose and no strike skills.
void CBattleEngine::DeliverHit(int slot) {
  CUnitCtrl& u = *g_UnitCtrl;
  _BATTLEUNIT& a = u.m_Unit[slot];
  a.hitDone = 1;
  BattleView().PlaySound(7);
  const int target = a.target[0];
  const int d = u.GetDemage(slot, target);
  int hit = target;
  const int r = u.DemageCtrl(slot, target, d, &hit);
  if (hit != target) u.ShowUnitPicture(hit, kPicGuardHit);
  if (r == 1 || r == 2) {
    u.m_Unit[hit].nextAction = A_HIT;
    u.m_Unit[hit].lastAttacker = slot;
    u.FireStrikeSkills(slot, target, d);
  }
}

void CBattleEngine::HitEnded(int slot) {
  CUnitCtrl& u = *g_UnitCtrl;
  _BATTLEUNIT& b = u.m_Unit[slot];
  u.FireHitSkills(slot);
  // The counter roll is drawn at every hit's end, whatever the rate, so the table stays in step.
  const int roll = g_RandTable.Draw(RAND_COUNTER) % 100;
  // A total of 25 lets rolls below 25 go on to the counter; a total of 0 stops them all.
  if (roll >= u.GetTotalBuffValue(slot, 7)) return;
  const int foe = b.lastAttacker;
  if (foe < 0 || foe >= kBattleSlots || !u.IsAlive(foe) || u.m_Unit[foe].player == b.player) return;
  b.target[0] = foe;
  b.targetCnt = 1;
  // The counter is an ordinary queued attack, played after the entries already waiting.
  PushAction(slot, ACT_ATTACK);
}

// The script and the death skills need the unit's id, so the slot is emptied only after them. When
// FireDeathSkills returns true this method leaves the slot as it is and raises no kill
// achievement.
void CBattleEngine::DeathEnded(int slot) {
  CUnitCtrl& u = *g_UnitCtrl;
  _BATTLEUNIT& b = u.m_Unit[slot];
  LOG_DEBUG("BATTLE", "slot %d (unit %d) fell at frame %d", slot, b.id, frames);
  if (!b.player) g_Script.SetKillMonster(g_CurTurn, b.id);
  if (u.FireDeathSkills(slot, turnList, turnListCnt)) {
    CheckSides();
    return;
  }
  if (!b.player && g_BattleType == BATTLE_STAGE) RaiseAchievement(kAchKills);
  b.id = -1;
  b.action = A_IDLE;
  b.nextAction = -1;
  b.targetCnt = 0;
  if (b.player && PlayerUnitFell(slot, team)) roundBannerPending = 1;
  CheckSides();
}

// Judges by id, not by life, so a dying unit still holds its side until DeathEnded empties the
// slot. If both sides are empty the player loses. Victory is set only from 0, so it cannot replace
// a walk-in, while defeat overrides any value.
void CBattleEngine::CheckSides() {
  CUnitCtrl& u = *g_UnitCtrl;
  bool players = false, enemies = false;
  for (int s = 0; s < kPlayerSlots; ++s) players |= u.m_Unit[s].id != -1;
  const int w = std::clamp(g_CurTurn, 0, kWaveCount - 1);
  for (int i = 0; i < g_TurnEnemyUnitSlotCnt[w]; ++i) enemies |= u.m_Unit[g_TurnEnemyUnitSlot[w][i]].id != -1;
  if (!players) {
    g_SetNext = 2;
  } else if (!enemies && g_SetNext == 0) {
    g_SetNext = 1;
  }
}
