// Arranging the party in the battle popup, as in the command center: a row of the party list and a
// place on the formation picture, chosen in either order, exchange their generals; a chosen filled
// place offers the remove button. The sort buttons order the list's rows by grade, level or
// attribute, each press reversing its direction; empty places stay last.
#include "battle/BattleGlobals.h"
#include "battle/Formation.h"
#include "gfx/UICtrl.h"
#include "lobby/Lobby.h"
#include "lobby/LobbyIds.h"
#include "lobby/command/CommandCenter.h"
#include "lobby/formation/Deck.h"
#include "lobby/stagemap/StageMap.h"
#include "platform/Log.h"
#include "save/FileManager.h"
#include "save/Inventory.h"
#include "save/PartyOrder.h"
#include "save/RosterRules.h"

namespace {
constexpr int kReadySheet = 28;
constexpr int kSortFirst = 316, kSortLast = 318, kStart = 319, kScroll = 446;
constexpr int kListX = 390, kListY = 156, kListW = 390, kListH = 208, kRowStep = 68;
constexpr int kTapSlop = 10;
constexpr int kRemoveDx = 20;  // the remove button's centre right of its place
// The roster keys behind the three sort buttons.
constexpr int kSortKeys[3] = {kSortGrade, kSortLevel, kSortAttr};
// The formation picture of the popup is the formation's places shifted and scaled.
constexpr int kPictureDx = -10, kPictureDy = -10;
constexpr float kPictureScale = 0.9f;

void Reorder() {
  BattlePopState& p = BattlePop();
  const int k = p.sortKey - kSortFirst;
  const bool chosen = k >= 0 && k < 3;
  OrderPartyPlaces(g_Inventory ? g_Inventory->m_Party : nullptr, chosen ? kSortKeys[k] : 0,
                   chosen && p.sortAscending[k] != 0, p.order);
}

void RemoveButton(CLobby& lobby) {
  const BattlePopState& p = BattlePop();
  CUICtrl* ui = lobby.Ctrl();
  ui->Destroy(command_ctrl::kRemove);
  if (p.selectedSlot < 0 || !g_Inventory || !g_Inventory->GetUnit(g_Inventory->m_Party[p.selectedSlot])) return;
  int x = 0, y = 0;
  BattlePopPlace(p.selectedSlot, &x, &y);
  ui->Create(UI_BUTTON, command_ctrl::kRemove, static_cast<float>(x + kRemoveDx), static_cast<float>(y), 0, 0);
  ui->SetImage(command_ctrl::kRemove, lobby_slot::kGenerals, 14);
}

// The remove button stands beside the chosen filled place (72 x 34 around its centre).
bool RemoveButtonAt(int x, int y) {
  const BattlePopState& p = BattlePop();
  if (p.selectedSlot < 0 || !g_Inventory || !g_Inventory->GetUnit(g_Inventory->m_Party[p.selectedSlot])) return false;
  int bx = 0, by = 0;
  BattlePopPlace(p.selectedSlot, &bx, &by);
  bx += kRemoveDx;
  return x >= bx - 36 && x < bx + 36 && y >= by - 17 && y < by + 17;
}

// The chosen row's place and the chosen place exchange their generals; both choices end.
void Exchange(CLobby& lobby) {
  BattlePopState& p = BattlePop();
  const int from = p.order[p.selectedRow], to = p.selectedSlot;
  if (g_Inventory && SwapPartyPlaces(g_Inventory->m_Party, from, to)) {
    LoadPartyStand(from);
    LoadPartyStand(to);
    if (g_FileManager) g_FileManager->SaveParty();
    LOG_INFO("LOBBY", "battle popup: party places %d and %d exchanged", from, to);
  }
  p.selectedRow = p.selectedSlot = -1;
  RemoveButton(lobby);
  Reorder();
}
}  // namespace

void BattlePopPlace(int place, int* x, int* y) {
  float fx = 0, fy = 0;
  GetFormationPos(ActiveFormationType(), place, false, &fx, &fy);
  *x = kPictureDx + static_cast<int>(fx * kPictureScale);
  *y = kPictureDy + static_cast<int>(fy * kPictureScale);
}

void SortBattlePop(CLobby& lobby, int id) {
  BattlePopState& p = BattlePop();
  if (id >= kSortFirst && id <= kSortLast) {
    p.sortKey = id;
    p.sortAscending[id - kSortFirst] ^= 1;
    LOG_DEBUG("LOBBY", "battle popup sorted by button %d, %s", id,
              p.sortAscending[id - kSortFirst] ? "lowest first" : "highest first");
  }
  CUICtrl* ui = lobby.Ctrl();
  for (int b = kSortFirst; b <= kSortLast; ++b) {
    const int i = b - kSortFirst;
    ui->SetImage(b, kReadySheet, b == p.sortKey ? b - 303 : i + 5);
    ui->SetSecondImage(b, kReadySheet, b == p.sortKey ? b - 248 : i + 65);
  }
  p.selectedRow = -1;
  Reorder();
}

bool BattlePopTouch(CLobby& lobby, int x, int y) {
  BattlePopState& p = BattlePop();
  if (x >= kListX && x < kListX + kListW && y >= kListY && y < kListY + kListH) {
    p.down = true;
    p.downY = y;
    return false;  // the list's scroll sees the finger too
  }
  if (RemoveButtonAt(x, y)) return false;  // the remove button over its place takes the touch
  for (int s = 0; s < kPartySize; ++s) {
    int px = 0, py = 0;
    BattlePopPlace(s, &px, &py);
    // The standing picture is drawn with its feet on the place.
    if (!(x > px - 60 && x < px + 60 && y > py - 90 && y < py + 10)) continue;
    if (p.selectedSlot == s) {
      p.selectedSlot = -1;
      RemoveButton(lobby);
      return true;
    }
    p.selectedSlot = s;
    if (p.selectedRow >= 0)
      Exchange(lobby);
    else
      RemoveButton(lobby);
    return true;
  }
  return false;
}

void BattlePopRelease(CLobby& lobby, int x, int y) {
  BattlePopState& p = BattlePop();
  if (!p.down) return;
  p.down = false;
  const int travel = y > p.downY ? y - p.downY : p.downY - y;
  if (travel >= kTapSlop || x < kListX || x >= kListX + kListW || y < kListY || y >= kListY + kListH) return;
  const int scroll = static_cast<int>(-lobby.Ctrl()->GetSlingPos(kScroll, 1));
  const int row = (y - kListY + scroll) / kRowStep;
  if (row < 0 || row >= kPartySize) return;
  if (row == p.selectedRow) {
    p.selectedRow = -1;
    return;
  }
  p.selectedRow = row;
  LOG_DEBUG("LOBBY", "battle popup: row %d selected: place %d", row, p.order[row]);
  if (p.selectedSlot >= 0) Exchange(lobby);
}

bool BattlePopButton(CLobby& lobby, int id) {
  BattlePopState& p = BattlePop();
  if (!p.open) return false;
  if (id >= kSortFirst && id <= kSortLast) {
    SortBattlePop(lobby, id);
    return true;
  }
  if (id == command_ctrl::kRemove) {
    if (p.selectedSlot >= 0 && g_Inventory && g_Inventory->SetParty(p.selectedSlot, -1))
      LOG_INFO("LOBBY", "battle popup: party place %d emptied", p.selectedSlot);
    p.selectedSlot = -1;
    RemoveButton(lobby);
    Reorder();
    return true;
  }
  if (id == kStart) {
    if (p.kind == BATTLE_THIEF)
      StartPatrolBattle(lobby);
    else
      StartStageBattle(lobby);
    return true;
  }
  if (DeckButtonClicked(id)) {
    RemoveButton(lobby);  // the places moved with the formation
    return true;
  }
  return false;
}
