// The command center's screen: entry and exit, its buttons and popups, the touches on the list and
// on the party picture, and its drawing.
#include "lobby/command/CommandCenter.h"

#include <cstdio>

#include "battle/BattleGlobals.h"
#include "battle/Formation.h"
#include "battle/UnitCtrl.h"
#include "core/FrameGlobals.h"
#include "core/Presentation.h"
#include "gfx/Font.h"
#include "gfx/Graphics.h"
#include "gfx/PopupCtrl.h"
#include "gfx/UICtrl.h"
#include "lobby/Lobby.h"
#include "lobby/LobbyIds.h"
#include "lobby/LobbyScreen.h"
#include "lobby/items/Items.h"
#include "platform/Log.h"
#include "save/Encryption.h"
#include "save/FileManager.h"
#include "save/Profile.h"
#include "save/RosterRules.h"

namespace {
constexpr int kFormationSheet = 45;

int Clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

// Gives the screen position of a party place in the current formation. Drawing, touch and the
// remove button all ask here, so they stay in agreement when the formation changes. The formation
// is clamped but the place is not: callers must pass 0 to kPartySize - 1.
void PlacePos(int place, int* x, int* y) {
  const int type = Clamp(g_PositionType, 0, kFormationCount - 1);
  *x = static_cast<int>(g_Position[type][place][0]);
  *y = static_cast<int>(g_Position[type][place][1]);
}

void SaveParty() {
  if (g_FileManager) g_FileManager->SaveParty();
}

// Destroys the button first in every case, so the same call removes it, moves it or creates it. A
// new one appears only when the selected place holds a general.
void RemoveButton(CLobby& lobby, bool create) {
  CUICtrl* ui = lobby.Ctrl();
  ui->Destroy(command_ctrl::kRemove);
  const int slot = lobby.command.selectedSlot;
  if (!create || slot < 0 || !g_Inventory || g_Inventory->m_Party[slot] < 0) return;
  int x = 0, y = 0;
  PlacePos(slot, &x, &y);
  ui->Create(UI_BUTTON, command_ctrl::kRemove, static_cast<float>(x + 20), static_cast<float>(y), 0, 0);
  ui->SetImage(command_ctrl::kRemove, lobby_slot::kGenerals, 14);
}

void CreateDeckButtons(CLobby& lobby) {
  CUICtrl* ui = lobby.Ctrl();
  for (int i = 0; i < kArrangeChosen; ++i) {
    // The choice is an index into m_Arrange, and the value found there is the formation's number,
    // counted from 1. Without an inventory the choice is -1, so the test below stops before the
    // inventory is read.
    const int choice = g_Inventory ? g_Inventory->m_ArrangeChoice[i] : -1;
    if (choice < 0 || choice >= g_Inventory->m_ArrangeCnt) continue;
    const int id = command_ctrl::kDeckFirst + i;
    ui->Create(UI_BUTTON, id, static_cast<float>(146 + 92 * i), 430, 0, 0);
    ui->SetImage(id, kFormationSheet, Clamp(g_Inventory->m_Arrange[choice], 1, kArrangeMax));
  }
}

// Clears the selection and the popup states before anything is built, so nothing carries over from
// an earlier visit.
void InitCommandCenter(CLobby& lobby) {
  CommandState& c = lobby.command;
  c.selectedSlot = -1;
  c.hero = HeroPopState{};
  lobby.items = ItemsState{};
  CUICtrl* ui = lobby.Ctrl();
  Pictures().LoadSprite(lobby_slot::kGenerals, "commandcenter/generals");
  CreateRosterList(lobby, c.list, 390);
  CreateDeckButtons(lobby);
  ui->Create(UI_BUTTON, command_ctrl::kRaiseLimit, 745, 78, 0, 0);
  ui->SetImage(command_ctrl::kRaiseLimit, lobby_slot::kCommandCommon, 12);
  for (int p = 0; p < kPartySize; ++p) LoadPartyStand(p);
}

// Closes the popups before releasing the list and buttons they were opened over.
void FreeCommandCenter(CLobby& lobby) {
  CommandState& c = lobby.command;
  CloseItemPops(lobby);
  if (c.hero.open) DestroyHeroPop(lobby);
  FreeRosterList(lobby, c.list);
  CUICtrl* ui = lobby.Ctrl();
  for (int id : {command_ctrl::kRaiseLimit, command_ctrl::kRemove, 124, 125, 126}) ui->Destroy(id);
  c.selectedSlot = -1;
}

void ProcessCommandCenter(CLobby& lobby) { ProcessRosterList(lobby, lobby.command.list); }

void DrawCount(CLobby& lobby) {
  if (!g_Font || !g_Inventory) return;
  const int count = g_Inventory->m_GetUnitCnt, limit = g_Inventory->m_GetUnitMax;
  // Red for half of every 40 ticks, but only when the roster is above its limit. A roster exactly
  // at the limit stays white.
  const bool flash = count > limit && g_ProcTimer % 40 < 20;
  char text[32];
  std::snprintf(text, sizeof text, "%d/%d", count, limit);
  g_Font->SetSize(18);
  if (flash) g_Font->DrawText(text, 745, 128, 1, 255, 40, 40, 255);
  else g_Font->DrawText(text, 745, 128, 1, 255, 255, 255, 255);
}

// Later calls cover earlier ones: the party and list lie at the bottom, the general's popup above
// them, then the top bar, and the enhancement result over everything.
void DrawCommandCenter(CLobby& lobby) {
  CommandState& c = lobby.command;
  lobby.DrawBaseBackGround(-1, 0);
  DrawCurArrange(lobby);
  DrawRosterList(lobby, c.list, g_Inventory ? g_Inventory->m_Party : nullptr);
  CUICtrl* ui = lobby.Ctrl();
  ui->Draw(command_ctrl::kRaiseLimit);
  for (int i = 0; i < kArrangeChosen; ++i) ui->Draw(command_ctrl::kDeckFirst + i);
  ui->Draw(command_ctrl::kRemove);
  DrawCount(lobby);
  if (g_Font && g_Inventory) {
    char text[48];
    std::snprintf(text, sizeof text, "전투력 %d", PartyCombatPower(g_Inventory->m_Party));
    g_Grp->FillRect(150, 96, 160, 28, 30, 20, 12, 230);
    g_Font->SetSize(18);
    g_Font->DrawText(text, 230, 117, 1, 255, 226, 150, 255);
  }
  if (c.hero.open) DrawHeroPop(lobby);
  lobby.DrawTop(lobby.Mode());
  DrawItemEnhanceResult(lobby);
}

bool PartyPictureTouch(CLobby& lobby, int x, int y) {
  CommandState& c = lobby.command;
  for (int s = 0; s < kPartySize; ++s) {
    int px = 0, py = 0;
    PlacePos(s, &px, &py);
    // The box reaches 40 pixels left, 80 right and 100 up from the place's position. Where boxes
    // overlap, the lower place number wins.
    if (!(x > px - 40 && x < px + 80 && y > py - 100 && y < py)) continue;
    // A place the tutorial does not allow still takes the touch, but nothing is selected.
    if (!LobbyTutorialAllowsSlot(s)) return true;
    if (c.selectedSlot == s) {
      c.selectedSlot = -1;
      RemoveButton(lobby, false);
      return true;
    }
    c.selectedSlot = s;
    RemoveButton(lobby, true);
    // A general was picked in the list first, so this touch completes the pair. ChangeUnit clears
    // the selected place, and the remove button created just above has to go again.
    if (c.list.selectedRow >= 0) {
      ChangeUnit(lobby);
      RemoveButton(lobby, false);
    }
    return true;
  }
  return false;
}

// Popups get the touch before the screen beneath: item windows first, then the general's popup,
// which keeps the touch from the list and the party picture.
bool CommandTouch(CLobby& lobby, int x, int y) {
  CommandState& c = lobby.command;
  if (ItemsTouch(lobby, x, y)) return true;
  if (c.hero.open) return HeroPopTouchIn(lobby, x, y);
  RosterListDown(c.list, x, y);  // the list's buttons and scroll see the finger too
  if (PartyPictureTouch(lobby, x, y)) return true;
  return false;
}

bool CommandRelease(CLobby& lobby, int x, int y) {
  CommandState& c = lobby.command;
  if (c.hero.open || ItemPopsOpen(lobby)) {
    // Forgets a press that began before the popup opened, so that it cannot count as a tap on the
    // list later.
    c.list.down = false;
    return false;
  }
  const int row = RosterListRelease(lobby, c.list, x, y);
  if (row < 0) return false;
  // Tapping the selected row again clears the selection.
  if (row == c.list.selectedRow) {
    c.list.selectedRow = -1;
    c.list.selectedGeneral = -1;
  } else {
    c.list.selectedRow = row;
    // The row is a position on screen, and order turns it into the general's inventory index,
    // which is what the party stores.
    c.list.selectedGeneral = c.list.order[row];
    LOG_DEBUG("COMMAND", "row %d selected: general %d", row, c.list.selectedGeneral);
    // The other way round from PartyPictureTouch: the place was chosen first and this row
    // completes the pair.
    if (c.selectedSlot >= 0) {
      ChangeUnit(lobby);
      RemoveButton(lobby, false);
    }
  }
  return false;  // the table still sees the release (the scroll's fling, the row buttons)
}

// Only asks the question. The purchase happens in CommandPopup when the answer comes back with
// kRaiseLimit. Above 99 no further raise is offered.
void AskRaiseLimit(CLobby& lobby) {
  if (!g_Inventory) return;
  if (g_Inventory->m_GetUnitMax > 99) {
    lobby.Notice("<R>  <R>                  더이상 장수 수를 늘릴수 없습니다.");
    return;
  }
  char text[200];
  std::snprintf(text, sizeof text,
                "<R>  <R>              금화 %d개를 사용하여<R>              최대 장수 수(+10)를 늘리시겠습니까?",
                g_Inventory->GetCapacityPrice());
  if (!g_PopupCtrl) g_PopupCtrl = new CPopupCtrl();
  g_PopupCtrl->Create(text, 255, 255, 255, 20, 1, command_code::kRaiseLimit, -1);
}

// Item windows and the general's popup see the click first. After that, ids are matched by range,
// and the offset within the range gives the row or deck.
bool CommandButton(CLobby& lobby, int id) {
  CommandState& c = lobby.command;
  if (ItemsButton(lobby, id)) return true;
  if (HeroPopButton(lobby, id)) return true;
  if (id >= command_ctrl::kSortFirst && id < command_ctrl::kSortFirst + kSortKeyCount) {
    PressSortButton(lobby, c.list, id);
    return true;
  }
  if (id >= command_ctrl::kRowFirst && id < command_ctrl::kRowFirst + kGetUnitMax) {
    CreateHeroPop(lobby, id - command_ctrl::kRowFirst);
    return true;
  }
  if (id >= command_ctrl::kDeckFirst && id < command_ctrl::kDeckFirst + kArrangeChosen) {
    const int deck = id - command_ctrl::kDeckFirst;
    const int choice = g_Inventory->m_ArrangeChoice[deck];
    if (choice < 0 || choice >= g_Inventory->m_ArrangeCnt) return true;
    g_SelectFormationIdx = deck;
    // Stored formations count from 1 while g_PositionType counts from 0, so a stored 3 selects
    // type 2.
    g_PositionType = Clamp(g_Inventory->m_Arrange[choice] - 1, 0, kFormationCount - 1);
    // The new formation moves the places, so the remove button is rebuilt at the selected place's
    // new position.
    RemoveButton(lobby, c.selectedSlot >= 0);
    return true;
  }
  switch (id) {
    case command_ctrl::kRaiseLimit: AskRaiseLimit(lobby); return true;
    case command_ctrl::kRemove:
      if (c.selectedSlot >= 0 && g_Inventory) {
        // -1 marks the place as empty, and the party is saved at once.
        g_Inventory->SetParty(c.selectedSlot, -1);
        LoadPartyStand(c.selectedSlot);
        SaveParty();
      }
      c.selectedSlot = -1;
      RemoveButton(lobby, false);
      return true;
    default: return false;
  }
}

bool CommandPopup(CLobby& lobby, int code, int value) {
  if (ItemsPopup(lobby, code, value)) return true;
  if (HeroPopPopup(lobby, code, value)) return true;
  if (code != command_code::kRaiseLimit) return false;
  // The question is closed before the purchase, so that a shortage message is not opened while it
  // is still up.
  if (g_PopupCtrl) g_PopupCtrl->Destroy();
  if (!g_Inventory->BuyCapacity()) {
    lobby.Shortage(lobby_code::kNoGold);
    return true;
  }
  LOG_INFO("COMMAND", "roster limit raised to %d", g_Inventory->m_GetUnitMax);
  return true;
}
// The back key closes the innermost window first.
bool CommandBack(CLobby& lobby) {
  // While an enhancement result is showing, the back key is taken but closes nothing.
  if (lobby.items.result != 0) return true;
  if (CloseInnermostItemPop(lobby)) return true;
  if (lobby.command.hero.open) {
    DestroyHeroPop(lobby);
    return true;
  }
  return false;
}
}  // namespace

// An empty place returns early and leaves the old sprite loaded. DrawCurArrange looks for a
// general before drawing, so that picture is not shown.
void LoadPartyStand(int place) {
  if (!g_Inventory || place < 0 || place >= kPartySize) return;
  const _GETUNIT* u = g_Inventory->GetUnit(g_Inventory->m_Party[place]);
  if (!u) return;
  int picture = u->unitNum;
  // Units numbered 600 and up take their picture from graphicsId in the unit table. Without
  // g_UnitCtrl the unit's own number is used.
  if (picture >= 600 && g_UnitCtrl) {
    const _UNITINFO* info = g_UnitCtrl->GetUnitInfo(g_UnitCtrl->FindUnitInfoSlot(picture));
    if (!info) return;
    picture = info->graphicsId;
  }
  char name[64];
  std::snprintf(name, sizeof name, "unit/%d/%d_stand", picture, picture);
  Pictures().LoadSprite(lobby_slot::kPartyStand + place, name);
}

// Acts only when both a place and a general are selected, in whichever order they were picked. The
// selection is cleared even if nothing was placed, because a row number is tied to the list's
// order and should not outlive the sort.
void ChangeUnit(CLobby& lobby) {
  CommandState& c = lobby.command;
  const int slot = c.selectedSlot, general = c.list.selectedGeneral;
  if (slot >= 0 && general >= 0 && g_Inventory && g_Inventory->GetUnit(general)) {
    const int other = PlaceInParty(g_Inventory->m_Party, slot, general);
    LOG_INFO("COMMAND", "party place %d: general %d", slot, general);
    LoadPartyStand(slot);
    // A result of 0 or more is a second place affected by the move, so its picture has to be
    // loaded again as well.
    if (other >= 0) LoadPartyStand(other);
    SaveParty();
    AdvanceLobbyTutorial();
  }
  c.selectedSlot = -1;
  c.list.selectedRow = -1;
  c.list.selectedGeneral = -1;
  // Party members lead the list.
  Sort(lobby, c.list);
}

// Adds up the members and skips empty places. With def 100, atk 90, hp 90, cri 5, tp 20 and level
// 10, a member adds 100 + 45 + 30 + 50 + 20 + 100 = 345. The array must hold kPartySize entries.
int PartyCombatPower(const int* party) {
  if (!party || !g_UnitCtrl || !g_Inventory) return 0;
  int power = 0;
  for (int p = 0; p < kPartySize; ++p) {
    const _GETUNIT* u = g_Inventory->GetUnit(party[p]);
    if (!u) continue;
    _UNITABILITY a{};
    g_UnitCtrl->GetTotalAbility(party[p], &a);
    power += a.def + a.atk / 2 + a.hp / 3 + a.cri * 10 + a.tp + u->level * 10;
  }
  return power;
}

void DrawCurArrange(CLobby& lobby) {
  if (!g_Grp || !g_Inventory) return;
  g_Grp->FillRect(80, 130, 300, 300, 40, 28, 16, 200);
  g_Grp->DrawRect(80, 130, 300, 300, 214, 172, 90, 2);
  for (int s = 0; s < kPartySize; ++s) {
    int x = 0, y = 0;
    PlacePos(s, &x, &y);
    const bool chosen = s == lobby.command.selectedSlot;
    g_Grp->FillRect(x - 38, y - 18, 116, 16, chosen ? 230 : 90, chosen ? 190 : 70, chosen ? 60 : 40, 200);
    if (g_Inventory->GetUnit(g_Inventory->m_Party[s]))
      g_Grp->SpriteBlt3(lobby_slot::kPartyStand + s, 0, x + 20, y - 10, 0.8f, 0.8f);
  }
  if (!g_Font) return;
  g_Font->SetSize(14);
  char text[8];
  // The numbers are drawn in a second pass so that no figure covers them. Places count from 0 in
  // the code and from 1 on screen.
  for (int s = 0; s < kPartySize; ++s) {
    int x = 0, y = 0;
    PlacePos(s, &x, &y);
    std::snprintf(text, sizeof text, "%d", s + 1);
    g_Font->DrawText(text, x - 30, y - 4, 0, 255, 255, 255, 255);
  }
}

// The null before CommandRelease is the move entry: this screen handles releases but not finger
// moves, and the order has to match LobbyScreen.
const LobbyScreen kCommandCenterScreen = {106,           "commandcenter",       "지휘소",     "bg_title_co",
                                          0,             InitCommandCenter,     FreeCommandCenter, ProcessCommandCenter,
                                          DrawCommandCenter, CommandTouch,       CommandButton, CommandPopup,
                                          nullptr,       CommandRelease,      CommandBack};
