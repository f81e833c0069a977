// The battle's frame step and the calls the screen forwards to it.
#include "battle/BattleEngine.h"

#include <algorithm>
#include <cstdio>

#include "battle/BattleGlobals.h"
#include "battle/BattleInfo.h"
#include "battle/BattleMissions.h"
#include "battle/BattleInputs.h"
#include "battle/BattlePrepare.h"
#include "battle/BattlePvp.h"
#include "battle/BattleScript.h"
#include "battle/BattleView.h"
#include "battle/UnitCtrl.h"
#include "platform/Log.h"
#include "save/Inventory.h"
#include "save/Encryption.h"
#include "save/Profile.h"

CBattleEngine g_BattleEngine;

namespace {
const char* const kDifficultyNames[3] = {"easy", "normal", "hard"};
constexpr int kWalkInOffset = 400;  // later waves wait this far right of their places
constexpr int kLastKillFrames = 40;
constexpr int kHitFlashMax = 10;
constexpr int kBannerFullFrames = 60;
}  // namespace

// Difficulties outside 0..2 fall back to 0, because the value indexes the name table. The page
// counts from 0 but its folder from 1: difficulty 1, page 0, stage 3 gives
// battledata/world1/normal/3.btl.
void MakeStageFilePath(char* out, int size, int difficulty, int page, int stage) {
  if (difficulty < 0 || difficulty > 2) difficulty = 0;
  std::snprintf(out, static_cast<size_t>(size), "battledata/world%d/%s/%d.btl", page + 1, kDifficultyNames[difficulty],
                stage);
}

// Assigning a fresh object restores the start values given in the class, so a new field needs no
// line here. The g_ values live outside the object; Init sets those.
void CBattleEngine::Reset() { *this = CBattleEngine{}; }

void CBattleEngine::SetState(int newState) {
  if (newState == state) return;
  // A turn the script held ends with the attack, formation change or skill it was spent on.
  if (turnHeld && newState == BST_CHOOSE && (state == BST_ATTACK || state == BST_FORMATION || state == BST_SKILL)) {
    turnHeld = 0;
    ++g_UserTurn;
  }
  LOG_DEBUG("BATTLE", "state %d -> %d at frame %d", state, newState, frames);
  // The view hears of the change before the field is written, so during this call `state` still
  // holds the old code.
  BattleView().StateChanged(state, newState);
  state = newState;
}

int CBattleEngine::ExitTo(int code) {
  exitCode = code;
  return code;
}

bool CBattleEngine::Init() {
  Reset();
  g_CurTurn = 0;
  g_EndTurn = 0;
  g_SetNext = 0;
  g_AttackerIdx = -1;
  g_AttackTime = 0;
  g_LastKill = g_LastKillProc = 0;
  g_SkillDeath = g_SkillState = 0;
  g_SkillTargetInput = 0;
  g_SkillTargetIdx = -1;
  g_MState = 0;
  g_ComboCnt = 0;
  g_TurnBack = 0;
  g_RoundShowTime = 0;
  g_BossTotalDemage = 0;
  g_UserTurn = 0;
  g_BattleOutcome = 0;
  if (g_SpeedMode != 2) g_SpeedMode = 1;
  GetBattleTeam(team);
  if (!g_UnitCtrl) {
    LOG_ERROR("BATTLE", "no unit controller: the battle cannot start");
    g_BattleOutcome = 4;
    // ExitTo returns the lobby code, so this comparison is false and Init reports failure with
    // exitCode already set.
    return ExitTo(BEXIT_LOBBY) == BEXIT_NONE;
  }
  for (int s = 0; s < kPlayerSlots; ++s) playerStart += g_UnitCtrl->m_Unit[s].id != -1 ? 1 : 0;
  // Script ids: the player's places are 0..4; enemies get theirs from the script, none before.
  for (int s = 0; s < kBattleSlots; ++s) g_UnitCtrl->m_Unit[s].scriptSlot = s < kPlayerSlots ? s : -1;
  // The last wave that has enemies sets the count, not the number of filled waves: sizes 3, 0, 2
  // give g_EndTurn 3, and the empty middle wave keeps its index.
  for (int w = 0; w < kWaveCount; ++w)
    if (g_TurnEnemyUnitSlotCnt[w] > 0) g_EndTurn = w + 1;
  g_PlayState = 100 + g_BattleType;
  if (g_EndTurn == 0) {
    LOG_ERROR("CONTENT", "battle \"%s\" has no enemies: it does not start", g_BattleInfo.title);
    if (g_BattleType == BATTLE_STAGE && g_Enc) g_Enc->_ADD(&g_Token, g_BattleInfo.food);
    g_BattleOutcome = 4;
    ExitTo(BEXIT_LOBBY);
    return false;
  }
  // Later waves wait off the field until they walk in.
  for (int w = 1; w < kWaveCount; ++w)
    for (int i = 0; i < g_TurnEnemyUnitSlotCnt[w]; ++i) {
      _BATTLEUNIT& b = g_UnitCtrl->m_Unit[g_TurnEnemyUnitSlot[w][i]];
      b.x = static_cast<int16_t>(b.homeX + kWalkInOffset);
    }
  RaiseBattleStartMissions(g_BattleType);
  if (g_Pvp) PvpInit(*this);
  TurnInit();
  roundBannerPending = 1;
  if (playerStart == 0) {
    LOG_ERROR("BATTLE", "no general in the party: the battle is lost");
    g_SetNext = 2;
  } else if (g_TurnEnemyUnitSlotCnt[0] == 0) {
    // Only the flag is set here; WaveOutcome acts on it in a later Process call, once no script
    // block runs.
    g_SetNext = 1;  // an empty first wave is cleared at once
  }
  LOG_DEBUG("BATTLE", "wave 1 of %d starts", g_EndTurn);
  return true;
}

void CBattleEngine::Process() {
  // Opened before the early returns, so an input sink hears of paused and waiting frames too,
  // while `frames` itself stands still. Calls made inside the frame are not taken for player
  // input.
  const BattleFrameScope frame(frames);
  if (exitCode != BEXIT_NONE || paused) return;
  // A real-time match waits for both devices to stand by.
  if (g_Pvp && !PvpStarted()) return;
  ++frames;
  // Past the limit this overrides a wave win that is still pending. It repeats each frame until
  // the state changes, as a running script can delay WaveOutcome.
  if (frames > kBattleFrameLimit && state != BST_DEFEAT && state != BST_RESULT && state != BST_VICTORY) {
    LOG_ERROR("BATTLE", "no winner after %d frames: the battle ends as lost", frames);
    g_SetNext = 2;
  }
  // A wiped-out side pushes the shown icons back.
  if (g_TurnBack) {
    // An icon moves 4 pixels a frame only while inside the shown range: one at 528 goes to 532 and
    // then stays, since 532 is past 530.
    for (int k = 0; k < trackLen; ++k)
      if (track[k].pos >= kTrackShownMin && track[k].pos <= kTrackShownMax) track[k].pos += 4;
  }
  if (g_LastKillProc > 0 && --g_LastKillProc == 0) g_LastKill = 0;
  if (g_AttackTime > 0 && g_AttackerIdx >= 0) ++g_AttackTime;
  g_Script.Process();
  if (exitCode != BEXIT_NONE) return;
  // While a script block runs the banners and the wave's outcome wait for it.
  const bool scripted = g_Script.isRun();

  // Counted down before a new banner can open below, so that banner keeps its full 100 frames. Its
  // end also stops the push on the icons.
  if (roundBannerLeft > 0 && --roundBannerLeft == 0) {
    g_RoundShowTime = 0;
    g_TurnBack = 0;
  }
  if (roundBannerPending && !scripted) {
    roundBannerPending = 0;
    // With g_RoundPass set the pending flag is still used up, so the banner is skipped, not
    // postponed.
    if (!g_RoundPass) {
      BattleView().RoundBanner(g_CurTurn + g_MState + 1);
      LOG_DEBUG("BATTLE", "round banner %d at battle frame %d", g_CurTurn + g_MState + 1, frames);
      g_RoundShowTime = 1;
      roundBannerLeft = 100;
    }
  }
  if (state == BST_VICTORY && !scripted) {
    victoryWidth += 36;
    victoryScale = std::min(1.0f, victoryScale + 0.1f);
    // The scale grows by 0.1 a frame, so the banner is full after about ten frames. The hold of 60
    // starts in the frame that fills it.
    if (victoryScale >= 1.0f && ++victoryFullTime >= kBannerFullFrames) {
      Continue();
      if (exitCode != BEXIT_NONE) return;
    }
  }
  // Runs before the units and the state step, so an outcome they set is acted on in the next frame
  // at the earliest.
  if (!scripted) WaveOutcome();
  // Zero means no flash. A hit sets 1, this climbs to 10 and stays there until another hit sets 1
  // again.
  if (hitFlash > 0 && hitFlash < kHitFlashMax) ++hitFlash;

  UpdateUnits();
  if (g_UnitCtrl) g_UnitCtrl->SkillEffectProcess();
  switch (state) {
    case BST_CHOOSE:
      // The track moves only when the queue had nothing to run, so queued actions finish before
      // another turn can be given.
      if (UnitQueControl() == 0) TurnCtrl();
      break;
    case BST_ATTACK:
      if (!AnyBusy()) SetState(BST_CHOOSE);
      break;
    case BST_FORMATION:
      if (pendingFormation >= 0 && !g_AutoMode) StartFormationMove();
      if (!AnyBusy()) {
        SetState(BST_CHOOSE);
        // 3 is held until no unit is busy; WaveOutcome then clears the 4.
        if (g_SetNext == 3) g_SetNext = 4;
      }
      break;
    case BST_SKILL:
      if (g_UnitCtrl) SkillProcess();
      break;
    case BST_PICK:
      if (g_Script.CheckTurnCondition()) turnHeld = 1;
      break;
    case BST_RESULT: ResultPanelStep(); break;
    case BST_PVP_WAIT: PvpWaitStep(*this); break;
    default: break;
  }
  if (g_Pvp) PvpAfterStep(*this);
}

// Turns g_SetNext into the next wave, victory or defeat. With g_EndTurn 2, the first cleared wave
// moves g_CurTurn from 0 to 1 and starts the second; the next moves it to 2, which equals
// g_EndTurn and means victory.
void CBattleEngine::WaveOutcome() {
  if (g_SetNext == 1) {
    g_SetNext = 0;
    if (g_CurTurn < g_EndTurn) {
      // Actions left over from the cleared wave must not run in the next one.
      queueLen = queuePos = 0;
      ++g_CurTurn;
      // The bound check comes first because g_CurTurn can equal kWaveCount after the last wave,
      // one past the end of sameRound. A wave marked as the same round does not raise the round
      // count.
      if (g_CurTurn < kWaveCount && g_BattleInfo.sameRound[g_CurTurn] == 0) ++g_RoundCount;
    }
    if (state != BST_VICTORY && state != BST_RESULT) {
      if (g_CurTurn < g_EndTurn) {
        SetNextTurn();
      } else {
        SetResult(BST_VICTORY);
      }
    }
  } else if (g_SetNext == 2) {
    // g_SetNext stays 2 here, so the state check is what keeps the defeat from being set again
    // every frame.
    if (state != BST_DEFEAT) SetResult(BST_DEFEAT);
  } else if (g_SetNext == 4) {
    g_SetNext = 0;
  }
}

int CBattleEngine::PickTarget(int slot) {
  // A match hands the pick over before the input scope opens, so this function records no input
  // for it.
  if (g_Pvp) return PvpPick(*this, slot);
  const BattleInputScope input(BIN_PICK_TARGET, slot);
  if (state != BST_PICK || g_AttackerIdx < 0 || !g_UnitCtrl) return 0;
  if (std::find(pickList, pickList + pickCnt, slot) == pickList + pickCnt) return 0;
  // When the controller refuses the target, the state stays BST_PICK and the player can choose
  // again.
  if (!g_UnitCtrl->MakeTarget(g_AttackerIdx, slot)) return 0;
  g_UnitCtrl->SetAttack(g_AttackerIdx);
  hitFlash = 1;
  SetState(BST_ATTACK);
  return 1;
}

void CBattleEngine::ToggleSpeed() {
  const BattleInputScope input(BIN_SPEED, 0);
  g_SpeedMode = g_SpeedMode == 2 ? 1 : 2;
}

int CBattleEngine::ToggleAuto() {
  const BattleInputScope input(BIN_AUTO, 0);
  if (g_BattleType == BATTLE_TUTORIAL) return BEXIT_REFUSED;
  g_AutoMode = g_AutoMode ? 0 : 1;
  if (g_AutoMode && state == BST_PICK && g_AttackerIdx >= 0 && g_UnitCtrl) {
    // No slot is named (-1), unlike a player's pick. If no target results, the state returns to
    // BST_CHOOSE so the battle does not wait for a touch.
    if (g_UnitCtrl->MakeTarget(g_AttackerIdx, -1)) {
      g_UnitCtrl->SetAttack(g_AttackerIdx);
      hitFlash = 1;
      SetState(BST_ATTACK);
    } else {
      SetState(BST_CHOOSE);
    }
  }
  return BEXIT_NONE;
}

void CBattleEngine::SetPaused(bool p) {
  const BattleInputScope input(BIN_PAUSE, p ? 1 : 0);
  paused = p ? 1 : 0;
}

int CBattleEngine::RequestFormation(int saved) {
  const BattleInputScope input(BIN_FORMATION, saved);
  if (saved < 0 || saved > 2 || state == BST_RESULT || state == BST_VICTORY || state == BST_DEFEAT) return 0;
  // A formation already in place is no change.
  if (g_Inventory) {
    const int owned = g_Inventory->m_ArrangeChoice[saved];
    // `saved` leads through m_ArrangeChoice to an index in m_Arrange, whose value is compared with
    // g_PositionType. The index is checked against both the owned count and the table size before
    // use.
    if (owned >= 0 && owned < g_Inventory->m_ArrangeCnt && owned < kArrangeMax &&
        g_Inventory->m_Arrange[owned] == g_PositionType)
      return 0;
  }
  // A later request replaces an earlier one. In automatic play, or during an attack or skill, the
  // choice just waits here.
  pendingFormation = saved;
  // A manual player's pick gives way to the formation change, which takes the turn.
  if (!g_AutoMode && (state == BST_CHOOSE || state == BST_PICK)) {
    if (state == BST_PICK) {
      pickCnt = 0;
      g_SkillTargetInput = 0;
    }
    SetState(BST_FORMATION);
  }
  return 1;
}

int CBattleEngine::Quit() {
  const BattleInputScope input(BIN_QUIT, 0);
  if (g_BattleType == BATTLE_TUTORIAL) return BEXIT_REFUSED;
  g_PlayState = 100 + g_BattleType;
  if (g_Pvp) PvpLeave();
  // Leaving from the result panel keeps the outcome already recorded.
  if (state != BST_RESULT) {
    g_BattleOutcome = 3;
    g_WantedState = 0;
  }
  return ExitTo(BEXIT_LOBBY);
}

void CBattleEngine::ComboTouch() {
  const BattleInputScope input(BIN_COMBO, 0);
  if (g_AttackTime <= 0 || g_NoCombo) return;
  // A touch at attack frame 36 extends the combo; one at 35 or earlier resets it to zero.
  if (g_AttackTime > 35) {
    ++g_ComboCnt;
    LOG_DEBUG("BATTLE", "combo %d at frame %d", g_ComboCnt, frames);
    BattleView().ComboEffect(g_ComboCnt);
    BattleView().Shake();
    BattleView().Vibrate();
  } else {
    g_ComboCnt = 0;
  }
}

// The order of the tests matters: the result panel is decided first, so pausing has no effect on
// its buttons. 14 and 15 then work only while paused, and the other controls below 11 only while
// not paused.
bool CBattleEngine::ControlEnabled(int id) const {
  if (state == BST_RESULT) {
    if (id == 12) return true;
    return (id == 11 || id == 13) && g_BattleType == BATTLE_STAGE;
  }
  if (id == 14 || id == 15) return paused != 0;
  if (id >= 11) return false;
  if (paused || state == BST_VICTORY || state == BST_DEFEAT) return false;
  // In a match the speed is fixed and formations stay as both devices placed them.
  if (g_Pvp && (id == 0 || (id >= 8 && id <= 10))) return false;
  return true;
}

bool CBattleEngine::InBattle(int slot) const {
  return g_UnitCtrl && slot >= 0 && slot < kBattleSlots && g_UnitCtrl->m_Unit[slot].id != -1;
}
