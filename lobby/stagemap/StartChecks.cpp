// The start button of the battle popup: the checks every battle kind passes first (the roster and
// the item bag within their limits), then those of a stage (food above the cost, a party) or of the
// town patrol, which costs nothing and pays its gold only when it is won.
#include <cstdio>

#include "battle/BattleGlobals.h"
#include "battle/BattleInfo.h"
#include "core/FrameGlobals.h"
#include "lobby/Lobby.h"
#include "lobby/LobbyIds.h"
#include "lobby/formation/Deck.h"
#include "lobby/special/SpecialDraw.h"
#include "lobby/stagemap/StageMap.h"
#include "platform/Log.h"
#include "save/Encryption.h"
#include "save/FileManager.h"
#include "save/Inventory.h"
#include "save/Profile.h"

namespace {
constexpr const char* kPatrolBattle = "battledata/t1.btl";

bool PartyEmpty() {
  for (int i = 0; g_Inventory && i < kPartySize; ++i)
    if (g_Inventory->GetUnit(g_Inventory->m_Party[i])) return false;
  return true;
}
}  // namespace

bool BattleLimitsAllow(CLobby& lobby) {
  char text[256];
  if (g_Inventory && g_Inventory->m_GetUnitCnt > g_Inventory->m_GetUnitMax) {
    std::snprintf(
        text, sizeof text,
        "<R>  <R>   최대장수를 초과하여 배틀을 진행하실 수 없습니다.<R>   지휘소에서 장수를 정리해 주세요!   (%d/%d)",
        g_Inventory->m_GetUnitCnt, g_Inventory->m_GetUnitMax);
    lobby.Notice(text);
    return false;
  }
  const int items = g_Inventory ? g_Inventory->GetTotalItemCnt() : 0;
  if (items > g_totalInvenSize) {
    std::snprintf(text, sizeof text,
                  "<R>  <R>   최대 아이템 갯수를 초과하여 배틀을 진행하실 수<R>   없습니다.지휘소에서 아이템을 정리해 "
                  "주세요! (%d/%d)",
                  items, g_totalInvenSize);
    lobby.Notice(text);
    return false;
  }
  return true;
}

void StartStageBattle(CLobby& lobby) {
  if (!BattleLimitsAllow(lobby)) return;
  const int food = g_BattleInfo.food < 0 ? 0 : g_BattleInfo.food;
  const int have = g_Enc ? g_Enc->GetValue(&g_Token) : 0;
  // Starting needs more food than the stage costs.
  if (have <= food) {
    lobby.Shortage(lobby_code::kNoFood);
    return;
  }
  if (PartyEmpty()) {
    lobby.Notice("<R>  <R>            전투에 참여할 장수를 배치하여 주세요. ");
    return;
  }
  if (g_Enc) g_Enc->_ADD(&g_Token, -food);
  g_BattleType = BATTLE_STAGE;
  g_PositionType = ActiveFormationType();
  if (g_FileManager) {
    g_FileManager->SaveData();
    g_FileManager->SaveTimerInfo();
  }
  LOG_INFO("LOBBY", "stage %d-%d difficulty %d starts: %d food taken", g_CurPlayPage + 1, g_StageNum, g_SelectLevel,
           food);
  SetProcess(PROC_GAME);
}

void StartPatrolBattle(CLobby& lobby) {
  if (!BattleLimitsAllow(lobby)) return;
  // A battle without generals could only be lost: it is refused like a stage's.
  if (PartyEmpty()) {
    lobby.Notice("<R>  <R>            전투에 참여할 장수를 배치하여 주세요. ");
    return;
  }
  g_PositionType = ActiveFormationType();
  if (StartSpecialBattle(BATTLE_THIEF, kPatrolBattle)) LOG_INFO("LOBBY", "town patrol starts");
}
