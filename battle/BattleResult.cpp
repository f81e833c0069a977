// How a battle ends: victory and defeat, the rewards chosen at the start, the result panel's
// figures (stars, experience, coins, the player's level, the next stage unlocked), its animation,
// and the result buttons with the food rule.
#include <algorithm>

#include "battle/BattleCtrl.h"
#include "battle/BattleEngine.h"
#include "battle/BattleGlobals.h"
#include "battle/BattleInfo.h"
#include "battle/BattleInputs.h"
#include "battle/BattleKinds.h"
#include "battle/BattleScript.h"
#include "battle/BattleView.h"
#include "battle/UnitCtrl.h"
#include "platform/Log.h"
#include "save/Encryption.h"
#include "save/Inventory.h"
#include "save/Missions.h"
#include "save/Profile.h"
#include "save/SaveCalls.h"

namespace {
constexpr int kUserLevelMax = 50;
constexpr int kPanelStart = -480;
constexpr int kPanelStep = 80;
constexpr int kAlphaStep = 20;
constexpr int kAutoContinueFrames = 60;
constexpr int kStagesPerPage = 10;
constexpr int kPages = 6;

// The stage index counts from 0 while g_StageNum counts from 1, so callers subtract 1 first. The
// check has to pass before g_ClearStar or g_ClearInfo is indexed.
bool StageIndexValid(int d, int page, int stage) {
  return d >= 0 && d < 3 && page >= 0 && page < kPages && stage >= 0 && stage < kStagesPerPage;
}

// Extra experience of the training hall while its timer runs: 5 % per level, levels 1..10.
int IncomeBonus(int exp) {
  if (g_IncomeBuffTimer <= 0) return 0;
  const int level = g_IncomeLevel[0];
  if (level < 1 || level > 10) return 0;
  // Whole-number division drops the fraction: 90 experience at level 3 gives 90 * 15 / 100 = 13
  // extra.
  return exp * (5 * level) / 100;
}
}  // namespace

// On victory the item and the captured general are paid here, at the moment of the decision;
// experience and coins wait for PayResult, which runs when the result panel opens.
void CBattleEngine::SetResult(int newState) {
  SetState(newState);
  if (newState == BST_VICTORY) {
    g_SetNext = 0;
    g_BattleOutcome = 1;
    victoryWidth = 0;
    victoryScale = 0.f;
    victoryFullTime = 0;
    PayRewards();
    BattleView().PlaySound(8);
    if (g_BattleType == BATTLE_TUTORIAL && g_GameSwitch[9] == 5) {
      g_GameSwitch[9] = 0;
      if (g_SaveCalls) g_SaveCalls->SaveGameSwitch();
    }
    if (g_BattleType == BATTLE_MTOM) g_VsSocre = 1;
    // Victory entries are not polled by the script's per-frame check, so this call is what fires
    // them.
    g_Script.WinCheck();
    LOG_DEBUG("BATTLE", "victory at frame %d after %d turns", frames, turns);
  } else if (newState == BST_DEFEAT) {
    g_BattleOutcome = 2;
    if (g_BattleType == BATTLE_MTOM) g_VsSocre = 0;
    if (!defeatSoundDone) {
      defeatSoundDone = 1;
      BattleView().PlaySound(9);
    }
    LOG_DEBUG("BATTLE", "defeat at frame %d after %d turns", frames, turns);
  }
}

void CBattleEngine::PayRewards() {
  const BattleRewards& r = g_Battle.rewards;
  if (!g_Inventory) return;
  if (r.itemId > 0) {
    g_Inventory->InsertItem(r.itemId, 1, -1, 0);
    result.itemPaid = r.itemId;
  }
  if (r.captureId > 0) {
    const int joined = g_Inventory->InsertJailUnit(r.captureId, r.captureGrade);
    result.capturePaid = r.captureId;
    result.captureJailed = joined == 1 ? 1 : 0;
  }
}

// After a defeat, or a victory in one of the types listed below, the player goes straight to the
// lobby and PayResult is not reached from here. Other victories open the result panel; in any
// other state the current exit code is just returned.
int CBattleEngine::Continue() {
  const BattleInputScope input(BIN_CONTINUE, 0);
  if (state == BST_DEFEAT) {
    g_WantedState = 0;
    g_PlayState = 100 + g_BattleType;
    return ExitTo(BEXIT_LOBBY);
  }
  if (state != BST_VICTORY) return exitCode;
  switch (g_BattleType) {
    case BATTLE_SEIZE: StoreSeizeVictory(team); [[fallthrough]];
    case BATTLE_WANTED:
    case BATTLE_MTOM:
    case BATTLE_BOSS: g_PlayState = 100 + g_BattleType; return ExitTo(BEXIT_LOBBY);
    default: break;
  }
  OpenResult();
  return exitCode;
}

void CBattleEngine::OpenResult() {
  // PayResult adds experience and coins each time it runs, so the flag has to be set on the first
  // call to keep a repeated one from paying twice.
  if (resultOpened) return;
  resultOpened = 1;
  SetState(BST_RESULT);
  g_PlayState = 100 + g_BattleType;
  panelX = kPanelStart;
  rewardAlpha = 0;
  barsFullTime = 0;
  for (int& v : barShown) v = 0;
  PayResult();
}

void CBattleEngine::PayResult() {
  int present = 0;
  for (int s = 0; s < kPlayerSlots; ++s) present += InBattle(s) ? 1 : 0;
  // Stars follow the number of player units missing at the end: starting with 5 and ending with 4
  // loses one and earns 2 stars; losing two or more still earns 1.
  result.lost = std::max(0, playerStart - present);
  result.stars = result.lost == 0 ? 3 : result.lost == 1 ? 2 : 1;
  const int d = g_SelectLevel, page = g_CurPlayPage, stage = g_StageNum - 1;
  if (g_BattleType == BATTLE_STAGE) {
    if (StageIndexValid(d, page, stage)) {
      g_ClearStar[d][page][stage] = std::max(g_ClearStar[d][page][stage], result.stars);
    } else {
      LOG_WARN("BATTLE", "stage %d/%d/%d outside the stage table: stars not recorded", d, page, stage + 1);
    }
  }
  // A real-time match carries no definition of its own: it pays nothing from a stale one.
  const int baseExp = g_Pvp ? 0 : std::max(0, static_cast<int>(g_BattleInfo.exp));
  const int coins = g_Pvp ? 0 : std::max(0, static_cast<int>(g_BattleInfo.coin));
  const int gain = baseExp + IncomeBonus(baseExp);
  if (g_Inventory) {
    for (int s = 0; s < kPlayerSlots; ++s) {
      if (!InBattle(s)) continue;
      _GETUNIT* gu = g_Inventory->GetUnit(team[s]);
      if (!gu) continue;
      // Experience stops at the GetLevelExp value of the unit's own maximum level. The level below
      // is only ever raised, even if the one computed from the experience is lower.
      const int cap = CUnitCtrl::GetLevelExp(std::clamp(static_cast<int>(gu->maxLevel), 1, kUnitLevelMax));
      result.levelBefore[s] = gu->level;
      gu->exp = std::min(gu->exp + gain, cap);
      const int level = std::min(CUnitCtrl::CheckLevelUp(gu->level, gu->exp), static_cast<int>(std::max<int16_t>(gu->maxLevel, 1)));
      gu->level = static_cast<int16_t>(std::max(static_cast<int>(gu->level), level));
      result.levelAfter[s] = gu->level;
      result.expGain[s] = gain;
    }
    g_Inventory->GetUnitChanged();
  }
  if (g_Enc && coins > 0) g_Enc->_ADD(&g_Gold, coins);
  result.coins = coins;
  RaiseAchievement(kAchBrassWon, coins);
  result.userLevelBefore = g_UserLv;
  const int userCap = CUnitCtrl::GetUserLevelExp(kUserLevelMax);
  const int before = g_UserExp;
  g_UserExp = std::min(g_UserExp + gain, userCap);
  result.userExp = std::max(0, g_UserExp - before);
  g_UserLv = std::min(kUserLevelMax, CUnitCtrl::CheckUserLevelUp(std::max(g_UserLv, 1), g_UserExp));
  result.userLevelAfter = g_UserLv;
  // Whole-number division raises g_MAXToken by 1 every second level: 30 at levels 1 and 2, 31 at
  // level 3, 54 at level 50.
  if (g_Enc) g_Enc->SetValue(&g_MAXToken, (g_UserLv - 1) / 2 + 30);
  if (g_SaveCalls) g_SaveCalls->SaveData();
  if (g_SaveCalls) g_SaveCalls->SaveParty();
  UnlockNext();
}

void CBattleEngine::UnlockNext() {
  const int d = g_SelectLevel, page = g_CurPlayPage, s = g_StageNum - 1;
  const bool stage = g_BattleType == BATTLE_STAGE;
  const bool tutorial = g_BattleType == BATTLE_TUTORIAL && !g_PassStar;
  if ((!stage && !tutorial) || !StageIndexValid(d, page, s)) return;
  // A won stage counts as cleared; the newest open stage is the one still marked 1.
  if (stage && g_ClearInfo[d][page][s] < 2) g_ClearInfo[d][page][s] = 2;
  // Changes only a stage still marked 0, so winning an old stage again reports nothing new. The
  // unlocked code packs difficulty, page and stage, each counted from 0: 1, 2 and 3 give 123.
  auto open = [this](int dd, int pp, int ss) {
    if (g_ClearInfo[dd][pp][ss] != 0) return false;
    g_ClearInfo[dd][pp][ss] = 1;
    result.unlocked = dd * 100 + pp * 10 + ss;
    return true;
  };
  if (s <= 8) {
    if (open(d, page, s + 1)) g_CurPlayIdx = s + 1;
    return;
  }
  if (tutorial) return;
  // From here on the tenth stage of a page was won. The next page opens, after the last page the
  // next difficulty, and after the last difficulty g_WorldClear becomes 100.
  if (page <= 4) {
    if (open(d, page + 1, 0)) g_WorldClear = 1;
  } else if (d <= 1) {
    open(d + 1, 0, 0);
    g_WorldClear = d + 2;
  } else {
    g_WorldClear = 100;
  }
}

void CBattleEngine::ResultPanelStep() {
  if (panelX < 0) {
    panelX = std::min(0, panelX + kPanelStep);
    return;
  }
  rewardAlpha = std::min(255, rewardAlpha + kAlphaStep);
  bool full = true;
  for (int s = 0; s < kPlayerSlots; ++s) {
    const int goal = result.expGain[s];
    if (barShown[s] >= goal) continue;
    // A gain of 600 fills by 10 a frame in 60 frames. Below 120 the step is 1, so the bar takes as
    // many frames as there are points and a small gain still moves.
    barShown[s] = std::min(goal, barShown[s] + std::max(1, goal / 60));
    full &= barShown[s] >= goal;
  }
  if (!full) return;
  // The count advances only while skipping is on. Then a stage battle presses 13, which plays the
  // same stage again, and the other types press 12 to leave.
  if (g_SkipResult && ++barsFullTime >= kAutoContinueFrames) {
    barsFullTime = 0;
    ResultButton(g_BattleType == BATTLE_STAGE ? 13 : 12);
  }
}

void CBattleEngine::ToggleSkipResult() {
  const BattleInputScope input(BIN_SKIP_RESULT, 0);
  if (g_BattleType == BATTLE_TUTORIAL) return;
  g_SkipResult = g_SkipResult ? 0 : 1;
}

int CBattleEngine::ResultButton(int id) {
  const BattleInputScope input(BIN_RESULT_BUTTON, id);
  if (state != BST_RESULT || exitCode != BEXIT_NONE) return exitCode;
  if (id == 12) {
    g_PlayState = 100 + g_BattleType;
    return ExitTo(BEXIT_LOBBY);
  }
  if ((id != 11 && id != 13) || g_BattleType != BATTLE_STAGE) return BEXIT_NONE;
  int stage = g_StageNum;
  if (id == 11) {
    if (stage >= kStagesPerPage) {
      if (g_WorldClear == 0) g_WorldClear = 1;
      g_PlayState = 100;
      return ExitTo(BEXIT_LOBBY);
    }
    ++stage;
  }
  char path[64];
  MakeStageFilePath(path, sizeof path, g_SelectLevel, g_CurPlayPage, stage);
  // Loaded into a local copy so that g_BattleInfo keeps the finished battle's data if the food
  // does not suffice.
  BATTLEINFO next{};
  CBattleCtrl::Load(&next, path);
  const int food = std::max(0, static_cast<int>(next.food));
  const int have = g_Enc ? g_Enc->GetValue(&g_Token) : 0;
  if (have < food) {
    // With skipping off, ResultPanelStep does not press the button again and bring the popup back.
    g_SkipResult = 0;
    barsFullTime = 0;
    return BEXIT_FOOD_POPUP;
  }
  if (g_Enc) g_Enc->_ADD(&g_Token, -food);
  if (g_SaveCalls) g_SaveCalls->SaveParty();
  if (g_SaveCalls) g_SaveCalls->SaveData();
  g_StageNum = stage;
  g_BattleInfo = next;
  return ExitTo(BEXIT_RESTART);
}
