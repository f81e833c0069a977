// Coming back from a battle: the screen the battle was started from opens again, and the rewards
// that belong to the lobby are paid, only when the battle was won.
#include "battle/BattleGlobals.h"
#include "lobby/Lobby.h"
#include "platform/Log.h"
#include "save/Encryption.h"
#include "save/DiceBoardRules.h"
#include "save/FileManager.h"
#include "save/Profile.h"
#include "save/WantedRules.h"

namespace {
constexpr int kVictory = 1;
constexpr int kPatrolJob = 2;
constexpr int kOneVsOneBrass = 1000;
constexpr int kRequestPopularity = 40;
// The windows of the special battles.
constexpr int kPvp = 377, kSeize = 378, kEmperor = 379, kOneVsOne = 380, kBoss = 381, kWantedMap = 433;

void Save(void (CFileManager::*save)()) {
  if (g_FileManager) (g_FileManager->*save)();
}
}  // namespace

void CLobby::ReturnFromBattle() {
  const int state = g_PlayState;
  if (state == 0) return;
  g_PlayState = 0;
  m_GoCommandCenter = 0;
  const bool won = g_BattleOutcome == kVictory;
  LOG_DEBUG("LOBBY", "back from battle %d (%s)", state, won ? "won" : "not won");
  switch (state) {
    case 100: EnterMode(100); break;
    case 101: OpenOverlay(kSeize); break;
    case 102: {
      g_InWorkState[kPatrolJob] = 0;
      g_InWorkTImer[kPatrolJob] = 0;
      Save(&CFileManager::SaveTimerInfo);
      OpenOverlay(103);
      if (!won) break;
      int level = g_IncomeLevel[kPatrolJob];
      level = level < 1 ? 1 : level > 10 ? 10 : level;
      const int gold = g_IncomePatrol[level - 1];
      if (g_Enc) g_Enc->_ADD(&g_Jewel, gold);
      Save(&CFileManager::SaveData);
      Notice("       도적을 소탕하여 금화를 받았습니다!", 62, gold);
      break;
    }
    case 103:
      // The region map opens again inside the wanted window.
      OpenOverlay(kWantedMap);
      if (won && g_WantedState == kWantedFound && CountWantedCatch(g_WantedTab, g_SelectThief == 1 ? 1 : 0)) {
        Notice("<R> <R>                         현상범을 붙잡았습니다!");
      } else {
        Notice("<R> <R>                    현상범을 발견하지 못했습니다.");
      }
      g_WantedState = 0;
      break;
    case 104:
      OpenOverlay(kOneVsOne);
      if (won && g_VsSocre == 1) {
        if (g_Enc) g_Enc->_ADD(&g_Gold, kOneVsOneBrass);
        Save(&CFileManager::SaveData);
        Notice("           엽전을 획득하였습니다.", 64, kOneVsOneBrass);
      }
      g_VsSocre = 0;
      break;
    case 105: OpenOverlay(kPvp); break;
    case 106:
      if (!won) break;
      g_Popular += kRequestPopularity;
      Save(&CFileManager::SaveQuestInfo);
      Notice("<R> <R>                        민원을 수행하였습니다.<R>                        민심이 40 상승합니다!");
      break;
    case 107:
      g_KeepDiceBoard = true;
      OpenOverlay(kEmperor);
      break;
    case 108: OpenOverlay(kBoss); break;
    default: break;  // the tutorial and anything else: the town
  }
}
