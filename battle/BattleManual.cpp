// Manual play: the skill buttons, the picks of skill targets, and the battle messages the script
// engine and the screen send (victory by script, a state change, the tutorial reward, the skill
// button query), with the script's own attack and next wave.
#include <algorithm>

#include "battle/BattleEngine.h"
#include "battle/BattleGlobals.h"
#include "battle/BattleInputs.h"
#include "battle/BattleScript.h"
#include "battle/SkillKinds.h"
#include "battle/UnitCtrl.h"
#include "platform/Log.h"
#include "save/Inventory.h"
#include "save/SaveCalls.h"

namespace {
constexpr int kTutorialRewardItem = 1;
constexpr int kAllSides = 5;  // a skill reaching five targets needs no pick

// Uses the active skill of `slot` with the pending pick (input 2 ally, 3 opponent; 0 none).
void StartActive(CBattleEngine& e, int slot, int input, int picked) {
  g_SkillTargetInput = input;
  g_SkillTargetIdx = picked;
  LOG_DEBUG("BATTLE", "slot %d uses its active skill by hand, target %d, frame %d", slot, picked, e.frames);
  e.SetSkill(slot, 0);
  g_SkillTargetInput = 0;
  g_SkillTargetIdx = -1;
  e.pickCnt = 0;
}
}  // namespace

bool CBattleEngine::SkillButtonEnabled(int place) const {
  if (place < 0 || place >= kPlayerSlots || !g_UnitCtrl || paused || exitCode != BEXIT_NONE) return false;
  if (state != BST_PICK || g_AttackerIdx != place || g_AutoMode) return false;
  CUnitCtrl& u = *g_UnitCtrl;
  const _BATTLEUNIT& b = u.m_Unit[place];
  if (!u.IsAlive(place) || b.skillKind[0] == SK_NONE || !b.skillReady[0]) return false;
  return !u.IsSealed(place) && !u.IsDisabled(place);
}

int CBattleEngine::UseSkillButton(int place) {
  const BattleInputScope input(BIN_SKILL_BUTTON, place);
  if (!SkillButtonEnabled(place)) return 0;
  if (g_SkillTargetInput != 0) {
    // A second press gives the pick up: the turn is the attack's again.
    g_SkillTargetInput = 0;
    return 1;
  }
  const _BATTLEUNIT& b = g_UnitCtrl->m_Unit[place];
  const int side = b.skillTargetSide[0];
  if (b.skillTargetCnt[0] >= kAllSides || (side != SIDE_ALLIES && side != SIDE_FOES_WEIGHTED)) {
    StartActive(*this, place, 0, -1);
  } else if (side == SIDE_ALLIES) {
    g_SkillTargetInput = 2;
  } else if (g_TargetType == 2 && pickCnt > 0) {
    StartActive(*this, place, 3, pickList[0]);
  } else {
    g_SkillTargetInput = 3;
  }
  return 1;
}

int CBattleEngine::PickUnit(int slot) {
  const BattleInputScope input(BIN_PICK_UNIT, slot);
  if (state != BST_PICK || g_AttackerIdx < 0 || !g_UnitCtrl || slot < 0 || slot >= kBattleSlots) return 0;
  CUnitCtrl& u = *g_UnitCtrl;
  if (g_SkillTargetInput == 2) {
    if (slot >= kPlayerSlots || !u.IsAlive(slot)) return 0;
    StartActive(*this, g_AttackerIdx, 2, slot);
    g_Script.SetLastAction(2);
    return 1;
  }
  if (g_SkillTargetInput == 3) {
    if (std::find(pickList, pickList + pickCnt, slot) == pickList + pickCnt) return 0;
    StartActive(*this, g_AttackerIdx, 3, slot);
    g_Script.SetLastAction(2);
    return 1;
  }
  if (!PickTarget(slot)) return 0;
  g_Script.SetLastAction(1);
  return 1;
}

int CBattleEngine::Message(int code, int a, int b) {
  switch (code) {
    case 10001:
      if (state == BST_VICTORY || state == BST_RESULT || state == BST_DEFEAT || exitCode != BEXIT_NONE) return 0;
      queueLen = queuePos = 0;
      SetResult(BST_VICTORY);
      return 0;
    case 10017:
      if (a == 6) {
        if (!g_UnitCtrl || !g_UnitCtrl->IsAlive(b) || g_UnitCtrl->m_Unit[b].skillKind[0] == SK_NONE) return 0;
        const int t = g_SkillTargetIdx;
        const int input = t < 0 || !g_UnitCtrl->GetBattleUnit(t) ? 0 : (g_UnitCtrl->m_Unit[t].player == g_UnitCtrl->m_Unit[b].player ? 2 : 3);
        StartActive(*this, b, input, input ? t : -1);
        return 0;
      }
      if (a < BST_CHOOSE || a > BST_RESULT) return 0;
      SetState(a);
      if (a == BST_ATTACK && b == 1) hitFlash = 1;
      return 0;
    case 10020:
      if (!g_Inventory || g_Inventory->FindItemInfo(kTutorialRewardItem) < 0) return 0;
      g_Inventory->InsertItem(kTutorialRewardItem, 1, 0, 0);
      result.itemPaid = kTutorialRewardItem;
      if (g_SaveCalls) g_SaveCalls->SaveInventory();
      LOG_DEBUG("BATTLE", "tutorial reward: item %d", kTutorialRewardItem);
      return 0;
    case 10022: return SkillButtonEnabled(a) ? 1 : 0;
    default: return 0;
  }
}

int CBattleEngine::ScriptAttack(int attacker, int target) {
  if (!g_UnitCtrl || !g_UnitCtrl->IsAlive(attacker) || !g_UnitCtrl->IsAlive(target) || attacker == target) return 0;
  if (state == BST_VICTORY || state == BST_DEFEAT || state == BST_RESULT) return 0;
  if (!g_UnitCtrl->MakeTarget(attacker, target)) return 0;
  g_AttackerIdx = attacker;
  pickCnt = 0;
  g_UnitCtrl->SetAttack(attacker);
  hitFlash = 1;
  SetState(BST_ATTACK);
  return 1;
}

void CBattleEngine::ScriptNextWave(int wave) {
  if (wave < 0 || wave >= g_EndTurn) return;
  queueLen = queuePos = 0;
  g_CurTurn = wave;
  // The kills of the block cleared the old wave: that outcome is this wave's start, not another.
  g_SetNext = 0;
  SetNextTurn();
}
