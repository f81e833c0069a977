// The formation screen: the list of the sixteen formations, buying, choosing and upgrading, and the
// party on the active formation with the chance of each place being hit.
#include "lobby/formation/FormationScreen.h"

#include <cstdio>

#include "battle/BattleGlobals.h"
#include "battle/Formation.h"
#include "gfx/Font.h"
#include "gfx/Graphics.h"
#include "gfx/PopupCtrl.h"
#include "gfx/UICtrl.h"
#include "lobby/Lobby.h"
#include "lobby/LobbyIds.h"
#include "lobby/LobbyScreen.h"
#include "lobby/formation/Deck.h"
#include "platform/Log.h"
#include "save/Encryption.h"
#include "save/FileManager.h"
#include "save/Inventory.h"
#include "save/Profile.h"

namespace {
// With sixteen formations the rows take ids 249..264 and the upgrade buttons 266..281, leaving 283
// free for the scroll control.
constexpr int kRowFirst = 249, kUpgradeFirst = 266, kScroll = 283;
// Buying uses a code for each formation, 13..28, which must stay clear of the single upgrade code
// 50.
constexpr int kBuyCodeFirst = 13, kUpgradeCode = 50;
constexpr int kListX = 390, kListY = 70, kListW = 408, kListH = 394, kRowStep = 68;
constexpr int kRowFrame[3] = {0, 21, 20};  // by row state: not owned, in the deck, owned
constexpr int kPriceFont = 5;

// Levels count from 0. The stored value is held within 0..kFormationLevelMax because it goes on to
// index the upgrade prices.
int Level(int k) {
  const int level = g_ForamtionLv[k];
  return level < 0 ? 0 : level > kFormationLevelMax ? kFormationLevelMax : level;
}

// k is an index from 0, while DeckFormation gives numbers from 1 with 0 for an empty slot; hence k
// + 1, which an empty slot can never match.
bool InDeck(int k) {
  for (int i = 0; i < kDeckSlots; ++i)
    if (DeckFormation(i) == k + 1) return true;
  return false;
}

// Works out each row's state afresh from ownership and the deck, and stores it in rowState, which
// DrawRow and RowClicked rely on. It must therefore run after every purchase, choice or upgrade,
// or the list shows and acts on old states.
void SetFormationListState(CLobby& lobby) {
  CUICtrl* ui = lobby.Ctrl();
  for (int k = 0; k < kFormationCount; ++k) {
    const int state = OwnedFormationIndex(k) < 0 ? 0 : InDeck(k) ? 1 : 2;
    lobby.formation.rowState[k] = state;
    ui->SetImage(kRowFirst + k, kFormationSheet, kRowFrame[state]);
    ui->SetEnable(kRowFirst + k, g_UserLv >= g_FormationBuyLv[k] ? 1 : 0);
    // An upgrade needs an owned formation below the top level. The first formation (k = 0) has no
    // upgrades.
    ui->SetEnable(kUpgradeFirst + k, state != 0 && k != 0 && Level(k) < kFormationLevelMax ? 1 : 0);
  }
}

// How far the list is scrolled, 0 at the top (the sling keeps the negated offset).
int ListScroll(CUICtrl* ui) { return static_cast<int>(-ui->GetSlingPos(kScroll, 1)); }

// Buying and upgrading pass true because they spend money as well; choosing a formation for the
// deck passes false and saves the arrangement alone.
void Save(bool data) {
  if (!g_FileManager) return;
  g_FileManager->SaveArrange();
  if (data) g_FileManager->SaveData();
}

void Ask(const char* text, int code, int value) {
  if (!g_PopupCtrl) g_PopupCtrl = new CPopupCtrl();
  g_PopupCtrl->Create(text, 255, 255, 255, 16, 1, code, value);
}

void EnterFormation(CLobby& lobby) {
  CUICtrl* ui = lobby.Ctrl();
  CreateDeckButtons(ui);
  ui->Create(UI_SLING, kScroll, kListX, kListY, 251, kListH);
  ui->SetSlingDir(kScroll, 1);
  ui->SetSlingMin(kScroll, 1, 0);
  // Sixteen rows of 68 are 1088 pixels high; less the 394 visible, 694 remain, so a range of 696
  // is enough to bring the last row fully into view.
  ui->SetSlingMax(kScroll, 1, 696);
  for (int k = 0; k < kFormationCount; ++k) {
    const float y = static_cast<float>(242 + kRowStep * k);
    ui->Create(UI_BUTTON, kRowFirst + k, 400, y, 0, 0);
    // A row's two buttons share one position and are told apart by their click areas: x 720 to 791
    // buys or chooses, x 648 to 719 upgrades.
    ui->SetClickArea(kRowFirst + k, 720, kListY, 72, kListH);
    ui->Create(UI_BUTTON, kUpgradeFirst + k, 400, y, 0, 0);
    ui->SetImage(kUpgradeFirst + k, kFormationSheet, 26);
    ui->SetClickArea(kUpgradeFirst + k, 648, kListY, 72, kListH);
  }
  SetFormationListState(lobby);
}

void LeaveFormation(CLobby& lobby) {
  CUICtrl* ui = lobby.Ctrl();
  DestroyDeckButtons(ui);
  ui->Destroy(kScroll);
  for (int k = 0; k < kFormationCount; ++k) {
    ui->Destroy(kRowFirst + k);
    ui->Destroy(kUpgradeFirst + k);
  }
  if (g_FileManager) g_FileManager->SaveArrange();
}

// Moves the buttons after the scroll. The start of 242 and the row step must match EnterFormation;
// with a scroll of 68, row 1 stands where row 0 began.
void ProcessFormation(CLobby& lobby) {
  CUICtrl* ui = lobby.Ctrl();
  const int scroll = ListScroll(ui);
  for (int k = 0; k < kFormationCount; ++k) {
    const float y = static_cast<float>(242 + kRowStep * k - scroll);
    ui->SetPos(kRowFirst + k, 400, y);
    ui->SetPos(kUpgradeFirst + k, 400, y);
  }
}

// top is the row's upper edge with the scroll already taken off. The texts and pictures are placed
// from it, while the two buttons keep the positions ProcessFormation gave them.
void DrawRow(CLobby& lobby, int k, int top) {
  CUICtrl* ui = lobby.Ctrl();
  const int state = lobby.formation.rowState[k];
  ui->Draw(kRowFirst + k);
  // Frame 0 of the sheet is the background of a row not owned, so the formation pictures start at
  // 1.
  g_Grp->SpriteBlt(kFormationSheet, k + 1, 444, top + 33);
  if (k != 0) ui->Draw(kUpgradeFirst + k);
  const bool max = Level(k) >= kFormationLevelMax;
  if (state == 0) g_Grp->DrawImageNumber(kPriceFont, g_FomationAttr[k].price, 754, top + 44, 1);
  if (!g_Font) return;
  char text[96], second[96];
  g_Grp->FillRectAlpha(436, top + 46, 48, 18, 0, 0, 0, 190);
  g_Font->SetSize(14);
  // Level 0 is shown as Lv.01. The text must be drawn before FormationEffectLines is called, which
  // reuses the same buffer.
  std::snprintf(text, sizeof text, "Lv.%02d", Level(k) + 1);
  g_Font->DrawText(text, 460, top + 61, 1, 255, 240, 160, 255);
  g_Font->SetSize(12);
  g_Font->DrawText(g_StrFormType[k], 564, top + 18, 1, 50, 35, 20, 255);
  FormationEffectLines(k, Level(k), text, sizeof text, second, sizeof second);
  // Applies only to formations not yet owned; an owned one is never marked as locked, whatever the
  // account level.
  const bool locked = state == 0 && g_UserLv < g_FormationBuyLv[k];
  g_Font->DrawText(text, 564, top + 36, 1, 20, 100, 40, 255);
  // The notice about the required account level covers this line's place, so a locked row leaves
  // it out.
  if (second[0] && !locked) g_Font->DrawText(second, 564, top + 54, 1, 20, 100, 40, 255);
  if (k == 0) {
    g_Font->DrawText("0", 684, top + 58, 1, 255, 230, 150, 255);
  } else if (max) {
    g_Font->DrawText("MAX", 684, top + 58, 1, 255, 214, 90, 255);
  } else {
    // The price is looked up by the current level. The branch for the top level above keeps this
    // lookup below kFormationLevelMax.
    std::snprintf(text, sizeof text, "%d", g_FormationUpGold[Level(k)]);
    g_Font->DrawText(text, 684, top + 58, 1, 255, 230, 150, 255);
  }
  if (state == 0) g_Font->DrawText("금화", 756, top + 22, 1, 255, 214, 90, 255);
  if (locked) {
    g_Grp->FillRectAlpha(490, top + 42, 150, 20, 110, 70, 30, 235);
    std::snprintf(text, sizeof text, "계정레벨:%d 이상 구매가능", g_FormationBuyLv[k]);
    g_Font->DrawText(text, 558, top + 56, 1, 255, 255, 255, 255);
  }
}

void DrawFormation(CLobby& lobby) {
  if (!g_Grp) return;
  CUICtrl* ui = lobby.Ctrl();
  lobby.DrawBaseBackGround(kFormationSheet, 25);
  // The upward shift of 20 is repeated in the hit chance labels below; change both together. A
  // place at y 200 has its general at 180 and its label at 195.
  DrawCurArrange(0, -20, 1.0f);
  const int formation = ActiveFormationType();
  if (g_Font) {
    g_Font->SetSize(14);
    char text[32];
    for (int i = 0; i < kFormationPlaces; ++i) {
      float x = 0, y = 0;
      GetFormationPos(formation, i, false, &x, &y);
      std::snprintf(text, sizeof text, "피격확률 %d%%", g_FomationAttr[formation].weight[i]);
      g_Font->DrawText(text, static_cast<int>(x) + 1, static_cast<int>(y) - 20 + 16, 1, 0, 0, 0, 255);
      g_Font->DrawText(text, static_cast<int>(x), static_cast<int>(y) - 20 + 15, 1, 255, 255, 255, 255);
    }
    g_Font->SetSize(18);
    g_Font->DrawText(g_StrFormType[formation], 196, 122, 1, 255, 230, 150, 255);
  }
  DrawDeckButtons(ui);
  g_Grp->FillRect(kListX, kListY, kListW, kListH, 0, 0, 0, 255);
  const int scroll = ListScroll(ui);
  // Rows scrolled partly out are cut at the list's edges. The clip must end before DrawTop, or the
  // top bar would be cut to the list as well.
  g_Grp->SetClip(kListX, kListY, kListW, kListH);
  for (int k = 0; k < kFormationCount; ++k) {
    const int top = kListY + kRowStep * k - scroll;
    // Skips rows wholly outside the list: those with top below 2 or above 464. A row only partly
    // inside is still drawn and left to the clip.
    if (top + kRowStep < kListY || top > kListY + kListH) continue;
    DrawRow(lobby, k, top);
  }
  g_Grp->EndClip();
  lobby.DrawTop(115);
}

// What a click does depends on the stored state: in the deck, nothing; owned, it goes into the
// active deck slot; not owned, the purchase is offered if the account level and the money allow
// it.
void RowClicked(CLobby& lobby, int k) {
  const int state = lobby.formation.rowState[k];
  if (state == 1) return;
  if (state == 2) {
    const int owned = OwnedFormationIndex(k);
    if (!g_Inventory || owned < 0) return;
    // Replaces whatever the active slot held. The position type, deck buttons and row states all
    // derive from the slots, so they are refreshed after this and not before.
    g_Inventory->SetArrangeChoice(g_SelectFormationIdx, owned);
    g_PositionType = ActiveFormationType();
    CreateDeckButtons(lobby.Ctrl());
    SetFormationListState(lobby);
    Save(false);
    LOG_DEBUG("LOBBY", "formation %d chosen for deck slot %d", k, g_SelectFormationIdx);
    return;
  }
  if (g_UserLv < g_FormationBuyLv[k]) return;
  // Formations are paid from g_Jewel and upgrades from g_Gold, each with its own shortage code.
  // Both amounts are read through g_Enc; without it the player counts as unable to pay.
  if (!g_Enc || g_Enc->GetValue(&g_Jewel) < g_FomationAttr[k].price) {
    lobby.Shortage(lobby_code::kNoGold);
    return;
  }
  // The code itself names the formation, so k = 4 asks with code 17 and FormationPopup subtracts
  // 13 again. An upgrade does it differently: one fixed code, with k passed as the value.
  Ask("<R>  <R>                  진형을 구매하시겠습니까?", kBuyCodeFirst + k, -1);
}

void UpgradeClicked(CLobby& lobby, int k) {
  if (k == 0 || OwnedFormationIndex(k) < 0 || Level(k) >= kFormationLevelMax) return;
  if (!g_Enc || g_Enc->GetValue(&g_Gold) < g_FormationUpGold[Level(k)]) {
    lobby.Shortage(lobby_code::kNoBrass);
    return;
  }
  Ask("<R>  <R>                 진형을 업그레이드 하시겠습니까?", kUpgradeCode, k);
}

// Ids are tried as rows, then upgrade buttons, then deck buttons; false means the id belongs to
// none of them.
bool FormationButton(CLobby& lobby, int id) {
  if (id >= kRowFirst && id < kRowFirst + kFormationCount) {
    RowClicked(lobby, id - kRowFirst);
    return true;
  }
  if (id >= kUpgradeFirst && id < kUpgradeFirst + kFormationCount) {
    UpgradeClicked(lobby, id - kUpgradeFirst);
    return true;
  }
  if (DeckButtonClicked(id)) {
    SetFormationListState(lobby);
    return true;
  }
  return false;
}

// Carries out what RowClicked and UpgradeClicked only asked about. The popup is closed first, so
// it goes away even when the purchase is then refused.
bool FormationPopup(CLobby& lobby, int code, int value) {
  if (code >= kBuyCodeFirst && code < kBuyCodeFirst + kFormationCount) {
    if (g_PopupCtrl) g_PopupCtrl->Destroy();
    const int k = code - kBuyCodeFirst;
    const int price = g_FomationAttr[k].price;
    // Ownership and money are tested again because the answer comes later than the click, and the
    // earlier result may no longer hold.
    if (!g_Enc || !g_Inventory || OwnedFormationIndex(k) >= 0 || g_Enc->GetValue(&g_Jewel) < price) return true;
    // A full list must be found before the price is taken, or the player would pay for a formation
    // that has no room.
    if (g_Inventory->m_ArrangeCnt >= kArrangeMax) return true;
    g_Enc->_ADD(&g_Jewel, -price);
    const int place = g_Inventory->InsertArrange(k + 1);
    LOG_INFO("LOBBY", "formation %d bought for %d gold coins (deck slot %d)", k, price,
             g_Inventory->m_ArrangeCnt <= kDeckSlots ? place : -1);
    // The new formation may have landed in a deck slot, so the active position, the deck buttons
    // and the row states are all worked out again before saving.
    g_PositionType = ActiveFormationType();
    CreateDeckButtons(lobby.Ctrl());
    SetFormationListState(lobby);
    Save(true);
    return true;
  }
  if (code == kUpgradeCode) {
    if (g_PopupCtrl) g_PopupCtrl->Destroy();
    // Refuses the first formation, which has no upgrades, and any value outside the table before
    // it is used as an index.
    if (value < 1 || value >= kFormationCount || OwnedFormationIndex(value) < 0) return true;
    // Read once, so that the price and the new level come from the same number: level 2 pays entry
    // 2 of the price table, becomes 3 and is shown as Lv.04.
    const int level = Level(value);
    if (level >= kFormationLevelMax || !g_Enc || g_Enc->GetValue(&g_Gold) < g_FormationUpGold[level]) return true;
    g_Enc->_ADD(&g_Gold, -g_FormationUpGold[level]);
    g_ForamtionLv[value] = level + 1;
    LOG_INFO("LOBBY", "formation %d upgraded to level %d", value, level + 1);
    SetFormationListState(lobby);
    Save(true);
    return true;
  }
  return false;
}
}  // namespace

const LobbyScreen kFormationScreen = {115,           "formation",     "진형",           nullptr,
                                      0,             EnterFormation,  LeaveFormation,   ProcessFormation,
                                      DrawFormation, nullptr,         FormationButton,  FormationPopup};
