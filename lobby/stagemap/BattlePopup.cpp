// The battle popup of a stage: the party on its formation, the party list with its combat power,
// the formation deck, the command-center shortcut and the start button with its checks.
#include <cstdio>

#include "battle/BattleGlobals.h"
#include "battle/BattleInfo.h"
#include "battle/UnitCtrl.h"
#include "core/FrameGlobals.h"
#include "gfx/Font.h"
#include "gfx/Graphics.h"
#include "gfx/UICtrl.h"
#include "lobby/Lobby.h"
#include "lobby/LobbyIds.h"
#include "lobby/formation/Deck.h"
#include "lobby/stagemap/StageMap.h"
#include "platform/Log.h"
#include "save/Encryption.h"
#include "save/FileManager.h"
#include "save/Inventory.h"
#include "save/Profile.h"

namespace {
constexpr int kReadySheet = 28;
// The sort and start ids must stay consecutive, because FreeBattlePop destroys them as one range
// from kSortFirst to kStart.
constexpr int kSortFirst = 316, kSortLast = 318, kStart = 319, kScroll = 446;
constexpr int kListX = 390, kListY = 156, kListW = 390, kListH = 208, kRowStep = 68;
constexpr int kBattlePop = 299, kStageFirst = 300, kPrevWorld = 311, kNextWorld = 312;

// The start button's picture: the sheet has one for each food cost up to four.
int StartFrame() {
  int food = g_BattleInfo.food;
  food = food < 0 ? 0 : food > 4 ? 4 : food;
  return 8 + food;
}

// Draws one party place at a height already shifted by the scroll. The box appears even without a
// font or for an empty place, which gets a label instead of a general.
void DrawPartyRow(int place, int y) {
  const _GETUNIT* u = g_Inventory ? g_Inventory->GetUnit(g_Inventory->m_Party[place]) : nullptr;
  g_Grp->FillRectAlpha(kListX + 4, y, kListW - 8, kRowStep - 6, 40, 26, 12, 200);
  g_Grp->DrawRect(kListX + 4, y, kListW - 8, kRowStep - 6, 150, 110, 60, 1);
  if (!g_Font) return;
  if (!u) {
    g_Font->SetSize(18);
    g_Font->DrawText("미출전 슬롯", kListX + kListW / 2, y + 38, 1, 255, 255, 255, 255);
    return;
  }
  // When the unit is not found the slot is -1 and the name falls back to "?", while level and
  // stats are still shown.
  const int slot = g_UnitCtrl ? g_UnitCtrl->FindUnitInfoSlot(u->unitNum) : -1;
  const _UNITINFO* info = slot >= 0 ? g_UnitCtrl->GetUnitInfo(slot) : nullptr;
  char text[160];
  if (u->enhance > 0) {
    std::snprintf(text, sizeof text, "Lv.%d %s (+%d)", u->level, info ? info->name : "?", u->enhance);
  } else {
    std::snprintf(text, sizeof text, "Lv.%d %s", u->level, info ? info->name : "?");
  }
  g_Font->SetSize(16);
  g_Font->DrawText(text, kListX + 16, y + 24, 0, 255, 240, 200, 255);
  _UNITABILITY a{};
  if (g_UnitCtrl) g_UnitCtrl->GetTotalAbility(g_Inventory->m_Party[place], &a);
  std::snprintf(text, sizeof text, "공 %d  방 %d  체 %d  속 %d", a.atk, a.def, a.hp, a.tp);
  g_Font->SetSize(14);
  g_Font->DrawText(text, kListX + 16, y + 50, 0, 220, 220, 220, 255);
  // One square more than the grade, at most six, growing leftwards from the right edge: grade 2
  // draws three, at x 750, 736 and 722.
  for (int k = 0; k < u->grade + 1 && k < 6; ++k)
    g_Grp->FillRect(kListX + kListW - 30 - 14 * k, y + 12, 10, 10, 255, 214, 90, 255);
}
}  // namespace

// Sums a weighted score over the filled places. Each division drops its remainder per general:
// defence 100, attack 151, health 301, critical 5, tp 20 and level 10 give 100 + 75 + 100 + 50 +
// 20 + 100 = 445.
int PartyCombatPower() {
  if (!g_Inventory || !g_UnitCtrl) return 0;
  int power = 0;
  for (int i = 0; i < kPartySize; ++i) {
    const _GETUNIT* u = g_Inventory->GetUnit(g_Inventory->m_Party[i]);
    if (!u) continue;
    _UNITABILITY a{};
    g_UnitCtrl->GetTotalAbility(g_Inventory->m_Party[i], &a);
    power += a.def + a.atk / 2 + a.hp / 3 + a.cri * 10 + a.tp + u->level * 10;
  }
  return power;
}

// Builds the popup's controls over the stage map. g_BattleInfo must already describe the stage,
// because the start button's picture is chosen here from its food cost.
void CreateBattlePop(CLobby& lobby) {
  StageMapState& s = lobby.stageMap;
  CUICtrl* ui = lobby.Ctrl();
  s.popup = true;
  s.selectedRow = -1;
  ui->Create(UI_BUTTON, lobby_ctrl::kGoCommandCenter, 72, 116, 0, 0);
  ui->SetImage(lobby_ctrl::kGoCommandCenter, kCampaignSheet, 0);
  for (int id = kSortFirst; id <= kSortLast; ++id) {
    ui->Create(UI_BUTTON, id, static_cast<float>(485 + 90 * (id - kSortFirst)), 128, 0, 0);
    ui->SetImage(id, kReadySheet, id - 311);
  }
  ui->Create(UI_BUTTON, kStart, 690, 420, 0, 0);
  ui->SetImage(kStart, kReadySheet, StartFrame());
  CreateDeckButtons(ui);
  // The map's buttons stay in existence under the popup, so they are switched off to keep presses
  // from reaching them; back is left on.
  for (int i = 0; i < 10; ++i) ui->SetEnable(kStageFirst + i, 0);
  for (int id : {kBattlePop, kPrevWorld, kNextWorld, 313}) ui->SetEnable(id, 0);
  ui->SetEnable(lobby_ctrl::kBack, 1);
  ui->Create(UI_SLING, kScroll, kListX, kListY, kListW, kListH);
  ui->SetSlingDir(kScroll, 1);
  ui->SetSlingMin(kScroll, 1, 0);
  // The list can scroll by 136, two row steps.
  ui->SetSlingMax(kScroll, 1, 136);
  LOG_DEBUG("LOBBY", "battle popup: combat power %d", PartyCombatPower());
}

void FreeBattlePop(CLobby& lobby) {
  StageMapState& s = lobby.stageMap;
  CUICtrl* ui = lobby.Ctrl();
  s.popup = false;
  ui->Destroy(lobby_ctrl::kGoCommandCenter);
  for (int id = kSortFirst; id <= kStart; ++id) ui->Destroy(id);
  ui->Destroy(kScroll);
  DestroyDeckButtons(ui);
  // Stage buttons come back only where StageClear is not zero for the current difficulty and page,
  // so closing the popup does not open up locked stages.
  for (int i = 0; i < 10; ++i) ui->SetEnable(kStageFirst + i, StageClear(g_SelectLevel, g_CurPlayPage, i) != 0 ? 1 : 0);
  for (int id : {kPrevWorld, kNextWorld}) ui->SetEnable(id, 1);
}

void DrawBattlePop(CLobby& lobby) {
  CUICtrl* ui = lobby.Ctrl();
  g_Grp->FillRectAlpha(0, 0, 800, 480, 0, 0, 0, 215);
  g_Grp->FillRectAlpha(10, 90, 370, 300, 30, 40, 30, 220);
  g_Grp->DrawRect(10, 90, 370, 300, 214, 172, 90, 2);
  // The shift of -10, -10 and the scale 0.9 must match the picture constants in PopupArrange.cpp,
  // or touches would miss the places as drawn.
  DrawCurArrange(-10, -10, 0.9f);
  g_Grp->FillRectAlpha(kListX - 4, 96, kListW + 8, 300, 20, 14, 8, 230);
  g_Grp->DrawRect(kListX - 4, 96, kListW + 8, 300, 214, 172, 90, 2);
  const float scroll = -ui->GetSlingPos(kScroll, 1);  // the sling keeps the negated offset
  // The clip cuts rows that are partly scrolled out of the list. It must end before the buttons
  // below, which lie outside the list area.
  g_Grp->SetClip(kListX, kListY, kListW, kListH);
  for (int i = 0; i < kPartySize; ++i) DrawPartyRow(i, kListY + kRowStep * i - static_cast<int>(scroll));
  g_Grp->EndClip();
  for (int id = kSortFirst; id <= kSortLast; ++id) ui->Draw(id);
  ui->Draw(lobby_ctrl::kGoCommandCenter);
  ui->Draw(kStart);
  DrawDeckButtons(ui);
  if (!g_Font) return;
  char text[160];
  // The power is worked out anew on each draw, so an exchange of generals shows at once.
  std::snprintf(text, sizeof text, "전투력 %d", PartyCombatPower());
  g_Font->SetSize(18);
  g_Font->DrawText(text, 370, 84, 2, 255, 230, 150, 255);
  std::snprintf(text, sizeof text, "%s", g_BattleInfo.title);
  g_Font->DrawText(text, 30, 84, 0, 255, 255, 255, 255);
}

// True, with a notice, when there are more generals or items than allowed. Exactly at the limit
// passes: 50/50 is fine, 51/50 is not. Generals are checked first, so only one notice appears at a
// time.
bool RosterOrBagOverLimit(CLobby& lobby) {
  char text[256];
  if (g_Inventory && g_Inventory->m_GetUnitCnt > g_Inventory->m_GetUnitMax) {
    std::snprintf(text, sizeof text,
                  "<R>  <R>   최대장수를 초과하여 배틀을 진행하실 수 없습니다.<R>   지휘소에서 장수를 정리해 주세요!   (%d/%d)",
                  g_Inventory->m_GetUnitCnt, g_Inventory->m_GetUnitMax);
    lobby.Notice(text);
    return true;
  }
  const int items = g_Inventory ? g_Inventory->GetTotalItemCnt() : 0;
  if (items > g_totalInvenSize) {
    std::snprintf(text, sizeof text,
                  "<R>  <R>   최대 아이템 갯수를 초과하여 배틀을 진행하실 수<R>   없습니다.지휘소에서 아이템을 정리해 주세요! (%d/%d)",
                  items, g_totalInvenSize);
    lobby.Notice(text);
    return true;
  }
  return false;
}

// Makes every check before taking anything, so a refused start costs no food. Then it charges the
// food, sets the battle kind and formation, saves, and switches the process last.
void StartStageBattle(CLobby& lobby) {
  if (RosterOrBagOverLimit(lobby)) return;
  const int food = g_BattleInfo.food < 0 ? 0 : g_BattleInfo.food;
  // Without g_Enc the amount counts as 0, which the next check refuses even for a free stage. A
  // cost of 3 needs at least 4 in stock.
  const int have = g_Enc ? g_Enc->GetValue(&g_Token) : 0;
  // Starting needs more food than the stage costs.
  if (have <= food) {
    lobby.Shortage(lobby_code::kNoFood);
    return;
  }
  bool anyone = false;
  // One filled place is enough; without an inventory the loop does not run and the start is
  // refused.
  for (int i = 0; g_Inventory && i < kPartySize; ++i) anyone |= g_Inventory->GetUnit(g_Inventory->m_Party[i]) != nullptr;
  if (!anyone) {
    lobby.Notice("<R>  <R>            전투에 참여할 장수를 배치하여 주세요. ");
    return;
  }
  if (g_Enc) g_Enc->_ADD(&g_Token, -food);
  g_BattleType = BATTLE_STAGE;
  g_PositionType = ActiveFormationType();
  // Saving after the charge and before the battle keeps the food spent even if the game is closed
  // during the fight.
  if (g_FileManager) {
    g_FileManager->SaveData();
    g_FileManager->SaveTimerInfo();
  }
  LOG_INFO("LOBBY", "stage %d-%d difficulty %d starts: %d food taken", g_CurPlayPage + 1, g_StageNum, g_SelectLevel,
           food);
  SetProcess(PROC_GAME);
}
