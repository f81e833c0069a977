// Who acts next: the turn list and the 400-entry track of a wave, the track's frame, the turns it
// gives, and the action queue they fill.
#include <algorithm>

#include "battle/BattleEngine.h"
#include "battle/BattleGlobals.h"
#include "battle/BattleInfo.h"
#include "battle/BattlePvp.h"
#include "battle/BattleScript.h"
#include "battle/BattleView.h"
#include "battle/Formation.h"
#include "battle/SkillKinds.h"
#include "battle/UnitAbility.h"
#include "battle/UnitCtrl.h"
#include "platform/Log.h"
#include "save/Inventory.h"
#include "save/Profile.h"

namespace {
// The gauge at the start of a wave. At speed 10 the first turn comes in pass 28, when 278 falls to
// -2; the gauge is then 98 and further turns follow every 10 passes.
constexpr int kGaugeStart = 278;
constexpr int kTrackFirstPos = 530;
constexpr int kTrackSpacing = 60;
constexpr int kListFirstPos = 540;
constexpr int kConsumed = -1000;
constexpr int kRegenerateWait = 30;
constexpr int kWalkInSpeed = 5;
constexpr int kFormationSpeed = 10;
// Effect kinds the turn reads.
constexpr int kKindDot6 = SK_DOT, kKindDot7 = SK_DOT2, kKindRegen = SK_REGEN, kKindNoTurn = SK_STUN;
constexpr int kFormationRegenerate = 10;

int SideFormation(const _BATTLEUNIT& b) {
  return ClampFormation(b.player ? g_PositionType : g_BattleInfo.formation[std::clamp(g_CurTurn, 0, kWaveCount - 1)]);
}
}  // namespace

// Lists the occupied player places first, then the wave's enemies in their stored order. That
// order matters later, because BuildTrack records units that come due in the same pass by list
// position. BuildTrack runs near the end since it reads the list, the speeds and the fresh gauges.
void CBattleEngine::TurnInit() {
  turnListCnt = 0;
  g_AttackerIdx = -1;
  if (!g_UnitCtrl) return;
  CUnitCtrl& u = *g_UnitCtrl;
  for (int s = 0; s < kPlayerSlots; ++s)
    if (u.m_Unit[s].id != -1) turnList[turnListCnt++] = s;
  const int w = std::clamp(g_CurTurn, 0, kWaveCount - 1);
  for (int i = 0; i < g_TurnEnemyUnitSlotCnt[w] && turnListCnt < kTurnListMax; ++i) {
    const int s = g_TurnEnemyUnitSlot[w][i];
    if (s >= kEnemySlotFirst && s < kBattleSlots && u.m_Unit[s].id != -1) turnList[turnListCnt++] = s;
  }
  if (g_Pvp) PvpOrderTurnList(turnList, turnListCnt);
  // The tutorial's fixed opening order, only when exactly its six units stand.
  if (g_PassStar && g_BattleType == BATTLE_TUTORIAL && g_CurTurn == 0) {
    static const int kExpected[6] = {0, 1, 2, 5, 6, 7};
    if (turnListCnt == 6 && std::equal(turnList, turnList + 6, kExpected)) {
      static const int kOrder[6] = {2, 0, 1, 5, 6, 7};
      std::copy(kOrder, kOrder + 6, turnList);
      // These speeds fix the opening: from 278 and without speed buffs, the player's units are
      // recorded in pass 28 and the enemies in pass 31.
      for (int i = 0; i < 6; ++i) u.m_Unit[turnList[i]].tp = static_cast<int16_t>(u.m_Unit[turnList[i]].player ? 10 : 9);
    } else {
      LOG_DEBUG("BATTLE", "tutorial opening skipped: the list is not the tutorial's six");
    }
  }
  int sum = 0;
  for (int i = 0; i < turnListCnt; ++i) {
    // Each unit is offset by the speeds of those before it: speeds 10 and 9 put the first three at
    // 540, 550 and 559.
    turnListPos[i] = static_cast<float>(kListFirstPos + sum);
    sum += u.m_Unit[turnList[i]].tp;
  }
  // Passives and group skills that hold from the start of the wave are ready at once.
  for (int i = 0; i < turnListCnt; ++i) {
    _BATTLEUNIT& b = u.m_Unit[turnList[i]];
    for (int k = 1; k < kUnitSkillSlots; ++k)
      if ((b.skillTrigger[k] == TRIG_FIRST_ROUND && g_RoundCount == 0) ||
          (b.skillKind[k] != SK_NONE && b.skillTrigger[k] == TRIG_ALWAYS))
        b.skillReady[k] = 1;
  }
  waveStartWait = 0;
  g_SetNext = 0;
  queueLen = queuePos = 0;
  queueStep = 0;
  for (int i = 0; i < kTurnListMax; ++i) gauge[i] = kGaugeStart;
  trackLen = 0;
  BuildTrack();
  g_ComboCnt = 0;
}

// Works out the turns ahead of time. In each pass a unit's gauge drops by its speed; below 1 it
// gets 100 back and the unit takes the next track entry, so faster units appear more often. The
// gauges are kept for the next call to go on from. Speeds are read once, so a buff that starts
// later counts only in the next track.
void CBattleEngine::BuildTrack() {
  CUnitCtrl& u = *g_UnitCtrl;
  int speed[kTurnListMax] = {};
  bool any = false;
  for (int i = 0; i < turnListCnt; ++i) {
    const _BATTLEUNIT& b = u.m_Unit[turnList[i]];
    const int buff = u.GetTotalBuffValue(turnList[i], 8);
    // The buff is a percentage: tp 10 with a total of 20 gives 12.
    speed[i] = TruncF(b.tp + static_cast<float>(b.tp * buff) / 100.0f);
    any |= speed[i] > 0;
  }
  trackLen = 0;
  // Without a positive speed nobody would ever be recorded: the track stays empty.
  while (any && trackLen < kTrackSize) {
    for (int i = 0; i < turnListCnt && trackLen < kTrackSize; ++i) {
      gauge[i] -= speed[i];
      if (gauge[i] < 1) {
        gauge[i] += 100;
        track[trackLen].slot = static_cast<int16_t>(turnList[i]);
        // Entries stand 60 apart whatever the gauges were, at 530, 590 and so on: the track keeps
        // the order, not the gaps.
        track[trackLen].pos = kTrackFirstPos + kTrackSpacing * trackLen;
        ++trackLen;
      }
    }
  }
}

bool CBattleEngine::TrackHasTurns() const {
  for (int k = 0; k < trackLen; ++k)
    if (track[k].pos >= 0 && g_UnitCtrl->IsAlive(track[k].slot)) return true;
  return false;
}

// TurnInit must come first: it clears g_SetNext, which is then set to 1 for an empty wave or 3 for
// the walk-in. Either value holds TurnCtrl back.
void CBattleEngine::SetNextTurn() {
  TurnInit();
  const int w = std::clamp(g_CurTurn, 0, kWaveCount - 1);
  LOG_DEBUG("BATTLE", "wave %d of %d starts", g_CurTurn + 1, g_EndTurn);
  // Each wave announces its own group skills.
  groupBlock = g_CurTurn + 1;
  groupEntry = 0;
  groupNoMore = 0;
  groupActive = 0;
  if (g_TurnEnemyUnitSlotCnt[w] == 0) {
    // An empty wave has nobody to fight: it is cleared at once.
    g_SetNext = 1;
    return;
  }
  for (int i = 0; i < g_TurnEnemyUnitSlotCnt[w]; ++i) {
    const int s = g_TurnEnemyUnitSlot[w][i];
    const _BATTLEUNIT& b = g_UnitCtrl->m_Unit[s];
    if (b.id != -1) g_UnitCtrl->StartUnitMove(s, b.homeX, b.homeY, static_cast<float>(kWalkInSpeed * g_SpeedMode), 6);
  }
  SetState(BST_FORMATION);
  g_SetNext = 3;
  roundBannerPending = 1;
}

// Moves the track one step and gives a turn to each entry that crosses the action line. A wave
// change, the banner, a script, group skills, the wave-start wait and the wave-start skills all
// hold the track still.
void CBattleEngine::TurnCtrl() {
  if (!g_UnitCtrl || g_SetNext > 0 || roundBannerPending || roundBannerLeft > 0 || g_Script.isRun()) return;
  if (CheckShowGroupSkill()) {
    ProcessGroupSkill();
    return;
  }
  if (waveStartWait > 0) {
    --waveStartWait;
    return;
  }
  if (WaveStartSkills()) return;
  CUnitCtrl& u = *g_UnitCtrl;
  for (int k = 0; k < trackLen; ++k) {
    TrackEntry& e = track[k];
    if (e.pos < 0) continue;
    if (u.m_Unit[e.slot].eliminated) continue;
    // Entries of a fallen unit stop where they are instead of being used up, so they would go on
    // from there if it stood again.
    if (!u.IsAlive(e.slot)) continue;
    e.pos -= 2 * g_SpeedMode;
    if (e.pos >= kTrackActionLine) continue;
    TakeTurn(e.slot);
    e.pos = kConsumed;
  }
  if (!TrackHasTurns()) {
    // A used-up track goes on with the same gauges; one that gives nobody a turn ends the battle.
    BuildTrack();
    if (!TrackHasTurns()) {
      LOG_ERROR("BATTLE", "the turn track gives no living unit a turn: the battle ends as lost");
      g_SetNext = 2;
    }
  }
}

// Fills the queue for one turn; UnitQueControl plays the actions in the order pushed here. When
// TurnSkills takes the turn there is no normal attack, and a unit under kKindNoTurn loses only
// that attack: its formation change, damage over time and regeneration are queued before the
// check.
void CBattleEngine::TakeTurn(int slot) {
  CUnitCtrl& u = *g_UnitCtrl;
  _BATTLEUNIT& b = u.m_Unit[slot];
  ++turns;
  LOG_DEBUG("BATTLE", "turn %d: slot %d (unit %d) at frame %d", turns, slot, b.id, frames);
  u.CheckSkillCoolTime(slot);
  u.CtrlSkillEffectCool(slot);
  if (b.player && pendingFormation >= 0) PushAction(slot, ACT_FORMATION);
  if (u.GetCurAppliedSkill(slot, kKindDot6)) PushAction(slot, ACT_DOT6);
  if (u.GetCurAppliedSkill(slot, kKindDot7)) PushAction(slot, ACT_DOT7);
  const int regen = u.GetCurSkillEffect(slot, kKindRegen);
  if (regen > 0 && !u.IsDisabled(slot)) {
    u.HealCtrl(slot, regen);
    BattleView().HealNumber(slot, regen);
    u.ShowUnitPicture(slot, kPicRegenerate);
  }
  const _FORMATIONATTR& f = g_FomationAttr[SideFormation(b)];
  if (f.kind1 == kFormationRegenerate || f.kind2 == kFormationRegenerate) PushAction(slot, ACT_REGENERATE);
  if (TurnSkills(slot)) return;
  if (u.GetCurAppliedSkill(slot, kKindNoTurn)) return;
  PushAction(slot, ACT_ATTACK);
}

int CBattleEngine::PushAction(int slot, int code) {
  // Played entries are dropped only when the array is full: with queuePos 3, entry 3 moves to 0
  // and the rest follow.
  if (queueLen >= kQueueSize && queuePos > 0) {
    std::copy(queue + queuePos, queue + queueLen, queue);
    queueLen -= queuePos;
    queuePos = 0;
  }
  if (queueLen >= kQueueSize) {
    LOG_WARN("BATTLE", "action queue full: action %d of slot %d dropped", code, slot);
    return 0;
  }
  queue[queueLen++] = QueueEntry{slot, code};
  return 1;
}

// Plays the queue one step per call and returns 1 while there was something to do, 0 once it has
// run out. queueStep is the progress of the entry at queuePos, so it must be 0 whenever queuePos
// moves on.
int CBattleEngine::UnitQueControl() {
  if (!g_UnitCtrl) return 0;
  CUnitCtrl& u = *g_UnitCtrl;
  while (queuePos < queueLen) {
    const QueueEntry e = queue[queuePos];
    _BATTLEUNIT* b = u.GetBattleUnit(e.slot);
    const bool present = b && b->id != -1;
    // A unit whose life runs out during its own entry still finishes it, as damage over time may
    // cause that; an emptied slot drops the entry. Skipped entries cost no call.
    if (!present || (b->hp <= 0 && queueStep == 0)) {
      ++queuePos;
      queueStep = 0;
      continue;
    }
    switch (e.code) {
      case ACT_ATTACK:
        g_AttackerIdx = e.slot;
        if (g_Pvp) {
          PvpBeginTurn(*this, e.slot);
        } else if (!b->player || g_AutoMode) {
          if (u.MakeTarget(e.slot, -1)) {
            u.SetAttack(e.slot);
            hitFlash = 1;
            SetState(BST_ATTACK);
          }
        } else {
          pickCnt = u.CheckTargetList(e.slot, pickList);
          if (pickCnt > 0) SetState(BST_PICK);
        }
        // The entry is spent even when no target was found, so that attack is lost.
        ++queuePos;
        return 1;
      case ACT_FORMATION:
        StartFormationMove();
        ++queuePos;
        return 1;
      case ACT_DOT6:
      case ACT_DOT7:
        if (queueStep == 0) {
          // The damage waits until the unit is idle, and step 1 waits again until its reaction is
          // over, so the next entry does not cut into it.
          if (b->action != 0 || b->nextAction != -1) return 1;
          u.DotDemage(e.slot, e.code == ACT_DOT6 ? kKindDot6 : kKindDot7);
          queueStep = 1;
          return 1;
        }
        if (b->action != 0 || b->nextAction != -1) return 1;
        queueStep = 0;
        ++queuePos;
        return 1;
      case ACT_REGENERATE:
        if (queueStep == 0) {
          u.ShowUnitPicture(e.slot, kPicRegenerate);
          // A tenth of maximum life plus the effect of kind 8: 250 life without the effect heals
          // 25. Only step 0 heals; the entry then lasts 30 calls in all.
          const int heal = TruncF(u.GetCurSkillEffect(e.slot, 8) + static_cast<float>(b->maxHp * 10) / 100.0f);
          if (heal > 0) {
            u.HealCtrl(e.slot, heal);
            BattleView().HealNumber(e.slot, heal);
          }
        }
        if (++queueStep < kRegenerateWait) return 1;
        queueStep = 0;
        ++queuePos;
        return 1;
      case ACT_ACTIVE_SKILL:
      case ACT_SKILL_SLOT1:
      case ACT_SKILL_SLOT1 + 1:
      case ACT_SKILL_SLOT1 + 2:
      case ACT_SKILL_SLOT1 + 3:
      case ACT_SKILL_SLOT1 + 4:
        ++queuePos;
        // The skill number is the code's distance from ACT_ACTIVE_SKILL, so renumbering the codes
        // would change which skill is played.
        SetSkill(e.slot, e.code - ACT_ACTIVE_SKILL);
        return 1;
      default:
        LOG_DEBUG("BATTLE", "action %d of slot %d is unknown: passed", e.code, e.slot);
        ++queuePos;
        return 1;
    }
  }
  queueLen = queuePos = 0;
  queueStep = 0;
  return 0;
}

void CBattleEngine::StartFormationMove() {
  const int saved = pendingFormation;
  // Cleared before any check, so a request runs once: if several player turns queued it, the later
  // entries find -1 and return.
  pendingFormation = -1;
  if (!g_UnitCtrl || saved < 0) return;
  int formation = g_PositionType;
  if (g_Inventory) {
    const int owned = g_Inventory->m_ArrangeChoice[saved];
    // The saved choice is an index into the owned formations; when it is out of range the current
    // formation stays.
    if (owned >= 0 && owned < g_Inventory->m_ArrangeCnt && owned < kArrangeMax) formation = g_Inventory->m_Arrange[owned];
  }
  formation = ClampFormation(formation);
  if (formation == g_PositionType) return;
  g_PositionType = formation;
  g_SelectFormationIdx = saved;
  for (int s = 0; s < kPlayerSlots; ++s) {
    const _BATTLEUNIT& b = g_UnitCtrl->m_Unit[s];
    if (b.id == -1) continue;
    float x = 0, y = 0;
    GetFormationPos(formation, s, false, &x, &y);
    g_UnitCtrl->StartUnitMove(s, static_cast<int>(x), static_cast<int>(y), static_cast<float>(kFormationSpeed * g_SpeedMode), 6);
    // Home must change too, since units return there after a strike. It takes the same truncated
    // values as the move, so an arrived unit counts as being home.
    g_UnitCtrl->m_Unit[s].homeX = static_cast<int16_t>(x);
    g_UnitCtrl->m_Unit[s].homeY = static_cast<int16_t>(y);
  }
  SetState(BST_FORMATION);
}
