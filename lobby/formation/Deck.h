#pragma once
// The formation deck: three slots that each name an owned formation, one of them active. The
// active slot decides where the party stands in every screen that shows it and in battle. Shared
// by the formation screen and the battle popup (deck buttons 124..126).
class CUICtrl;

constexpr int kDeckButtonFirst = 124;
constexpr int kDeckSlots = 3;
constexpr int kFormationSheet = 45;  // "formation/formation": rows, pictures 1..16, panel, upgrade

// The formation number 1..16 in deck slot i, or 0 when the slot is empty or names nothing owned.
int DeckFormation(int slot);
// Formation index 0..15 of the active deck slot (0 when it names nothing).
int ActiveFormationType();
// (Re)creates the deck buttons for the filled slots, pictured with their formations.
void CreateDeckButtons(CUICtrl* ui);
void DestroyDeckButtons(CUICtrl* ui);
void DrawDeckButtons(CUICtrl* ui);
// A click on a deck button makes its slot the active one (saved); false for other ids.
bool DeckButtonClicked(int id);
// The party on the active formation's places, with the places shifted by (dx, dy) and scaled.
void DrawCurArrange(int dx, int dy, float scale);
