/*
 * Keeps two devices playing the same match by running the same battle rules on both and exchanging
 * only the actions. PvpBeginTurn opens a turn, PvpPick or the automatic attack sends this side's
 * choice, and PvpWaitStep applies the opponent's queued one. Each action carries the random
 * table's cursor, so both sides draw alike. When an action has finished, PvpAfterStep hashes the
 * rule state and exchanges the result, and a mismatch ends the match. g_PvpBattle holds the queue,
 * the hashes and the end reason that these steps share.
 */
#include "battle/BattlePvp.h"

#include <algorithm>

#include "battle/BattleEngine.h"
#include "battle/BattleGlobals.h"
#include "battle/BattleInfo.h"
#include "battle/Formation.h"
#include "battle/UnitAbility.h"
#include "battle/UnitCtrl.h"
#include "platform/Log.h"
#include "save/Inventory.h"
#include "save/RandTable.h"

PvpBattle g_PvpBattle;
// Copied into g_PvpBattle at each reset. When set, PvpAfterStep shifts the random cursor after the
// first action, so the hash differs from that of a device without it.
int g_PvpPerturb = 0;

namespace {
// Borrowed: nothing here deletes it. It may be null, so each use checks it first.
PvpLink* g_Link = nullptr;

// Messages of the match client (the same numbers the client sends to the current screen).
enum {
  kMsgStart = 10002,
  kMsgList = 10003,
  kMsgAttack = 10004,
  kMsgFormation = 10005,
  kMsgTurn = 10006,
  kMsgLeft = 10009,
  kMsgHash = 10010,
  kMsgSkill = 10011,
};

// Each device keeps its own team in slots 0..4 and the opponent in 5..9.
bool Mine(int slot) { return slot >= 0 && slot < kPlayerSlots; }

// The canonical slot of a device slot: the creator's team is 0..4.
int Canonical(int slot) {
  // On the joining device slot 2 becomes 7 and slot 7 becomes 2; on the creator's nothing changes.
  // Without this, equal battles would hash differently on the two devices.
  if (slot < 0 || slot >= 2 * kPlayerSlots || (g_Link && g_Link->Creator())) return slot;
  return slot < kPlayerSlots ? slot + kPlayerSlots : slot - kPlayerSlots;
}

// Folds in the eight bytes of v from the lowest up, so the result depends on the order of the
// calls but not on the device's byte order.
uint64_t Mix(uint64_t h, int64_t v) {
  for (int i = 0; i < 8; ++i) {
    h ^= static_cast<uint64_t>(v >> (8 * i)) & 0xff;
    h *= 0x100000001B3ULL;
  }
  return h;
}

const char* ActionName(int kind) { return kind == 2 ? "skill" : "attack"; }

void EndForDesync(CBattleEngine& e, int sequence) {
  PvpBattle& p = g_PvpBattle;
  // The first end reason stands; a later mismatch cannot replace it.
  if (p.end != PVP_GOING) return;
  p.end = PVP_DESYNC;
  // Marks the end as dealt with, so PvpAfterStep does not handle it a second time.
  p.endHandled = 1;
  LOG_ERROR("PVP", "DESYNC after action %d (%s of slot %d): the two devices' battles differ; the match ends",
            sequence, ActionName(p.lastKind), p.lastActor);
  PvpLeave();
  p.notice = PVP_DESYNC;
  e.SetPaused(true);
}

void CompareHashes(CBattleEngine& e, int k) {
  PvpBattle& p = g_PvpBattle;
  // An entry is reused every kPvpHashKeep actions, so the sequence numbers must match too;
  // otherwise an old hash could be compared with a new one.
  if (!p.haveLocal[k] || !p.haveRemote[k] || p.localSeq[k] != p.remoteSeq[k]) return;
  if (p.localHash[k] != p.remoteHash[k]) EndForDesync(e, p.localSeq[k]);
}

// Applies the opponent's action to the acting unit: the sender's cursor first, then its target.
bool ApplyReceived(CBattleEngine& e, const PvpMessage& m) {
  PvpBattle& p = g_PvpBattle;
  CUnitCtrl& u = *g_UnitCtrl;
  const int actor = g_AttackerIdx;
  // The message must name the acting slot in this device's numbering; any other is dropped without
  // touching the battle.
  if (m.a != actor) {
    LOG_WARN("PVP", "action of slot %d dropped: slot %d acts", m.a, actor);
    return false;
  }
  // Set before any rule runs, so that this device draws the same numbers for the action as the
  // sender.
  g_RandTable.SetCursor(m.c);
  if (m.code == kMsgSkill) {
    p.lastKind = 2;
    e.SetSkill(actor, 0);
  } else {
    p.lastKind = 1;
    // A refused target gives the turn up through BST_CHOOSE. It still returns true because the
    // message is used up, and actionUnderWay stays unset, so no hash follows.
    if (!u.MakeTarget(actor, m.b)) {
      LOG_WARN("PVP", "attack of slot %d on %d refused: no such target", actor, m.b);
      e.SetResult(BST_CHOOSE);
      return true;
    }
    u.SetAttack(actor);
    e.hitFlash = 1;
    e.SetResult(BST_ATTACK);
  }
  p.lastActor = actor;
  // Tells PvpAfterStep to hash the state once the battle is back in BST_CHOOSE.
  p.actionUnderWay = 1;
  return true;
}

void Attack(CBattleEngine& e, int target) {
  PvpBattle& p = g_PvpBattle;
  CUnitCtrl& u = *g_UnitCtrl;
  const int actor = g_AttackerIdx;
  if (!u.MakeTarget(actor, target)) {
    e.SetResult(BST_CHOOSE);
    return;
  }
  // Read back from the unit because target may be -1 (the automatic attack); the opponent has to
  // receive the slot really chosen.
  const int chosen = u.m_Unit[actor].target[0];
  // Sent before SetAttack, so the cursor is the one this device's strike starts from.
  if (g_Link) g_Link->Attack(actor, chosen, g_RandTable.Cursor());
  u.SetAttack(actor);
  e.hitFlash = 1;
  e.SetResult(BST_ATTACK);
  p.lastActor = actor;
  p.lastKind = 1;
  p.actionUnderWay = 1;
}

// The link's count must reach two for every turn begun: on the third turn it has to be at least 6.
// Without a link there is nobody to wait for.
bool BothReady() { return !g_Link || g_Link->ActionCount() >= 2 * g_PvpBattle.myTurns; }

// Whether the battle has its outcome already (a side is down, or its banner or panel is up).
bool Decided(const CBattleEngine& e) {
  if (e.state == BST_VICTORY || e.state == BST_DEFEAT || e.state == BST_RESULT || g_SetNext != 0) return true;
  if (!g_UnitCtrl) return true;
  bool mine = false, theirs = false;
  // Undecided only while both sides have a living unit.
  for (int s = 0; s < 2 * kPlayerSlots; ++s) (Mine(s) ? mine : theirs) |= g_UnitCtrl->IsAlive(s);
  return !mine || !theirs;
}
}  // namespace

void PvpLeave() {
  // Several paths end here, such as a desync followed by PvpFree; the flag makes the link leave
  // only once.
  if (g_PvpBattle.left) return;
  g_PvpBattle.left = 1;
  if (g_Link) g_Link->Leave();
}

void SetPvpLink(PvpLink* link) { g_Link = link; }
PvpLink* GetPvpLink() { return g_Link; }

// Also drops waiting messages and stored hashes, so it must run before the new match's messages
// begin to arrive.
void ResetPvpBattle() {
  g_PvpBattle = PvpBattle{};
  g_PvpBattle.perturb = g_PvpPerturb;
}

// Returns 1 for each known code, even when its message is dropped, and 0 for others. Actions are
// only queued here; PvpWaitStep applies them later.
int PvpMessageIn(int code, int a, int b, int c) {
  PvpBattle& p = g_PvpBattle;
  switch (code) {
    case kMsgStart:
      if (!p.started) LOG_INFO("PVP", "both devices stood by: the battle starts");
      p.started = 1;
      return 1;
    case kMsgLeft:
      // Only the reason is noted; PvpAfterStep acts on it. A match that has already ended keeps
      // its first reason.
      if (p.end == PVP_GOING) p.end = a == 1 ? PVP_OPPONENT_LEFT : PVP_LINK_LOST;
      return 1;
    case kMsgHash: {
      // % keeps the sign in C++, so the second step brings a negative number into range: -1 gives
      // kPvpHashKeep - 1.
      const int k = ((a % kPvpHashKeep) + kPvpHashKeep) % kPvpHashKeep;
      p.remoteSeq[k] = a;
      // b is the low half and c the high one. The casts to uint32_t keep a negative b from filling
      // the upper half with ones.
      p.remoteHash[k] = static_cast<uint32_t>(b) | static_cast<uint64_t>(static_cast<uint32_t>(c)) << 32;
      p.haveRemote[k] = 1;
      // Either hash may come first. Both arrivals call CompareHashes, and the one that completes
      // the pair does the comparison.
      CompareHashes(g_BattleEngine, k);
      return 1;
    }
    case kMsgAttack:
    case kMsgSkill:
    case kMsgFormation:
    case kMsgTurn:
    case kMsgList:
      // When the queue is full the new message is lost, and those already waiting keep their
      // order.
      if (p.queueLen >= kPvpMessageMax) {
        LOG_WARN("PVP", "message %d dropped: %d are waiting", code, p.queueLen);
        return 1;
      }
      p.queue[p.queueLen++] = PvpMessage{code, a, b, c};
      return 1;
    default: return 0;
  }
}

namespace {
// The parts of the rule state hash, apart so that a desync names what differs.
struct HashParts {
  uint64_t units = 0xCBF29CE484222325ULL, track = 0xCBF29CE484222325ULL, battle = 0xCBF29CE484222325ULL;
};

HashParts HashState() {
  HashParts p;
  if (!g_UnitCtrl) return p;
  const CUnitCtrl& u = *g_UnitCtrl;
  uint64_t& h = p.units;
  for (int cs = 0; cs < 2 * kPlayerSlots; ++cs) {
    // Canonical undoes itself, so it also turns a canonical slot into the device's own: the
    // joining device reads unit 5 for cs 0. Both devices thus hash the same unit at the same step.
    const int s = Canonical(cs);
    const _BATTLEUNIT& b = u.m_Unit[s];
    for (int64_t v : {int64_t{b.id}, int64_t{b.hp}, int64_t{b.maxHp}, int64_t{b.atk}, int64_t{b.def}, int64_t{b.tp},
                      int64_t{b.cri}, int64_t{b.bonusCriDmg}, int64_t{b.bonusHit}, int64_t{b.bonusCounter},
                      int64_t{b.bonusAvoid}, int64_t{b.eliminated}, int64_t{b.invincible}, int64_t{b.level}})
      h = Mix(h, v);
    for (int k = 0; k < kEffectEntries; ++k)
      h = Mix(Mix(Mix(Mix(h, b.effKind[k]), b.effTurn[k]), b.effValue[k]), b.effValue2[k]);
    for (int k = 0; k < kUnitSkillSlots; ++k) h = Mix(Mix(h, b.skillReady[k]), b.skillTurnCnt[k]);
  }
  const CBattleEngine& e = g_BattleEngine;
  // Once a side is down the icons only slide away (each device pushes its own way): the track no
  // longer decides anything.
  if (g_SetNext == 0)
    for (int k = 0; k < e.trackLen; ++k) p.track = Mix(Mix(p.track, Canonical(e.track[k].slot)), e.track[k].pos);
  // Entries before queuePos are done with, so only the waiting ones count.
  for (int k = e.queuePos; k < e.queueLen; ++k)
    p.track = Mix(Mix(p.track, Canonical(e.queue[k].slot)), e.queue[k].code);
  // With the cursor included, a differing number of draws shows up even while all units are still
  // equal.
  for (int64_t v : {int64_t{g_CurTurn}, int64_t{g_RoundCount}, int64_t{e.turns}, int64_t{g_RandTable.Cursor()}})
    p.battle = Mix(p.battle, v);
  return p;
}
}  // namespace

uint64_t PvpStateHash() {
  const HashParts p = HashState();
  return Mix(Mix(Mix(0xCBF29CE484222325ULL, static_cast<int64_t>(p.units)), static_cast<int64_t>(p.track)),
             static_cast<int64_t>(p.battle));
}

// Reading clears the notice, so each one is handed out once.
int PvpTakeNotice() {
  const int n = g_PvpBattle.notice;
  g_PvpBattle.notice = 0;
  return n;
}

bool PvpPlayerMayPick() {
  const CBattleEngine& e = g_BattleEngine;
  return g_Pvp && e.state == BST_PVP_WAIT && Mine(g_AttackerIdx) && BothReady() && g_PvpBattle.end == PVP_GOING;
}

namespace {
// -1 means nothing is saved: PvpFree without a PvpInit before it, or called twice, leaves the
// player's settings alone.
int g_SavedAuto = -1, g_SavedSpeed = -1;
}  // namespace

void PvpInit(CBattleEngine& e) {
  // The messages that came during the loading stay; the battle's own values start afresh.
  g_SavedAuto = g_AutoMode;
  g_SavedSpeed = g_SpeedMode;
  g_AutoMode = 0;
  g_SpeedMode = 2;
  g_NoCombo = 1;
  e.pendingFormation = -1;
  if (g_Link) g_Link->StandBy();
}

void PvpFree() {
  // The room is left with the battle, so the next match can be asked for.
  PvpLeave();
  if (g_SavedAuto >= 0) g_AutoMode = g_SavedAuto;
  if (g_SavedSpeed >= 0) g_SpeedMode = g_SavedSpeed;
  g_SavedAuto = g_SavedSpeed = -1;
  g_Pvp = 0;
}

bool PvpStarted() { return g_PvpBattle.started != 0; }

// Moves the opponent's slots to the front on the joining device and keeps the order within each
// team: 0, 1, 5, 6 becomes 5, 6, 0, 1.
void PvpOrderTurnList(int* list, int count) {
  if (!g_Link || g_Link->Creator()) return;
  // The opponent (the creator) lists first on both devices.
  std::stable_partition(list, list + count, [](int s) { return !Mine(s); });
}

void PvpBeginTurn(CBattleEngine& e, int slot) {
  PvpBattle& p = g_PvpBattle;
  g_AttackerIdx = slot;
  // Counts the turns of both sides' units, not just this player's, because BothReady measures the
  // link's count against it.
  ++p.myTurns;
  p.waitFrames = 0;
  if (g_Link) {
    if (g_Link->Creator()) g_Link->SetTurn(1);
    g_Link->AttackReady();
  }
  // PvpPick accepts only slots from this list, so it is filled just for this side's own unit.
  if (Mine(slot) && g_UnitCtrl) e.pickCnt = g_UnitCtrl->CheckTargetList(slot, e.pickList);
  e.SetResult(BST_PVP_WAIT);
}

void PvpWaitStep(CBattleEngine& e) {
  PvpBattle& p = g_PvpBattle;
  if (!g_UnitCtrl || p.end != PVP_GOING) return;
  // The counter moves only on steps where RecallTimer holds, and starts over after each request.
  if (g_Link && g_Link->RecallTimer() && ++p.recallFrames >= kPvpRecallFrames) {
    p.recallFrames = 0;
    g_Link->RequestInfo();
  }
  const int actor = g_AttackerIdx;
  while (p.queueLen > 0) {
    // Copied out first, because moving the queue up overwrites this entry.
    const PvpMessage m = p.queue[0];
    std::copy(p.queue + 1, p.queue + p.queueLen, p.queue);
    --p.queueLen;
    if (m.code == kMsgAttack || m.code == kMsgSkill) {
      if (Mine(actor)) {
        LOG_WARN("PVP", "opponent's action for slot %d dropped: this side acts", m.a);
        continue;
      }
      // An applied action ends the step and leaves later messages queued for the following turns;
      // a dropped one lets the next be tried.
      if (ApplyReceived(e, m)) return;
      continue;
    }
    // Turn marks, list entries and formations carry nothing the shared track does not already know.
    LOG_DEBUG("PVP", "message %d (%d, %d, %d) noted", m.code, m.a, m.b, m.c);
  }
  if (!g_UnitCtrl->IsAlive(actor)) {
    e.SetResult(BST_CHOOSE);  // both devices pass a fallen unit's turn alike
    return;
  }
  if (!Mine(actor) || !BothReady()) return;
  // Frames count only in automatic play and once both devices are ready. The -1 leaves the choice
  // of target to MakeTarget.
  if (g_AutoMode && ++p.waitFrames >= kPvpAutoWait) Attack(e, -1);
}

int PvpPick(CBattleEngine& e, int target) {
  if (!PvpPlayerMayPick()) return 0;
  if (std::find(e.pickList, e.pickList + e.pickCnt, target) == e.pickList + e.pickCnt) return 0;
  Attack(e, target);
  return 1;
}

void PvpAfterStep(CBattleEngine& e) {
  PvpBattle& p = g_PvpBattle;
  if (p.end != PVP_GOING && !p.endHandled) {
    p.endHandled = 1;
    if (p.end == PVP_OPPONENT_LEFT) {
      // After the outcome the opponent simply went home; before it, its leaving wins the match.
      if (!Decided(e)) {
        LOG_INFO("PVP", "the opponent left the match: victory");
        p.notice = PVP_OPPONENT_LEFT;
        e.SetResult(BST_VICTORY);
      }
    } else if (p.end == PVP_LINK_LOST) {
      // No answer can come any more: the battle ends like a quit, without victory or reward.
      LOG_INFO("PVP", "the link to the game server was lost: the match ends");
      p.notice = PVP_LINK_LOST;
      e.SetPaused(true);
    }
    return;
  }
  // Hashing waits until the action has played out and the battle is choosing the next unit again,
  // a point both devices reach with the same action behind them.
  if (!p.actionUnderWay || e.state != BST_CHOOSE) return;
  p.actionUnderWay = 0;
  // Counts from 1 on each device, so the number pairs the hashes of the same action.
  const int seq = ++p.actions;
  if (p.perturb && seq == 1) g_RandTable.SetCursor((g_RandTable.Cursor() + 1) % kRandTableUsed);
  const uint64_t h = PvpStateHash();
  p.lastHash = h;
  const int k = seq % kPvpHashKeep;
  p.localSeq[k] = seq;
  p.localHash[k] = h;
  p.haveLocal[k] = 1;
  const HashParts parts = HashState();
  LOG_DEBUG("PVP", "action %d hash %016llx (units %016llx track %016llx battle %016llx, cursor %d)", seq,
            static_cast<unsigned long long>(h), static_cast<unsigned long long>(parts.units),
            static_cast<unsigned long long>(parts.track), static_cast<unsigned long long>(parts.battle),
            g_RandTable.Cursor());
  // Sent before the comparison, since a mismatch makes this device leave the match.
  if (g_Link) g_Link->StateHash(seq, h);
  CompareHashes(e, k);
}

void BuildPvpTeam(PvpUnitRecord out[5]) {
  int team[5];
  for (int i = 0; i < 5; ++i) {
    out[i] = PvpUnitRecord{};
    team[i] = g_Inventory ? g_Inventory->m_Party[i] : -1;
  }
  // The team may be built before any battle has created the controller, whose unit table is needed
  // below.
  if (!g_UnitCtrl) g_UnitCtrl = new CUnitCtrl();
  for (int i = 0; i < 5; ++i) {
    _GETUNIT* u = g_Inventory ? g_Inventory->GetUnit(team[i]) : nullptr;
    // An empty place, or a unit number the table does not know, keeps its blank record.
    if (!u) continue;
    const int idx = g_UnitCtrl->FindUnitInfoSlot(u->unitNum);
    if (idx < 0) continue;
    _GENERALABILITY a;
    ComputeGeneralAbility(g_UnitCtrl->m_UnitInfo[idx], *u, false, &a);
    PvpUnitRecord& r = out[i];
    r.unitNum = u->unitNum;
    r.level = ClampLevel(u->level);
    r.grade = ClampGrade(u->grade);
    r.enhance = u->enhance;
    r.atk = a.atk;
    r.def = a.def;
    r.hp = a.hp;
    r.tp = a.tp;
    r.cri = a.cri;
    r.criDmg = a.equip.opt[4];
    r.avoid = a.equip.opt[5];
    r.hit = a.equip.opt[6];
    r.counter = a.equip.opt[7];
  }
}

namespace {
// Limits before narrowing, so 40000 becomes 32767 instead of a negative number.
int16_t Clamp16(int v, int lo, int hi) { return static_cast<int16_t>(std::clamp(v, lo, hi)); }
}  // namespace

void PlaceOpponentTeam(const PvpUnitRecord team[5], int formation) {
  if (!g_UnitCtrl) return;
  const int f = formation >= 0 && formation <= 15 ? formation : 0;
  g_BattleInfo.formation[0] = static_cast<int16_t>(f);
  g_TurnEnemyUnitSlotCnt[0] = 0;
  // The opponent's team is the only wave, so the later ones are emptied.
  for (int w = 1; w < kWaveCount; ++w) g_TurnEnemyUnitSlotCnt[w] = 0;
  for (int i = 0; i < 5; ++i) {
    const PvpUnitRecord& r = team[i];
    const int slot = kEnemySlotFirst + i;
    if (r.unitNum <= 0 || g_UnitCtrl->FindUnitInfoSlot(r.unitNum) < 0) {
      if (r.unitNum > 0) LOG_WARN("PVP", "opponent's unit %d is not in the unit table: place %d empty", r.unitNum, i);
      continue;
    }
    const int grade = ClampGrade(r.grade);
    // Grade 5 and up passes 2, grades 3 and 4 pass 1, lower ones 0. The place is i itself, so an
    // empty place leaves a gap instead of moving the others up.
    if (!g_UnitCtrl->LoadEnemyUnit(slot, r.unitNum, r.level, grade, grade >= 5 ? 2 : grade >= 3 ? 1 : 0, f, i)) continue;
    _BATTLEUNIT& b = g_UnitCtrl->m_Unit[slot];
    // The sender computed the values; taken as received within what the fields hold.
    b.atk = Clamp16(r.atk, 0, 32767);
    b.def = Clamp16(r.def, 0, 32767);
    // At least 1, so a placed unit never starts with no life; maxHp then takes the same value.
    b.hp = Clamp16(r.hp, 1, 32767);
    b.maxHp = b.hp;
    b.tp = Clamp16(r.tp, 0, 32767);
    b.cri = Clamp16(r.cri, 0, 32767);
    b.bonusCriDmg = Clamp16(r.criDmg, -1000, 1000);
    b.bonusAvoid = Clamp16(r.avoid, -1000, 1000);
    b.bonusHit = Clamp16(r.hit, -1000, 1000);
    b.bonusCounter = Clamp16(r.counter, -1000, 1000);
    b.voiceSlot = static_cast<int16_t>(10 + slot);
    g_TurnEnemyUnitSlot[0][g_TurnEnemyUnitSlotCnt[0]++] = slot;
  }
}
