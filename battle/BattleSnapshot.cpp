/*
 * Flattens the rule state of a battle into one sequence of 32-bit values, so two battles can be
 * compared by equality or by a 64-bit hash. SnapshotBattle owns the sequence and lends it to a
 * Writer, to which the Write functions append in a fixed order: battle state, random sources,
 * engine, script, then units and guards. No entry names its field, so position alone gives it
 * meaning, and adding or moving a field changes every later position and the hash.
 */
#include "battle/BattleSnapshot.h"

#include <cstring>

#include "battle/BattleEngine.h"
#include "battle/BattleScript.h"
#include "battle/BattleGlobals.h"
#include "battle/UnitCtrl.h"
#include "save/RandTable.h"

namespace {
class Writer {
 public:
  explicit Writer(std::vector<int32_t>* out) : out_(out) {}
  // Adds two entries, the low half and then the high half, so a 64-bit value is kept whole: 5
  // becomes 5, 0 and -1 becomes -1, -1.
  void Int(int64_t v) {
    out_->push_back(static_cast<int32_t>(v));
    out_->push_back(static_cast<int32_t>(v >> 32));
  }
  // Adds one entry per element, unlike Int, and no length, since the array size is fixed at
  // compile time.
  template <typename T, size_t N>
  void Ints(const T (&a)[N]) {
    for (const T& v : a) out_->push_back(static_cast<int32_t>(v));
  }
  template <typename T, size_t N, size_t M>
  void Ints(const T (&a)[N][M]) {
    for (const auto& row : a) Ints(row);
  }
  // Texts as bytes up to their end, so what follows the terminator never counts.
  template <size_t N>
  void Text(const char (&t)[N]) {
    const size_t n = strnlen(t, N);
    // The length goes first so that a text cannot run into the next field: the title AB adds 2,
    // 65, 66. A full array without a terminator stops at N.
    out_->push_back(static_cast<int32_t>(n));
    for (size_t i = 0; i < n; ++i) out_->push_back(static_cast<unsigned char>(t[i]));
  }

 private:
  // Borrowed, not owned: the vector must outlive the Writer.
  std::vector<int32_t>* out_;
};

// The description is not written, so two definitions that differ only there compare equal.
void WriteInfo(Writer& w, const BATTLEINFO& b) {
  w.Text(b.title);
  w.Int(b.map);
  w.Int(b.food);
  w.Ints(b.captureId);
  w.Ints(b.captureWeight);
  w.Int(b.exp);
  w.Int(b.coin);
  w.Ints(b.itemGroup);
  w.Ints(b.itemWeight);
  w.Ints(b.formation);
  w.Ints(b.unitId);
  w.Ints(b.unitLv);
  w.Int(b.rounds);
  w.Ints(b.sameRound);
  w.Ints(b.grade);
  w.Ints(b.passive);
}

void WriteState(Writer& w, const BattleState& s) {
  for (int v : {s.battleType, s.pvp, s.stageNum, s.selectLevel, s.autoMode, s.positionType, s.wantedTab, s.selectThief,
                s.wantedState, s.mtomSlot, s.gameType, s.noCombo, s.gameUIType, s.targetType, s.istu, s.passStar,
                s.roundCount, s.comboCnt, s.turnBack})
    w.Int(v);
  for (const _VSINFO& vs : s.vsInfo) {
    w.Ints(vs.unitNum);
    w.Ints(vs.level);
    w.Ints(vs.grade);
    w.Int(vs.avgLevel);
  }
  WriteInfo(w, s.info);
  w.Ints(s.turnEnemyUnitSlot);
  w.Ints(s.turnEnemyUnitSlotCnt);
  for (const auto& block : s.groupSkill) w.Ints(block);
  for (const auto* a :
       {&s.tmpatk, &s.tmpdef, &s.tmphp, &s.tmptp, &s.itemATK, &s.itemDEF, &s.itemHP, &s.itemCRI, &s.itemCRIDmg,
        &s.itemAvoid, &s.itemHit, &s.itemReattack, &s.itemATKRate, &s.itemDefRate, &s.itemHPRate, &s.itemTPRate})
    w.Ints(*a);
  w.Int(s.rewards.captureId);
  w.Int(s.rewards.captureGrade);
  w.Int(s.rewards.itemId);
  // The battle under way, without the frame counters that only pace it (banners, timers).
  for (int v : {s.curTurn, s.endTurn, s.setNext, s.attackerIdx, s.skillDeath, s.skillState, s.mState, s.vsScore, s.userTurn,
                s.bossTotalDamage, s.outcome, s.playState, s.worldClear})
    w.Int(v);
}

// The engine's rule state: state code, track, queue, turn list and gauges, and the result figures.
void WriteEngine(Writer& w, const CBattleEngine& e) {
  // trackLen and queueLen are written ahead of the loops they control, so tracks or queues of
  // different length cannot line up as equal.
  for (int v : {e.state, e.exitCode, e.trackLen, e.turnListCnt, e.queueLen, e.queuePos, e.turns, e.playerStart,
                e.pendingFormation, e.resultOpened, e.pickCnt})
    w.Int(v);
  for (int k = 0; k < e.trackLen; ++k) {
    w.Int(e.track[k].slot);
    w.Int(e.track[k].pos);
  }
  w.Ints(e.turnList);
  w.Ints(e.gauge);
  for (int k = 0; k < e.queueLen; ++k) {
    w.Int(e.queue[k].slot);
    w.Int(e.queue[k].code);
  }
  const BattleResult& r = e.result;
  for (int v : {r.stars, r.lost, r.coins, r.userExp, r.userLevelBefore, r.userLevelAfter, r.itemPaid, r.capturePaid,
                r.captureJailed, r.unlocked})
    w.Int(v);
  w.Ints(r.expGain);
  w.Ints(r.levelAfter);
  // The skill under way and how far the group skills have been announced.
  for (int v : {e.skillUser, e.skillSlot, e.groupBlock, e.groupEntry, e.groupNoMore, e.groupActive, e.groupStep})
    w.Int(v);
}

void WriteUnit(Writer& w, const _BATTLEUNIT& b) {
  // The id goes first because it decides the size of the record: an empty slot adds only this -1,
  // as two entries.
  w.Int(b.id);
  if (b.id == -1) return;  // an empty slot's other fields mean nothing
  for (int v : {int{b.cls}, int{b.attr}, int{b.atk}, int{b.def}, int{b.hp}, int{b.tp}, int{b.cri}, int{b.skillInPlace},
                int{b.activeEffect}})
    w.Int(v);
  w.Ints(b.skillKind);
  w.Ints(b.skillValue1);
  w.Ints(b.skillValue2);
  w.Ints(b.skillTrigger);
  w.Ints(b.skillTriggerValue);
  w.Ints(b.skillDuration);
  w.Ints(b.skillTargetCnt);
  w.Ints(b.skillCoolTime);
  w.Ints(b.skillCoolCnt);
  w.Ints(b.skillTargetSide);
  w.Ints(b.skillPower);
  w.Ints(b.groupPartner);
  w.Ints(b.groupSkill);
  for (int v : {b.maxHp, b.nextAction, b.targetCnt, int{b.player}, b.switched, b.hidden, int{b.invincible}, b.level,
                b.lastAttacker, b.startId, b.formPos, int{b.bonusCriDmg}, int{b.bonusHit}, int{b.bonusCounter},
                int{b.bonusAvoid}, int{b.passive1Open}, int{b.passive2Open}, b.eliminated, b.scriptSlot})
    w.Int(v);
  w.Ints(b.target);
  w.Ints(b.effKind);
  w.Ints(b.effTurn);
  w.Ints(b.effValue);
  w.Ints(b.effValue2);
  w.Ints(b.skillReady);
  w.Ints(b.skillTurnCnt);
}
}  // namespace

// Takes each value as four bytes, lowest first by shifting, so the result does not depend on the
// machine's byte order. The multiplication wraps at 64 bits, and an empty snapshot returns the
// start value.
uint64_t BattleSnapshot::Hash() const {
  uint64_t h = 0xcbf29ce484222325ULL;
  for (int32_t v : values) {
    uint32_t u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) {
      h ^= (u >> (8 * i)) & 0xffu;
      h *= 0x100000001b3ULL;
    }
  }
  return h;
}

BattleSnapshot SnapshotBattle() {
  BattleSnapshot snap;
  snap.values.reserve(8192);
  Writer w(&snap.values);
  WriteState(w, g_Battle);
  // Both random sources are included because battles that look alike now, but have drawn a
  // different number of times, could part at the next draw.
  w.Int(g_RandTable.Cursor());
  w.Int(static_cast<int64_t>(g_Rand48.State()));
  WriteEngine(w, g_BattleEngine);
  g_Script.WriteState([](void* ctx, int32_t v) { static_cast<Writer*>(ctx)->Int(v); }, &w);
  // Without unit control the sequence ends here, so the snapshot is shorter than one with units.
  if (g_UnitCtrl) {
    for (const _BATTLEUNIT& b : g_UnitCtrl->m_Unit) WriteUnit(w, b);
    w.Ints(g_UnitCtrl->m_Guard);
    w.Int(g_UnitCtrl->m_GuardCnt);
  }
  return snap;
}
