#pragma once
// The command center (mode 106): the roster list with its sort keys, the party on the formation
// picture, selling generals and raising the roster limit, and the hero popup (HeroPop.cpp). The
// roster list itself (RosterList.cpp) is shared with the training ground's pick list.
#include "save/Inventory.h"

struct LobbyScreen;
class CLobby;

namespace command_ctrl {
constexpr int kSortFirst = 119;  // 119..122: by acquisition, grade, level, attribute
constexpr int kRaiseLimit = 123;
constexpr int kDeckFirst = 124;  // 124..126
constexpr int kRowFirst = 127;   // one info button per row
constexpr int kScroll = 248;
constexpr int kRemove = 690;
constexpr int kHeroInventory = 284;
constexpr int kHeroBonus = 285;
constexpr int kHeroSell = 286;
}  // namespace command_ctrl

namespace command_code {
constexpr int kSellGeneral = 53;
constexpr int kRaiseLimit = 60;
}  // namespace command_code

constexpr int kRosterRowHeight = 68;

// The scrolling list of owned generals, placed with its left edge at `left`.
struct RosterList {
  bool open = false;
  int left = 390;
  int order[kGetUnitMax] = {};
  int count = 0;
  int selectedRow = -1;
  int selectedGeneral = -1;
  int downY = 0;        // where the finger went down in the list
  bool down = false;    // the finger went down in the list and has not been lifted
  int lastScroll = 1;   // the scroll offset the row buttons were placed for (1: none yet)
};

struct HeroPopState {
  bool open = false;
  int row = -1;
  int general = -1;
  bool bonusPage = false;
  int skill = -1;  // the selected skill icon, -1 none
};

struct CommandState {
  // Kept while the lobby lives.
  int sortKey = command_ctrl::kSortFirst;
  int sortDir[4] = {1, 1, 1, 1};
  // Reset on every entry.
  RosterList list;
  int selectedSlot = -1;
  HeroPopState hero;
};

extern const LobbyScreen kCommandCenterScreen;

// ---- the roster list (RosterList.cpp)
void CreateRosterList(CLobby& lobby, RosterList& list, int left);
void FreeRosterList(CLobby& lobby, RosterList& list);
// Re-sorts with the lobby's current key and re-finds the selected general's row.
void Sort(CLobby& lobby, RosterList& list);
// A sort button: that key becomes current with its direction toggled, then the list is sorted.
void PressSortButton(CLobby& lobby, RosterList& list, int id);
// Keeps the row buttons with the scroll and within the list's area (each frame).
void ProcessRosterList(CLobby& lobby, RosterList& list);
void DrawRosterList(CLobby& lobby, const RosterList& list, const int* party);
// Finger down and release in the list: the release of a tap gives its row, a drag of 10 pixels or
// more (or a release outside the rows) gives -1.
bool RosterListDown(RosterList& list, int x, int y);
int RosterListRelease(CLobby& lobby, RosterList& list, int x, int y);
float RosterScroll(CLobby& lobby);

// ---- the party picture
// Places the selected row's general in the selected party place (or swaps two places).
void ChangeUnit(CLobby& lobby);
void DrawCurArrange(CLobby& lobby);
// Combat power of the party: defence + attack / 2 + life / 3 + critical x 10 + turn speed + level x 10.
int PartyCombatPower(const int* party);
// Reloads the standing picture of a party place.
void LoadPartyStand(int place);

// ---- the hero popup (HeroPop.cpp)
void CreateHeroPop(CLobby& lobby, int row);
void DestroyHeroPop(CLobby& lobby);
void DrawHeroPop(CLobby& lobby);
void DrawHeroInfoWindow(CLobby& lobby, int general, int x, int y);
bool HeroPopTouchIn(CLobby& lobby, int x, int y);
bool HeroPopButton(CLobby& lobby, int id);
bool HeroPopPopup(CLobby& lobby, int code, int value);

// ---- the lobby tutorial's gates (TutorialGates.cpp). The tutorial's script engine installs its
// state and its step here; without one every choice is open.
void SetLobbyScriptHooks(int (*state)(), void (*advance)());
// Party place s may be chosen: script state 7 allows only place 3, state 8 only place 4.
bool LobbyTutorialAllowsSlot(int slot);
// A pick-list row may be picked: script state 3 allows only row 0, state 4 only row 3.
bool LobbyTutorialAllowsRow(int row);
void AdvanceLobbyTutorial();
