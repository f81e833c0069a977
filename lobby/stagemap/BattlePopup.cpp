// The battle popup: the party on its formation, the party list with its combat power, the sort
// buttons, the formation deck, the command-center shortcut and the start button. The stage map
// opens it from a stage's detail, the town office from its patrol.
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
#include "lobby/command/CommandCenter.h"
#include "lobby/formation/Deck.h"
#include "lobby/stagemap/StageMap.h"
#include "core/Presentation.h"
#include "platform/Log.h"
#include "save/Encryption.h"
#include "save/FileManager.h"
#include "save/Inventory.h"
#include "save/Profile.h"

namespace {
constexpr int kReadySheet = 28;
constexpr int kSortFirst = 316, kSortLast = 318, kStart = 319, kRowButtonFirst = 320, kRowButtonLast = 322;
constexpr int kScroll = 446;
constexpr int kListX = 390, kListY = 156, kListW = 390, kListH = 208, kRowStep = 68;
constexpr int kBattlePop = 299, kStageFirst = 300, kPrevWorld = 311, kNextWorld = 312;

// The start button's picture: the sheet has one for each food cost up to four.
int StartFrame() {
  int food = g_BattleInfo.food;
  food = food < 0 ? 0 : food > 4 ? 4 : food;
  return 8 + food;
}

void DrawPartyRow(int place, int y, bool chosen) {
  const _GETUNIT* u = g_Inventory ? g_Inventory->GetUnit(g_Inventory->m_Party[place]) : nullptr;
  g_Grp->FillRectAlpha(kListX + 4, y, kListW - 8, kRowStep - 6, chosen ? 110 : 40, chosen ? 80 : 26, chosen ? 30 : 12,
                       200);
  if (chosen) g_Grp->DrawRect(kListX + 4, y, kListW - 8, kRowStep - 6, 255, 230, 120, 2);
  else g_Grp->DrawRect(kListX + 4, y, kListW - 8, kRowStep - 6, 150, 110, 60, 1);
  if (!g_Font) return;
  if (!u) {
    g_Font->SetSize(18);
    g_Font->DrawText("미출전 슬롯", kListX + kListW / 2, y + 38, 1, 255, 255, 255, 255);
    return;
  }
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
  for (int k = 0; k < u->grade + 1 && k < 6; ++k)
    g_Grp->FillRect(kListX + kListW - 30 - 14 * k, y + 12, 10, 10, 255, 214, 90, 255);
}
}  // namespace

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

BattlePopState& BattlePop() {
  static BattlePopState state;
  return state;
}

void OpenBattlePop(CLobby& lobby, int kind) {
  BattlePopState& p = BattlePop();
  CUICtrl* ui = lobby.Ctrl();
  p.open = true;
  p.kind = kind;
  p.selectedRow = p.selectedSlot = -1;
  p.down = false;
  Pictures().LoadSprite(lobby_slot::kGenerals, "commandcenter/generals");  // the remove button
  for (int place = 0; place < kPartySize; ++place) LoadPartyStand(place);
  // Below the formation picture, right of the deck: no place's general stands under it.
  ui->Create(UI_BUTTON, lobby_ctrl::kGoCommandCenter, 500, 420, 0, 0);
  ui->SetImage(lobby_ctrl::kGoCommandCenter, kCampaignSheet, 0);
  for (int id = kSortFirst; id <= kSortLast; ++id)
    ui->Create(UI_BUTTON, id, static_cast<float>(485 + 90 * (id - kSortFirst)), 128, 0, 0);
  SortBattlePop(lobby, 0);
  ui->Create(UI_BUTTON, kStart, 690, 420, 0, 0);
  ui->SetImage(kStart, kReadySheet, kind == BATTLE_STAGE ? StartFrame() : 8);
  // One per visible row of the list, kept disabled.
  for (int id = kRowButtonFirst; id <= kRowButtonLast; ++id) {
    ui->Create(UI_BUTTON, id, kListX + kListW - 40, static_cast<float>(kListY + 34 + kRowStep * (id - kRowButtonFirst)),
               0, 0);
    ui->SetEnable(id, 0);
  }
  CreateDeckButtons(ui);
  ui->SetEnable(lobby_ctrl::kBack, 1);
  ui->Create(UI_SLING, kScroll, kListX, kListY, kListW, kListH);
  ui->SetSlingDir(kScroll, 1);
  ui->SetSlingMin(kScroll, 1, 0);
  ui->SetSlingMax(kScroll, 1, 136);
  LOG_DEBUG("LOBBY", "battle popup of kind %d: combat power %d", kind, PartyCombatPower());
  for (int place = 0; place < kPartySize; ++place) {
    int x = 0, y = 0;
    BattlePopPlace(place, &x, &y);
    LOG_DEBUG("LOBBY", "battle popup place %d at %d %d", place, x, y);
  }
}

void CloseBattlePop(CLobby& lobby) {
  BattlePopState& p = BattlePop();
  CUICtrl* ui = lobby.Ctrl();
  p.open = false;
  p.selectedRow = p.selectedSlot = -1;
  ui->Destroy(lobby_ctrl::kGoCommandCenter);
  for (int id = kSortFirst; id <= kRowButtonLast; ++id) ui->Destroy(id);
  ui->Destroy(command_ctrl::kRemove);
  ui->Destroy(kScroll);
  DestroyDeckButtons(ui);
}

void CreateBattlePop(CLobby& lobby) {
  StageMapState& s = lobby.stageMap;
  CUICtrl* ui = lobby.Ctrl();
  s.popup = true;
  s.selectedRow = -1;
  OpenBattlePop(lobby, BATTLE_STAGE);
  for (int i = 0; i < 10; ++i) ui->SetEnable(kStageFirst + i, 0);
  for (int id : {kBattlePop, kPrevWorld, kNextWorld, 313}) ui->SetEnable(id, 0);
}

void FreeBattlePop(CLobby& lobby) {
  StageMapState& s = lobby.stageMap;
  CUICtrl* ui = lobby.Ctrl();
  s.popup = false;
  CloseBattlePop(lobby);
  for (int i = 0; i < 10; ++i) ui->SetEnable(kStageFirst + i, StageClear(g_SelectLevel, g_CurPlayPage, i) != 0 ? 1 : 0);
  for (int id : {kPrevWorld, kNextWorld}) ui->SetEnable(id, 1);
}

void DrawBattlePop(CLobby& lobby) {
  const BattlePopState& p = BattlePop();
  CUICtrl* ui = lobby.Ctrl();
  g_Grp->FillRectAlpha(0, 0, 800, 480, 0, 0, 0, 215);
  g_Grp->FillRectAlpha(10, 90, 370, 300, 30, 40, 30, 220);
  g_Grp->DrawRect(10, 90, 370, 300, 214, 172, 90, 2);
  if (p.selectedSlot >= 0) {
    int x = 0, y = 0;
    BattlePopPlace(p.selectedSlot, &x, &y);
    g_Grp->FillRectAlpha(x - 34, y - 9, 68, 18, 255, 220, 90, 200);
  }
  DrawCurArrange(-10, -10, 0.9f);
  g_Grp->FillRectAlpha(kListX - 4, 96, kListW + 8, 300, 20, 14, 8, 230);
  g_Grp->DrawRect(kListX - 4, 96, kListW + 8, 300, 214, 172, 90, 2);
  const float scroll = -ui->GetSlingPos(kScroll, 1);  // the sling keeps the negated offset
  g_Grp->SetClip(kListX, kListY, kListW, kListH);
  for (int row = 0; row < kPartySize; ++row)
    DrawPartyRow(p.order[row], kListY + kRowStep * row - static_cast<int>(scroll), row == p.selectedRow);
  g_Grp->EndClip();
  for (int id = kSortFirst; id <= kSortLast; ++id) ui->Draw(id);
  ui->Draw(lobby_ctrl::kGoCommandCenter);
  ui->Draw(kStart);
  ui->Draw(command_ctrl::kRemove);
  DrawDeckButtons(ui);
  if (!g_Font) return;
  char text[160];
  std::snprintf(text, sizeof text, "전투력 %d", PartyCombatPower());
  g_Font->SetSize(18);
  g_Font->DrawText(text, 370, 84, 2, 255, 230, 150, 255);
  std::snprintf(text, sizeof text, "%s", p.kind == BATTLE_STAGE ? g_BattleInfo.title : "도적 토벌");
  g_Font->DrawText(text, 30, 84, 0, 255, 255, 255, 255);
}
