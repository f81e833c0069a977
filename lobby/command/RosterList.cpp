// The scrolling roster list: four sort buttons, a kinetic scroll, one row per owned general with
// an info button, and the tap that tells a selection from a drag.
#include <cstdio>
#include <cstdlib>

#include "battle/UnitCtrl.h"
#include "gfx/Font.h"
#include "gfx/Graphics.h"
#include "gfx/UICtrl.h"
#include "lobby/Lobby.h"
#include "lobby/LobbyIds.h"
#include "lobby/command/CommandCenter.h"
#include "save/RosterRules.h"

namespace {
// Keeps the list of owned generals on screen: its order, scroll, row buttons, selection and
// drawing. CreateRosterList makes the controls, Sort fills the order and count, and
// ProcessRosterList then moves the row buttons with the scroll each frame. A tap is split between
// RosterListDown, which remembers the start, and RosterListRelease, which turns the end point into
// a row. The list belongs to the caller, but the sort key and directions are held in
// lobby.command, so lists in different modes share them.
constexpr int kTop = 160;
constexpr int kListHeight = 300;
constexpr int kListWidth = 323;
constexpr int kDragPixels = 10;
constexpr int kFaceSlot = 220;

// The distance the list can travel, never negative. Four rows give 272 - 306, hence 0 and no
// scrolling; five give 340 - 306 = 34.
int MaxScroll(int count) {
  const int m = count * kRosterRowHeight - 306;
  return m > 0 ? m : 0;
}

void SetSortPictures(CLobby& lobby) {
  CUICtrl* ui = lobby.Ctrl();
  for (int id = command_ctrl::kSortFirst; id < command_ctrl::kSortFirst + kSortKeyCount; ++id) {
    const int chosen = id == lobby.command.sortKey ? 4 : 0;
    // Pictures 2..5 are the plain buttons and 6..9 the chosen ones: id 120 uses picture 3, or 7
    // when it is the current key.
    ui->SetImage(id, lobby_slot::kGenerals, id - 117 + chosen);
  }
}
}  // namespace

// The offset is added to a row's y position, so it goes negative as the list moves up to show
// later rows.
float RosterScroll(CLobby& lobby) { return lobby.Ctrl()->GetSlingPos(command_ctrl::kScroll, 1); }

// Starts with nothing selected but keeps the lobby's sort key. The controls must exist before
// Sort, which sets the scroll's limit, and Sort must run before ProcessRosterList, which needs the
// count.
void CreateRosterList(CLobby& lobby, RosterList& list, int left) {
  CUICtrl* ui = lobby.Ctrl();
  list.open = true;
  list.left = left;
  list.selectedRow = -1;
  list.selectedGeneral = -1;
  list.down = false;
  list.lastScroll = 1;
  for (int i = 0; i < kSortKeyCount; ++i) {
    const int id = command_ctrl::kSortFirst + i;
    ui->Create(UI_BUTTON, id, static_cast<float>(left + 42 + 80 * i), 137, 0, 0);
  }
  SetSortPictures(lobby);
  const int count = g_Inventory ? g_Inventory->m_GetUnitCnt : 0;
  // The row buttons come before the scroll in the table, which hands a finger to the first control under it.
  for (int row = 0; row < count && row < kGetUnitMax; ++row) {
    const int id = command_ctrl::kRowFirst + row;
    ui->Create(UI_BUTTON, id, static_cast<float>(left + 290), static_cast<float>(kTop + 34 + kRosterRowHeight * row), 0, 0);
    ui->SetImage(id, lobby_slot::kGenerals, 0);
  }
  ui->Create(UI_SLING, command_ctrl::kScroll, static_cast<float>(left), kTop, kListWidth, kListHeight);
  ui->SetSlingDir(command_ctrl::kScroll, 1);
  ui->SetSlingMin(command_ctrl::kScroll, 1, 0);
  ui->SetSlingMax(command_ctrl::kScroll, 1, static_cast<float>(MaxScroll(count)));
  ui->SetSlingAccelSpeed(command_ctrl::kScroll, 20);
  Sort(lobby, list);
  ProcessRosterList(lobby, list);
}

// Goes through every possible row id rather than the current count, so no row button outlives the
// list. A list that is not open is left alone.
void FreeRosterList(CLobby& lobby, RosterList& list) {
  CUICtrl* ui = lobby.Ctrl();
  if (!ui || !list.open) return;
  for (int i = 0; i < kSortKeyCount; ++i) ui->Destroy(command_ctrl::kSortFirst + i);
  ui->Destroy(command_ctrl::kScroll);
  for (int row = 0; row < kGetUnitMax; ++row) ui->Destroy(command_ctrl::kRowFirst + row);
  list.open = false;
  list.count = 0;
}

// The selection follows the general, not the row: after sorting, the row is searched again, and if
// the general is no longer listed both fields become -1.
void Sort(CLobby& lobby, RosterList& list) {
  const int key = lobby.command.sortKey;
  list.count = SortRoster(key, lobby.command.sortDir[key - command_ctrl::kSortFirst], list.order, kGetUnitMax);
  list.selectedRow = -1;
  for (int r = 0; r < list.count; ++r)
    if (list.order[r] == list.selectedGeneral) list.selectedRow = r;
  if (list.selectedRow < 0) list.selectedGeneral = -1;
  // Rows beyond the roster (after a sale) lose their buttons; the scroll follows the count.
  CUICtrl* ui = lobby.Ctrl();
  for (int row = list.count; row < kGetUnitMax; ++row) ui->Destroy(command_ctrl::kRowFirst + row);
  ui->SetSlingMax(command_ctrl::kScroll, 1, static_cast<float>(MaxScroll(list.count)));
  SetSortPictures(lobby);
}

void PressSortButton(CLobby& lobby, RosterList& list, int id) {
  if (id < command_ctrl::kSortFirst || id >= command_ctrl::kSortFirst + kSortKeyCount) return;
  lobby.command.sortKey = id;
  int& dir = lobby.command.sortDir[id - command_ctrl::kSortFirst];
  // Every press flips the key's direction, including the press that makes it current. Directions
  // start at 1, so the first press on a key sorts with 0. The other keys keep theirs.
  dir = dir ? 0 : 1;
  Sort(lobby, list);
}

void ProcessRosterList(CLobby& lobby, RosterList& list) {
  if (!list.open) return;
  const int scroll = static_cast<int>(RosterScroll(lobby));
  // An unchanged offset ends the call early. Code that enables row buttons by other means must
  // therefore set lastScroll to 1 to have them placed again.
  if (scroll == list.lastScroll) return;
  list.lastScroll = scroll;
  // Only rows inside the list's window can be pressed.
  CUICtrl* ui = lobby.Ctrl();
  for (int row = 0; row < list.count; ++row) {
    const int id = command_ctrl::kRowFirst + row;
    const int y = kTop + 34 + kRosterRowHeight * row + scroll;
    ui->SetPos(id, static_cast<float>(list.left + 290), static_cast<float>(y));
    // The whole button, 22 pixels either way from its centre, must fit in the window. At offset 0
    // row 3 is centred on 398 and can be pressed; row 4 is centred on 466 and cannot.
    const bool inside = y - 22 >= kTop && y + 22 <= kTop + kListHeight;
    ui->SetEnable(id, inside && !lobby.command.hero.open ? 1 : 0);
  }
}

// Returns true only if the touch starts inside the list; without that start a later release gives
// no row.
bool RosterListDown(RosterList& list, int x, int y) {
  if (!list.open || x < list.left || x > list.left + kListWidth || y < kTop || y >= kTop + kListHeight) return false;
  list.down = true;
  list.downY = y;
  return true;
}

int RosterListRelease(CLobby& lobby, RosterList& list, int x, int y) {
  if (!list.open || !list.down) return -1;
  // Cleared before the checks, so each touch ends here whether or not it counts as a tap.
  list.down = false;
  // Only vertical movement counts: 9 pixels are still a tap, 10 are a drag.
  if (std::abs(y - list.downY) >= kDragPixels) return -1;  // a scroll
  if (x < list.left || x > list.left + kListWidth - 1 || y < kTop || y > kTop + kListHeight - 1) return -1;
  // Taking off the offset turns the screen position into a position in the whole list. With y 300
  // and offset -68 this is (300 + 68 - 160) / 68, which is row 3.
  const int row = (y - static_cast<int>(RosterScroll(lobby)) - kTop) / kRosterRowHeight;
  return row >= 0 && row < list.count ? row : -1;
}

// Draws only the rows near the window. The party array must hold kPartySize entries, as it is
// searched for each row to mark party members.
void DrawRosterList(CLobby& lobby, const RosterList& list, const int* party) {
  if (!g_Grp || !list.open || !g_Inventory) return;
  CUICtrl* ui = lobby.Ctrl();
  for (int i = 0; i < kSortKeyCount; ++i) ui->Draw(command_ctrl::kSortFirst + i);
  const int scroll = static_cast<int>(RosterScroll(lobby));
  const int left = list.left;
  g_Grp->SetClip(left, kTop - 5, kListWidth + 65, kListHeight + 10);
  g_Grp->FillRect(left, kTop - 5, kListWidth, kListHeight + 10, 0, 0, 0, 255);
  // Pictures first, then every number and text, so that a frame costs few draw batches.
  int first = (-scroll) / kRosterRowHeight - 1, last = first + 7;
  // The range starts one row above the first visible one and spans seven, enough to cover partly
  // visible rows. At offset -200 it is rows 1..7; at 0 it starts at -1 and is cut to rows 0..5.
  if (first < 0) first = 0;
  if (last > list.count) last = list.count;
  for (int r = first; r < last; ++r) {
    const int general = list.order[r];
    const _GETUNIT* u = g_Inventory->GetUnit(general);
    if (!u) continue;
    const int y = 240 + kRosterRowHeight * r + scroll;  // the row's hot spot: its frame spans y - 80 .. y - 12
    bool member = false;
    for (int p = 0; p < kPartySize; ++p) member = member || party[p] == general;
    if (member) g_Grp->SpriteBlt(lobby_slot::kGenerals, 1, static_cast<float>(left + 10), static_cast<float>(y));
    else g_Grp->SpriteBlt(lobby_slot::kCommandCommon, 15, static_cast<float>(left + 10), static_cast<float>(y));
    if (r == list.selectedRow) g_Grp->SpriteBlt(lobby_slot::kCommandCommon, 22, static_cast<float>(left + 10), static_cast<float>(y));
    const int info = g_UnitCtrl ? g_UnitCtrl->FindUnitInfoSlot(u->unitNum) : -1;
    if (info >= 0) g_Grp->SpriteBlt3(kFaceSlot + info, 0, left + 38, y - 44, 0.7f, 0.7f);
    // Without a unit table entry the general's own grade is the limit, so no faint stars are
    // drawn.
    const int maxGrade = info >= 0 ? g_UnitCtrl->m_UnitInfo[info].stars : u->grade;
    for (int j = 0; j <= maxGrade && j < 6; ++j)
      g_Grp->SpriteBlt3(23, 21, left + 76 + 13 * j, y - 30, 0.5f, 0.5f, j <= u->grade ? 255 : 70, 0, 0, 0);
  }
  for (int r = first; r < last; ++r) ui->Draw(command_ctrl::kRowFirst + r);
  if (g_Font) {
    g_Font->SetSize(14);
    char text[160];
    for (int r = first; r < last; ++r) {
      const int general = list.order[r];
      const _GETUNIT* u = g_Inventory->GetUnit(general);
      if (!u) continue;
      // Must match the position used for the pictures above, or the text drifts off its row.
      const int y = 240 + kRosterRowHeight * r + scroll;
      const int info = g_UnitCtrl ? g_UnitCtrl->FindUnitInfoSlot(u->unitNum) : -1;
      const char* name = info >= 0 ? g_UnitCtrl->m_UnitInfo[info].name : "?";
      if (u->enhance > 0) std::snprintf(text, sizeof text, "Lv.%d %s (+%d)", u->level, name, u->enhance);
      else std::snprintf(text, sizeof text, "Lv.%d %s", u->level, name);
      g_Font->DrawText(text, left + 76, y - 58, 0, 136, 69, 38, 255);
      _UNITABILITY a{};
      if (g_UnitCtrl) g_UnitCtrl->GetTotalAbility(general, &a);
      const int values[4] = {a.hp, a.atk, a.def, a.tp};
      const char* const labels[4] = {"체", "공", "방", "속"};
      for (int k = 0; k < 4; ++k) {
        std::snprintf(text, sizeof text, "%s %d", labels[k], values[k]);
        // Four values in two columns and two rows: k = 3 lands 70 pixels right of and 16 below the
        // first.
        g_Font->DrawText(text, left + 160 + 70 * (k % 2), y - 38 + 16 * (k / 2), 0, 60, 40, 24, 255);
      }
    }
  }
  g_Grp->EndClip();
  // The scroll bar's thumb.
  const int max = MaxScroll(list.count);
  // The thumb is 62 pixels high on a track of 300, which leaves 238 to travel. Halfway, at offset
  // -17 of 34, it stands at 119. A list that does not scroll keeps it at the top, which also
  // avoids dividing by zero.
  const int thumb = max > 0 ? static_cast<int>(static_cast<long long>(-scroll) * 238 / max) : 0;
  g_Grp->FillRect(left + kListWidth + 2, kTop, 6, kListHeight, 60, 40, 20, 255);
  // The clamp keeps the thumb on its track when the offset lies outside the limits.
  g_Grp->FillRect(left + kListWidth + 2, kTop + (thumb < 0 ? 0 : thumb > 238 ? 238 : thumb), 6, 62, 214, 172, 90, 255);
}
