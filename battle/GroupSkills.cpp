// Group skills: registration at preparation, and the announcement that holds the turn track while
// the banner slides in, flashes and slides out, then gives every member its slot of the skill.
#include "battle/GroupSkills.h"

#include <algorithm>

#include "battle/BattleEngine.h"
#include "battle/BattleGlobals.h"
#include "battle/BattleView.h"
#include "battle/SkillKinds.h"
#include "battle/UnitCtrl.h"
#include "platform/Log.h"

namespace {
// Offset from a unit's group index to its skill slot: group 1 sits in slot 4.
constexpr int kGroupSlotFirst = 3;
constexpr int kFlashStart = 120;
constexpr int kDarkMax = 120;
constexpr int kDarkStep = 20;
constexpr int kFlashStep = 5;
constexpr int kStepShown = 60;    // the banner holds until this step, then leaves
constexpr int kStepApply = 61;
constexpr int kStepWait = 62;
constexpr int kStepDone = 119;
// Banner pieces: start, resting place and speed, for the player's side; the enemy side mirrors.
constexpr int kBarStartPlayer[4] = {-531, -731, -491, -251};
constexpr int kBarRestPlayer[4] = {0, 140, 200, 260};
constexpr int kBarStartEnemy[4] = {1331, 1531, 1291, 1051};
constexpr int kBarRestEnemy[4] = {800, 940, 880, 820};
constexpr int kBarSpeed[4] = {40, 20, 20, 20};
constexpr int kBarOutSpeed = 40;

// Works in two passes. The ids of the side's units are collected first, so a partner standing
// after the owner in `slots` is still found; then each filled group slot is emptied, recognised as
// registered or given the first free entry.
void RegisterSide(int block, const int* slots, int count) {
  CUnitCtrl& u = *g_UnitCtrl;
  int ids[kWaveSize];
  int n = 0;
  for (int i = 0; i < count && n < kWaveSize; ++i)
    if (u.m_Unit[slots[i]].id != -1) ids[n++] = u.m_Unit[slots[i]].id;
  for (int i = 0; i < count; ++i) {
    _BATTLEUNIT& b = u.m_Unit[slots[i]];
    if (b.id == -1) continue;
    for (int g = 0; g < kUnitGroups; ++g) {
      const int k = kGroupSlotFirst + g;
      const int id = b.groupSkill[g];
      if (b.skillKind[k] == SK_NONE || id <= 0) continue;
      bool all = true;
      for (int p = 0; p < kUnitGroupPartners; ++p) {
        const int partner = b.groupPartner[g][p];
        // A partner id of 0 asks for nobody, so a group with no partners passes this test with its
        // owner alone.
        if (partner != 0 && std::find(ids, ids + n, partner) == ids + n) all = false;
      }
      if (!all) {
        // An empty kind also keeps this unit out of the members picked in ProcessGroupSkill, which
        // passes over SK_NONE slots.
        b.skillKind[k] = SK_NONE;
        continue;
      }
      auto& entries = g_GroupSkill[block];
      bool known = false;
      int free = -1;
      // The loop runs through the whole block even after a free entry is found, because the same
      // group may be registered further on.
      for (int e = 0; e < kGroupSkillEntries; ++e) {
        if (entries[e][GS_ID] == id) known = true;
        if (entries[e][GS_ID] <= 0 && free < 0) free = e;
      }
      // The first unit in slot order becomes the owner. A later one with the same group id keeps
      // its filled slot and joins as a member when the entry is announced.
      if (known) continue;
      if (free < 0) {
        LOG_WARN("BATTLE", "group skills of block %d full: group %d not registered", block, id);
        continue;
      }
      for (int p = 0; p < kUnitGroupPartners; ++p) entries[free][GS_PARTNER0 + p] = b.groupPartner[g][p];
      entries[free][GS_OWNER] = slots[i];
      entries[free][GS_GROUP] = g;
      entries[free][GS_ID] = id;
    }
  }
}
}  // namespace

void RegisterGroupSkills() {
  if (!g_UnitCtrl) return;
  if (g_BattleType != BATTLE_MTOM) {
    const int players[kPlayerSlots] = {0, 1, 2, 3, 4};
    RegisterSide(0, players, kPlayerSlots);
  }
  for (int w = 0; w < kWaveCount; ++w)
    RegisterSide(w + 1, g_TurnEnemyUnitSlot[w], std::clamp(g_TurnEnemyUnitSlotCnt[w], 0, kWaveSize));
}

// Examines at most one entry per call and returns 1 while an announcement runs. A 0 can also mean
// that an entry was passed over or a block ended, so later calls go on from there; groupNoMore is
// what marks the end.
int CBattleEngine::CheckShowGroupSkill() {
  if (groupActive) return 1;
  if (groupNoMore || !g_UnitCtrl) return 0;
  CUnitCtrl& u = *g_UnitCtrl;
  if (groupBlock < 0 || groupBlock >= kGroupSkillBlocks || groupEntry >= kGroupSkillEntries ||
      g_GroupSkill[groupBlock][groupEntry][GS_ID] <= 0) {
    // A finished block (an entry without a group id ends it): the player's is followed by the first wave's; a wave's ends the announcements
    // until the next wave.
    if (groupBlock == 0 && g_CurTurn == 0) {
      groupBlock = 1;
      groupEntry = 0;
    } else {
      groupNoMore = 1;
    }
    return 0;
  }
  const int32_t* e = g_GroupSkill[groupBlock][groupEntry];
  const int owner = e[GS_OWNER];
  // A fallen owner drops the entry for the whole group, even when other members still live.
  if (!u.IsAlive(owner)) {
    ++groupEntry;
    return 0;
  }
  const bool player = u.m_Unit[owner].player != 0;
  int present = 0, needed = 0;
  // Each partner must be found alive, on the owner's side and in the turn list. The break counts a
  // partner once even if two units share its id: with two partners and one of them fallen, present
  // is 1 and needed is 2.
  for (int p = 0; p < kUnitGroupPartners; ++p) {
    if (e[GS_PARTNER0 + p] <= 0) continue;
    ++needed;
    for (int i = 0; i < turnListCnt; ++i) {
      const int s = turnList[i];
      if (u.IsAlive(s) && (u.m_Unit[s].player != 0) == player && u.m_Unit[s].id == e[GS_PARTNER0 + p]) {
        ++present;
        break;
      }
    }
  }
  if (present < needed) {
    // A partner has fallen since the battle was prepared: the entry is passed over.
    ++groupEntry;
    return 0;
  }
  // From here ProcessGroupSkill does the work. It reads the entry anew on each call, so groupBlock
  // and groupEntry must not move until it has finished.
  groupActive = 1;
  groupStep = 1;
  groupFlash = kFlashStart;
  groupDark = 0;
  groupMemberCnt = 0;
  for (int i = 0; i < 4; ++i) groupBarX[i] = player ? kBarStartPlayer[i] : kBarStartEnemy[i];
  LOG_DEBUG("BATTLE", "group skill %d of slot %d announced at frame %d", e[GS_ID], owner, frames);
  BattleView().GroupSkillStarted(groupBlock, groupEntry);
  return 1;
}

// A state machine on groupStep, making one move per call: 1 darkens and slides in, 2 fades the
// flash, 3 to 59 hold, 60 slides out, 61 hands out the skills, 62 waits for their pictures, 63 to
// 118 pause and 119 ends.
void CBattleEngine::ProcessGroupSkill() {
  if (!groupActive || !g_UnitCtrl) return;
  CUnitCtrl& u = *g_UnitCtrl;
  const int32_t* e = g_GroupSkill[groupBlock][groupEntry];
  const int owner = e[GS_OWNER];
  const bool player = owner >= 0 && owner < kPlayerSlots;
  const int dir = player ? 1 : -1;
  if (groupStep == 1) {
    groupDark = std::min(kDarkMax, groupDark + kDarkStep);
    for (int i = 0; i < 4; ++i) {
      const int rest = player ? kBarRestPlayer[i] : kBarRestEnemy[i];
      groupBarX[i] = player ? std::min(rest, groupBarX[i] + kBarSpeed[i]) : std::max(rest, groupBarX[i] - kBarSpeed[i]);
    }
    // Piece 1 arrives last on both sides, so its rest means all are at rest. For the player it
    // covers 871 at 20 a call, 44 calls, while piece 0 covers 531 at 40 in 14.
    if (groupBarX[1] == (player ? kBarRestPlayer[1] : kBarRestEnemy[1])) groupStep = 2;
  } else if (groupStep == 2) {
    // From 120 down by 5 takes 24 calls.
    groupFlash = std::max(0, groupFlash - kFlashStep);
    if (groupFlash == 0) groupStep = 3;
  } else if (groupStep < kStepShown) {
    ++groupStep;
  } else if (groupStep == kStepShown) {
    groupDark = std::max(0, groupDark - kDarkStep);
    for (int& x : groupBarX) x -= dir * kBarOutSpeed;
    if (player ? groupBarX[0] <= kBarStartPlayer[0] : groupBarX[0] >= kBarStartEnemy[0]) groupStep = kStepApply;
  } else if (groupStep == kStepApply) {
    const int id = e[GS_ID];
    groupMemberCnt = 0;
    // An owner that is no longer alive gets nothing, yet the other members below still receive
    // theirs.
    if (u.IsAlive(owner)) {
      u.InsertSkillInfo(owner, kGroupSlotFirst + e[GS_GROUP], owner);
      BattleView().SkillUsed(owner, kGroupSlotFirst + e[GS_GROUP]);
      groupMembers[groupMemberCnt++] = owner;
    }
    for (int i = 0; i < turnListCnt; ++i) {
      const int s = turnList[i];
      _BATTLEUNIT& b = u.m_Unit[s];
      // The owner has had its slot above; without this test it would get the effect twice.
      if (s == owner || !u.IsAlive(s) || (b.player != 0) != player) continue;
      bool took = false;
      // Members are matched by group id, since the same group may sit at a different index in each
      // unit.
      for (int g = 0; g < kUnitGroups; ++g) {
        const int k = kGroupSlotFirst + g;
        if (b.groupSkill[g] != id || b.skillKind[k] == SK_NONE) continue;
        u.InsertSkillInfo(s, k, s);
        BattleView().SkillUsed(s, k);
        took = true;
      }
      if (took && groupMemberCnt < kTurnListMax) groupMembers[groupMemberCnt++] = s;
    }
    groupStep = kStepWait;
  } else if (groupStep == kStepWait) {
    bool playing = false;
    // Relies on the place going back to -1, which SkillEffectProcess does through EndOncePicture
    // after the last frame.
    for (int i = 0; i < groupMemberCnt; ++i) playing |= u.m_Unit[groupMembers[i]].effPic[kPlaceOnce] >= 0;
    if (!playing) ++groupStep;
  } else if (groupStep < kStepDone) {
    ++groupStep;
  } else {
    groupActive = 0;
    // Moves on so that the next CheckShowGroupSkill looks at the following entry.
    ++groupEntry;
  }
}
