/*
 * Turns deck slots into formations and keeps the buttons, the active slot and the drawn party in
 * line with them. A slot holds an index into the owned list, which in turn holds formation
 * numbers; DeckFormation follows both steps. DeckButtonClicked moves the active slot, and
 * ActiveFormationType turns it into the index that places the party. Call CreateDeckButtons again
 * whenever a slot's content changes, since the pictures are set only there.
 */
#include "lobby/formation/Deck.h"

#include "battle/BattleGlobals.h"
#include "battle/Formation.h"
#include "gfx/Graphics.h"
#include "gfx/UICtrl.h"
#include "lobby/LobbyIds.h"
#include "platform/Log.h"
#include "save/FileManager.h"
#include "save/Inventory.h"
#include "save/Profile.h"

namespace {
constexpr int kDeckX = 146, kDeckStep = 92, kDeckY = 430;
}  // namespace

int DeckFormation(int slot) {
  if (!g_Inventory || slot < 0 || slot >= kDeckSlots) return 0;
  // Two lookups: if the slot holds 2 and m_Arrange[2] is 7, the result is formation 7. An index
  // outside the owned list counts as empty.
  const int owned = g_Inventory->m_ArrangeChoice[slot];
  if (owned < 0 || owned >= g_Inventory->m_ArrangeCnt) return 0;
  const int number = g_Inventory->m_Arrange[owned];
  return number >= 1 && number <= kFormationCount ? number : 0;
}

int ActiveFormationType() {
  const int number = DeckFormation(g_SelectFormationIdx);
  // Numbers start at 1 and indices at 0. An empty slot also gives 0, so the result alone cannot
  // tell it from formation 1.
  return number > 0 ? number - 1 : 0;
}

void CreateDeckButtons(CUICtrl* ui) {
  if (!ui) return;
  for (int i = 0; i < kDeckSlots; ++i) {
    const int id = kDeckButtonFirst + i;
    // Destroyed even when the slot turns out to be empty, so no button of an earlier formation
    // stays behind.
    ui->Destroy(id);
    const int number = DeckFormation(i);
    if (number == 0) continue;
    ui->Create(UI_BUTTON, id, static_cast<float>(kDeckX + kDeckStep * i), static_cast<float>(kDeckY), 0, 0);
    ui->SetImage(id, kFormationSheet, number);
  }
}

void DestroyDeckButtons(CUICtrl* ui) {
  if (!ui) return;
  for (int i = 0; i < kDeckSlots; ++i) ui->Destroy(kDeckButtonFirst + i);
}

void DrawDeckButtons(CUICtrl* ui) {
  if (!ui || !g_Grp) return;
  for (int i = 0; i < kDeckSlots; ++i) {
    if (DeckFormation(i) == 0) continue;
    ui->Draw(kDeckButtonFirst + i);
    if (i == g_SelectFormationIdx) {
      // The active slot wears a gold frame.
      g_Grp->DrawRect(kDeckX + kDeckStep * i - 46, kDeckY - 32, 92, 64, 255, 214, 90, 3);
    }
  }
}

bool DeckButtonClicked(int id) {
  const int slot = id - kDeckButtonFirst;
  if (slot < 0 || slot >= kDeckSlots) return false;
  // The id belongs to the deck, so the click counts as handled, but an empty slot cannot become
  // active.
  if (DeckFormation(slot) == 0) return true;
  g_SelectFormationIdx = slot;
  // Derived from g_SelectFormationIdx, so it has to follow that assignment, and both must be set
  // before the saves.
  g_PositionType = ActiveFormationType();
  LOG_DEBUG("LOBBY", "deck slot %d active: formation %d", slot, g_PositionType);
  if (g_FileManager) {
    g_FileManager->SaveArrange();
    g_FileManager->SaveData();
  }
  return true;
}

void DrawCurArrange(int dx, int dy, float scale) {
  if (!g_Grp || !g_Inventory) return;
  const int formation = ActiveFormationType();
  for (int i = 0; i < kFormationPlaces; ++i) {
    float x = 0, y = 0;
    GetFormationPos(formation, i, false, &x, &y);
    const int sx = dx + static_cast<int>(x * scale), sy = dy + static_cast<int>(y * scale);
    // The shadow is drawn for empty places too, so the formation's shape stays visible without a
    // full party.
    g_Grp->FillRectAlpha(sx - 30, sy - 8, 60, 16, 0, 0, 0, 110);
    if (g_Inventory->GetUnit(g_Inventory->m_Party[i]))
      g_Grp->SpriteBlt3(lobby_slot::kPartyStand + i, 0, sx, sy, scale, scale);
  }
}
