// The collection window: tabs, pages of twenty cells, and the card of one general.
#include "lobby/collection/Collection.h"

#include <cstdio>

#include "battle/Formation.h"
#include "core/Presentation.h"
#include "data/UnitList.h"
#include "data/UnitTable.h"
#include "gfx/Font.h"
#include "gfx/Graphics.h"
#include "gfx/UICtrl.h"
#include "lobby/Lobby.h"
#include "lobby/LobbyIds.h"
#include "lobby/LobbyScreen.h"
#include "lobby/common/ButtonFrames.h"
#include "lobby/collection/SkillIcons.h"
#include "platform/Log.h"
#include "save/Inventory.h"

namespace {
constexpr int kSheet = 33;
constexpr int kPageButtons = 3;
constexpr int kStarSheet = 23;
constexpr int kHeroSheet = 23;
constexpr int kStand = 68;
// The face sprite's slot is this base plus the unit-table index, not the unit's id.
constexpr int kFaceBase = 220;
constexpr int kPrev = 322, kNext = 323, kClose = 324, kCardClose = 325;
// The tab numbers serve both as button ids and as the filter passed to SortDogamList.
constexpr int kTabFirst = 668, kTabAll = 672;

// The whole state of the window, put back to these defaults both on opening and on closing. A
// skill detail can be open only while the card is, so skillShown is cleared whenever the card
// opens or closes.
struct DogamWindow {
  DogamList list;
  int tab = kTabAll;
  int page = 0;
  bool detail = false;
  int unit = -1;        // unit-table index on the card
  int skillShown = -1;  // the skill whose detail is open on the card
};
DogamWindow g_Dogam;

// The smaller of the two unit counters, held within 0..kUnitInfoMax. It is the bound for walking
// the table and for checking an index.
int CatalogueCount() {
  const int n = g_OrgLoadUnit < g_LoadUnitCount ? g_OrgLoadUnit : g_LoadUnitCount;
  return n < 0 ? 0 : n > kUnitInfoMax ? kUnitInfoMax : n;
}

// Turns an index into a unit, giving null for -1, for an index past the catalogue and when no
// table exists. Callers rely on that null to skip empty cells.
const _UNITINFO* Unit(int index) {
  return g_UnitTable && index >= 0 && index < CatalogueCount() ? &g_UnitTable->m_UnitInfo[index] : nullptr;
}

void MarkTabs(CLobby& lobby) {
  CUICtrl* ui = lobby.Ctrl();
  for (int k = 0; k < 4; ++k) {
    const int id = kTabFirst + k;
    const bool chosen = g_Dogam.tab == id;
    // Class tabs use frames k + 2 and k + 6 normally, and 10 + k and 14 + k when chosen. Tab 669
    // (k = 1) therefore changes from 3 and 7 to 11 and 15.
    SetButtonFrames(ui, id, kSheet, chosen ? id - 658 : k + 2, chosen ? id - 654 : k + 6);
  }
  const bool all = g_Dogam.tab == kTabAll;
  // The "all" tab's pressed picture is a frame of the common sheet: it is drawn over the tab.
  SetButtonFrames(ui, kTabAll, kSheet, all ? 21 : 20, all ? 21 : 20);
}

// Goes back to the first page because the old page may not exist in the new list. The tab is
// stored first, since MarkTabs reads it.
void SortDogam(CLobby& lobby, int tab) {
  g_Dogam.tab = tab;
  g_Dogam.page = 0;
  SortDogamList(tab, &g_Dogam.list);
  MarkTabs(lobby);
}

void CreateDogam(CLobby& lobby) {
  CUICtrl* ui = lobby.Ctrl();
  g_Dogam = DogamWindow();
  for (int k = 0; k < 5; ++k) ui->Create(UI_BUTTON, kTabFirst + k, 84, static_cast<float>(130 + 52 * k), 0, 0);
  ui->Create(UI_BUTTON, kClose, 612, 96, 0, 0);
  ui->SetImage(kClose, kSheet, 1);
  ui->Create(UI_BUTTON, kPrev, 150, 294, 0, 0);
  ui->SetImage(kPrev, kPageButtons, 4);
  ui->Create(UI_BUTTON, kNext, 676, 294, 0, 0);
  ui->SetImage(kNext, kPageButtons, 5);
  // Must come after the tab buttons are created: besides filling the list, it gives them their
  // pictures through MarkTabs.
  SortDogam(lobby, kTabAll);
}

// Undoes CreateDogamHero. The four buttons it disabled have to be enabled again, or the player
// could neither turn pages nor close the window.
void DestroyDogamHero(CLobby& lobby) {
  CUICtrl* ui = lobby.Ctrl();
  Pictures().UnloadSprite(kStand);
  UnloadSkillIcons();
  ui->Destroy(kCardClose);
  g_Dogam.detail = false;
  g_Dogam.skillShown = -1;
  for (int id : {lobby_ctrl::kBack, kClose, kPrev, kNext}) ui->SetEnable(id, 1);
}

void FreeDogam(CLobby& lobby) {
  // The card goes first, because it holds its own sprites and close button and has disabled the
  // back button, which this function does not destroy.
  if (g_Dogam.detail) DestroyDogamHero(lobby);
  CUICtrl* ui = lobby.Ctrl();
  for (int id = kTabFirst; id <= kTabAll; ++id) ui->Destroy(id);
  for (int id : {kPrev, kNext, kClose}) ui->Destroy(id);
  g_Dogam = DogamWindow();
}

// An index without a unit changes nothing. Otherwise the card's pictures are loaded here once, and
// DrawDogamHero only draws them.
void CreateDogamHero(CLobby& lobby, int index) {
  const _UNITINFO* u = Unit(index);
  if (!u) return;
  CUICtrl* ui = lobby.Ctrl();
  g_Dogam.detail = true;
  g_Dogam.unit = index;
  g_Dogam.skillShown = -1;
  char name[48];
  std::snprintf(name, sizeof name, "unit/%d/%d_stand", u->id, u->id);
  Pictures().LoadSprite(kStand, name);
  LoadSkillIcons(*u);
  ui->Create(UI_BUTTON, kCardClose, 668, 70, 0, 0);
  ui->SetImage(kCardClose, kSheet, 1);
  for (int id : {lobby_ctrl::kBack, kClose, kPrev, kNext}) ui->SetEnable(id, 0);
  LOG_DEBUG("LOBBY", "collection card of unit %d", u->id);
}

// The gap shrinks as stars are added, so the row of marks stays about as wide as the cell.
// DrawCellMarks draws one mark more than the star count: two stars span 2 * 26 = 52 pixels, and
// four span 4 * 14 = 56.
int StarSpacing(int stars) { return stars == 2 ? 26 : stars == 3 ? 18 : stars == 4 ? 14 : 11; }

// Cells run left to right in rows of five: cell 7 is column 2, row 1, with its corner at (366,
// 211). The clip cuts the enlarged face to the cell, and the unit is checked before SetClip so
// that every clip set is also ended.
void DrawCell(int c, int index) {
  const _UNITINFO* u = Unit(index);
  if (!u) return;
  const int col = c % 5, row = c / 5;
  g_Grp->SetClip(190 + 88 * col, 129 + 82 * row, 70, 72);
  g_Grp->SpriteBlt3(kFaceBase + index, 0, 222 + 88 * col, 198 + 82 * row, 1.1f, 1.1f);
  // Without an inventory every general counts as not owned and is dimmed.
  if (!g_Inventory || !g_Inventory->IsGetUnit(u->id))
    g_Grp->FillRectAlpha(190 + 88 * col, 129 + 82 * row, 70, 72, 0, 0, 0, 175);
  g_Grp->EndClip();
}

void DrawCellMarks(int c, int index) {
  const _UNITINFO* u = Unit(index);
  if (!u) return;
  const int col = c % 5, row = c / 5;
  g_Grp->SpriteBlt(kSheet, 18, static_cast<float>(231 + 88 * col), static_cast<float>(171 + 82 * row));
  const int marks = u->stars + 1 > 7 ? 7 : u->stars + 1;
  for (int s = 0; s < marks; ++s)
    g_Grp->SpriteBlt3(kStarSheet, 21, 186 + 88 * col + StarSpacing(u->stars) * s, 190 + 82 * row, 0.8f, 0.8f);
}

void DrawCellName(int c, int index) {
  const _UNITINFO* u = Unit(index);
  if (!u) return;
  const int col = c % 5, row = c / 5;
  // A black copy one pixel down and to the right gives the white name a shadow, so it must be
  // drawn first.
  g_Font->DrawText(u->name, 227 + 88 * col, 209 + 82 * row, 1, 0, 0, 0, 255);
  g_Font->DrawText(u->name, 226 + 88 * col, 208 + 82 * row, 1, 255, 255, 255, 255);
}

void DrawDogamHero() {
  const _UNITINFO* u = Unit(g_Dogam.unit);
  if (!u) return;
  g_Grp->FillRectAlpha(0, 0, 800, 480, 0, 0, 0, 175);
  g_Grp->SpriteBlt(kHeroSheet, 0, 400, 240);  // the hero window's panel
  g_Grp->SpriteBlt(kStand, 0, 250, 330);
  const int stars = u->stars < 0 ? 0 : u->stars > 7 ? 7 : u->stars;
  for (int s = 0; s < stars; ++s) g_Grp->SpriteBlt(kStarSheet, 21, static_cast<float>(441 + 26 * s), 130);
  g_Font->SetSize(22);
  g_Font->DrawText(u->name, 441, 100, 0, 255, 230, 90, 255);
  const int iconX[3] = {467, 560, 653};
  for (int k = 0; k < 3; ++k) DrawSkillIcon(*u, k, iconX[k], 273);
  g_Font->SetSize(14);
  g_Font->DrawText("연계 효과", 441, 322, 0, 255, 230, 90, 255);
  int line = 0;
  // The first three skill entries are the icons above, so group g reads entry 3 + g. All groups
  // together share at most five lines.
  for (int g = 0; g < kUnitGroups && line < 5; ++g) {
    const int k = 3 + g;
    if (u->skillKind[k] <= 0 || u->groupSkill[g] <= 0) continue;
    // The group's stats are the digits of its first value; its second is the percentage.
    char digits[12];
    // A first value of 135 gives three lines, for buff texts 1, 3 and 5, each with the same
    // percentage. A negative value is written as 0, because a minus sign would become a wrong
    // index into g_strBuffText.
    std::snprintf(digits, sizeof digits, "%d", u->skillValue1[k] < 0 ? 0 : u->skillValue1[k]);
    for (const char* d = digits; *d && line < 5; ++d) {
      char text[96];
      std::snprintf(text, sizeof text, "%s %d%% 증가", g_strBuffText[*d - '0'], u->skillValue2[k]);
      g_Font->DrawText(text, 441, 346 + 22 * line++, 0, 255, 255, 255, 255);
    }
  }
  if (line == 0) g_Font->DrawText("없음", 441, 346, 0, 200, 200, 200, 255);
  if (g_Dogam.skillShown >= 0) DrawSkillDetail(*u, g_Dogam.skillShown);
}

void DrawDogam(CLobby& lobby) {
  if (!g_Grp || !g_Font) return;
  CUICtrl* ui = lobby.Ctrl();
  g_Grp->FillRectAlpha(0, 0, 800, 480, 0, 0, 0, 175);
  g_Grp->SpriteBlt(kSheet, 0, 400, 240);
  const int first = kDogamPageSize * g_Dogam.page;
  // The number of cells filled on this page. With 45 generals, page 2 starts at entry 40 and draws
  // 5 cells.
  const int n = g_Dogam.list.count - first < kDogamPageSize ? g_Dogam.list.count - first : kDogamPageSize;
  // Grouped by picture: faces, frames and stars, then the names.
  for (int c = 0; c < n; ++c) DrawCell(c, g_Dogam.list.index[first + c]);
  for (int c = 0; c < n; ++c) DrawCellMarks(c, g_Dogam.list.index[first + c]);
  g_Font->SetSize(12);
  for (int c = 0; c < n; ++c) DrawCellName(c, g_Dogam.list.index[first + c]);
  for (int id = kTabFirst; id <= kTabAll; ++id) ui->Draw(id);
  for (int id : {kClose, kPrev, kNext}) ui->Draw(id);
  char text[40];
  std::snprintf(text, sizeof text, "%d / %d", g_Dogam.page + 1, g_Dogam.list.count / kDogamPageSize + 1);
  g_Font->SetSize(14);
  g_Font->DrawText(text, 676, 350, 1, 255, 255, 255, 255);
  if (g_Dogam.detail) {
    DrawDogamHero();
    ui->Draw(kCardClose);
  }
}

// All four edges count as inside.
bool Inside(int x, int y, int l, int t, int r, int b) { return x >= l && x <= r && y >= t && y <= b; }

// Works from the top layer down: an open skill detail takes any touch, then the card checks its
// icons, and the grid is reached only when no card is open.
bool TouchDogam(CLobby& lobby, int x, int y) {
  if (g_Dogam.detail) {
    if (g_Dogam.skillShown >= 0) {
      g_Dogam.skillShown = -1;  // the next touch closes the skill's detail
      return true;
    }
    const _UNITINFO* u = Unit(g_Dogam.unit);
    // Left edges of the touch boxes, 26 pixels left of the icon centres 467, 560 and 653 in
    // DrawDogamHero. Moving the icons means changing both lists.
    const int left[3] = {441, 534, 627};
    for (int k = 0; k < 3; ++k)
      if (u && HasSkill(*u, k) && Inside(x, y, left[k], 248, left[k] + 53, 299)) {
        g_Dogam.skillShown = k;
        return true;
      }
    return false;
  }
  for (int c = 0; c < kDogamPageSize; ++c) {
    const int col = c % 5, row = c / 5;
    // The boxes are 86 by 80 pixels on a grid of 88 by 82, so they do not overlap and a touch
    // matches one cell at most.
    if (!Inside(x, y, 188 + 88 * col, 131 + 82 * row, 274 + 88 * col, 211 + 82 * row)) continue;
    const int entry = kDogamPageSize * g_Dogam.page + c;
    if (entry < g_Dogam.list.count && g_Dogam.list.index[entry] >= 0) {
      CreateDogamHero(lobby, g_Dogam.list.index[entry]);
      return true;
    }
    return false;  // an empty cell does nothing
  }
  return false;
}

bool ButtonDogam(CLobby& lobby, int id) {
  if (id >= kTabFirst && id <= kTabAll) {
    // Tab clicks are taken but ignored while the card is open, so the list beneath it keeps its
    // tab and page.
    if (!g_Dogam.detail) SortDogam(lobby, id);
    return true;
  }
  switch (id) {
    case kPrev:
    case kNext:
      g_Dogam.page = id == kPrev ? DogamPrevPage(g_Dogam.page, g_Dogam.list.count)
                                 : DogamNextPage(g_Dogam.page, g_Dogam.list.count);
      LOG_DEBUG("LOBBY", "collection page %d of %d", g_Dogam.page, g_Dogam.list.count / kDogamPageSize);
      return true;
    case kClose: lobby.CloseOverlay(); return true;
    case kCardClose: DestroyDogamHero(lobby); return true;
    case lobby_ctrl::kBack:
      // The back key closes the card first.
      if (!g_Dogam.detail) return false;
      DestroyDogamHero(lobby);
      return true;
    default: return false;
  }
}
}  // namespace

// Clears the whole list first, then adds matches in table order until it is full. The class is the
// tab number minus 667, so tab 670 keeps class 3. It does not touch the window's state, so a
// caller can pass a list of its own.
void SortDogamList(int tab, DogamList* list) {
  list->count = 0;
  for (int& i : list->index) i = -1;
  const int cls = tab - 667;
  for (int i = 0; i < CatalogueCount() && list->count < kDogamListMax; ++i) {
    const _UNITINFO* u = Unit(i);
    if (tab == kTabAll || (u && u->cls == cls)) list->index[list->count++] = i;
  }
}

// Pages count from 0. With 45 generals the last page is 2, so going back from page 0 gives 2 and
// going forward from page 2 gives 0.
int DogamPrevPage(int page, int count) {
  const int last = count / kDogamPageSize;
  return page - 1 < 0 ? last : page - 1;
}

int DogamNextPage(int page, int count) {
  const int last = count / kDogamPageSize;
  return page + 1 > last ? 0 : page + 1;
}

const LobbyScreen kCollectionScreen = {116,       "collection", "도감",    nullptr,    0,          CreateDogam, FreeDogam,
                                       nullptr,   DrawDogam,    TouchDogam, ButtonDogam, nullptr};
