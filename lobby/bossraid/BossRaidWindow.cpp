/*
 * Shows the raid window inside the special battles overlay and starts the raid. EnterBoss reads
 * the battle file into g_Boss and loads the boss sheet, DrawBoss shows them beside the party, and
 * LeaveBoss releases the button and the sheet. BossButton runs its checks in order and starts the
 * battle only when all of them pass.
 */
#include "lobby/bossraid/BossRaidWindow.h"

#include <cstdio>

#include "battle/BattleCtrl.h"
#include "battle/BattleGlobals.h"
#include "battle/BattleInfo.h"
#include "core/FrameGlobals.h"
#include "core/Presentation.h"
#include "gfx/Graphics.h"
#include "gfx/UICtrl.h"
#include "lobby/Lobby.h"
#include "lobby/LobbyScreen.h"
#include "lobby/special/SpecialBattles.h"
#include "lobby/special/SpecialDraw.h"
#include "lobby/stagemap/StageMap.h"
#include "platform/Clock.h"
#include "save/DayChange.h"
#include "save/Inventory.h"
#include "save/Profile.h"

using namespace bossraid_ids;

namespace {
BATTLEINFO g_Boss{};

void EnterBoss(CLobby& lobby) {
  CUICtrl* ui = lobby.Ctrl();
  CBattleCtrl::Load(&g_Boss, kBossBattle);
  Pictures().LoadSprite(kBossSlot, "unit/500/500_stand");
  ui->Create(UI_BUTTON, kStart, 600, 410, 0, 0);
  ui->SetImage(kStart, special_ids::kSheetSlot, special_frame::kStart);
}

void LeaveBoss(CLobby& lobby) {
  lobby.Ctrl()->Destroy(kStart);
  Pictures().UnloadSprite(kBossSlot);
}

// A negative entry is an empty place. A missing inventory counts as an empty party, so the raid is
// refused.
bool PartyEmpty() {
  if (!g_Inventory) return true;
  for (int g : g_Inventory->m_Party)
    if (g >= 0) return false;
  return true;
}

// A refused start still returns true, because the click belongs to this window. Only a foreign id
// returns false.
bool BossButton(CLobby& lobby, int id) {
  if (id != kStart) return false;
  if (!BattleLimitsAllow(lobby)) return true;
  if (g_BossToken <= 0) {
    lobby.Notice("<R>  <R>        오늘은 더이상 보스대전을 이용하실수 없습니다. ");
    return true;
  }
  if (PartyEmpty()) {
    lobby.Notice("<R> <R>              출전할 장수를 배치하여 주세요.");
    return true;
  }
  // The ticket is taken only after the battle has really started, so a failed start costs nothing.
  if (StartSpecialBattle(BATTLE_BOSS, kBossBattle)) --g_BossToken;
  return true;
}

void DrawBoss(CLobby& lobby) {
  if (!g_Grp) return;
  g_Grp->FillRectAlpha(0, 0, 800, 480, 0, 0, 0, 175);
  DrawSpecialPanel(20, 50, 760, 420, "보스 대전");
  // The party on the left, the boss on the right.
  SpecialText("출전 부대", 60, 104, 18, 0, 96, 50, 20);
  char text[96];
  for (int p = 0; p < 5 && g_Inventory; ++p) {
    const int g = g_Inventory->m_Party[p];
    const _GETUNIT* u = g >= 0 ? g_Inventory->GetUnit(g) : nullptr;
    const int y = 130 + 58 * p;
    DrawSpecialRow(50, y, 300, 50, u != nullptr);
    if (!u) {
      SpecialText("비어 있음", 200, y + 16, 16, 1, 120, 90, 60);
      continue;
    }
    std::snprintf(text, sizeof text, "Lv.%d %s", u->level, SpecialUnitName(u->unitNum));
    SpecialText(text, 200, y + 16, 16, 1, 136, 69, 38);
  }
  g_Grp->FillRect(400, 100, 360, 250, 70, 50, 60, 255);
  // Steps through sheet frames 0 to 3, holding each for four ticks: timer 22 gives 6, which is
  // frame 1.
  g_Grp->SpriteBlt(kBossSlot, static_cast<int>(g_ProcTimer % 16) / 4, 580, 290);
  SpecialText(g_Boss.title, 580, 108, 20, 1, 255, 255, 255);
  std::snprintf(text, sizeof text, "누적 피해 %d", g_BossTotalDemage);
  SpecialText(text, 580, 360, 18, 1, 96, 50, 20);
  const LocalDateTime now = GetClock().Local();
  // Seconds left until local midnight. At 23:58:30 that is 86400 - 86310 = 90, shown as 00:01:30,
  // and at exactly midnight it reads 24:00:00.
  const int left = 86400 - (now.hour * 3600 + now.minute * 60 + now.second);
  std::snprintf(text, sizeof text, "입장권 충전까지 %02d:%02d:%02d", left / 3600, left / 60 % 60, left % 60);
  SpecialText(text, 60, 430, 16, 0, 96, 50, 20);
  DrawTickets(g_BossToken, kBossTokens, 760, 62);
  lobby.Ctrl()->Draw(kStart);
}
}  // namespace

const LobbyScreen kBossRaidWindow = {381,     "bossraid", "보스 대전", nullptr, 104,        EnterBoss, LeaveBoss,
                                     nullptr, DrawBoss,   nullptr,     BossButton, nullptr};
