// The hero popup: a general's name, level, abilities, stars and skills, the group bonuses page,
// the equipment icons, and the sale.
#include <cstdio>
#include <cstring>

#include "battle/Formation.h"
#include "battle/UnitCtrl.h"
#include "core/Presentation.h"
#include "gfx/Font.h"
#include "gfx/Graphics.h"
#include "gfx/PopupCtrl.h"
#include "gfx/UICtrl.h"
#include "lobby/Lobby.h"
#include "lobby/LobbyIds.h"
#include "lobby/command/CommandCenter.h"
#include "lobby/items/Items.h"
#include "platform/Log.h"
#include "save/FileManager.h"
#include "save/RosterRules.h"

namespace {
// Shows one owned general in a window over the roster list, with its abilities, skills and group
// bonuses, and lets the player open the item windows or sell it. CreateHeroPop turns a list row
// into a general, loads its pictures, makes the buttons and switches the list's controls off;
// DestroyHeroPop undoes this. The state sits in lobby.command.hero even when the training ground's
// list is the active one. A sale takes two steps: HeroPopButton asks the question, and
// HeroPopPopup handles the answer, sells, saves, closes the window and sorts the list again.
constexpr int kStandSlot = 68;
constexpr int kSkillIconSlot = 69;  // 69..71: the active skill and the two passives
constexpr int kPanelX = 60, kPanelY = 58, kPanelW = 680, kPanelH = 412;
// Screen centres of the skill icons: x is 420, 490 and 560. Drawing and the touch test both use
// them, so an icon moved here keeps its touch area.
constexpr int kIconX = 420, kIconY = 300, kIconStep = 70;

// Goes from the owned general to its unit number and from there to the unit table. Gives null when
// the inventory, the general or the unit table is missing, so callers must test the result.
const _UNITINFO* InfoOf(int general) {
  const _GETUNIT* u = g_Inventory ? g_Inventory->GetUnit(general) : nullptr;
  if (!u || !g_UnitCtrl) return nullptr;
  return g_UnitCtrl->GetUnitInfo(g_UnitCtrl->FindUnitInfoSlot(u->unitNum));
}

// Mode 108 is the training ground, which has a list of its own; every other mode gets the command
// center's list.
RosterList& ActiveList(CLobby& lobby) { return lobby.Mode() == 108 ? lobby.training.list : lobby.command.list; }

// Switches the controls under the popup together. Enabling turns on the row buttons of all rows,
// even those scrolled out of view, so the reset of lastScroll is needed: it makes the next
// ProcessRosterList narrow them down to the visible rows.
void SetListEnabled(CLobby& lobby, int enable) {
  CUICtrl* ui = lobby.Ctrl();
  for (int i = 0; i < kSortKeyCount; ++i) ui->SetEnable(command_ctrl::kSortFirst + i, enable);
  ui->SetEnable(command_ctrl::kScroll, enable);
  ui->SetEnable(command_ctrl::kRaiseLimit, enable);
  for (int r = 0; r < kGetUnitMax; ++r) ui->SetEnable(command_ctrl::kRowFirst + r, enable);
  ActiveList(lobby).lastScroll = 1;  // the row buttons are enabled again by their window
}

// The ability struct starts zeroed, so without g_UnitCtrl the six rows show 0 instead of stray
// values.
void DrawStats(int general, int x, int y) {
  _UNITABILITY a{};
  if (g_UnitCtrl) g_UnitCtrl->GetTotalAbility(general, &a);
  const char* const names[6] = {"생명력", "공격력", "방어력", "턴속도", "크리티컬", "회피율"};
  const int values[6] = {a.hp, a.atk, a.def, a.tp, a.cri, a.avoid};
  char text[48];
  for (int k = 0; k < 6; ++k) {
    std::snprintf(text, sizeof text, "%s", names[k]);
    g_Font->DrawText(text, x, y + 24 * k, 0, 255, 226, 170, 255);
    std::snprintf(text, sizeof text, "%d", values[k]);
    g_Font->DrawText(text, x + 170, y + 24 * k, 2, 255, 255, 255, 255);
  }
}

// Each group bonus takes 48 pixels: a line of partner names, then the bonus 20 pixels lower. Both
// lines are bright only if IsGetUnit holds for every partner, otherwise dimmed.
void DrawBonusPage(const _UNITINFO& info, int x, int y) {
  char line[256];
  int shown = 0;
  for (int e = 0; e < kUnitGroups; ++e) {
    // The first three skill entries are the active skill and the passives, so group e has its kind
    // and value at index 3 + e.
    const int kind = info.skillKind[3 + e];
    if (kind == 0 || info.groupSkill[e] <= 0) continue;
    line[0] = '\0';
    bool all = true;
    int partners = 0;
    // The partners are counted first so that the loop below can tell the last name, which gets the
    // closing words instead of a comma. Three partners give "A,B,C 참가 시".
    for (int p = 0; p < kUnitGroupPartners; ++p) if (info.groupPartner[e][p] > 0) ++partners;
    int written = 0;
    for (int p = 0; p < kUnitGroupPartners; ++p) {
      const int id = info.groupPartner[e][p];
      if (id <= 0) continue;
      const _UNITINFO* partner = g_UnitCtrl->GetUnitInfo(g_UnitCtrl->FindUnitInfoSlot(id));
      const char* name = partner ? partner->name : "?";
      all = all && g_Inventory->IsGetUnit(id);
      char part[128];
      std::snprintf(part, sizeof part, ++written < partners ? "%s," : "%s 참가 시", name);
      // The limit is the room left in line less one for the terminator, so long names are cut off
      // rather than written past the end.
      std::strncat(line, part, sizeof line - std::strlen(line) - 1);
    }
    const int r = all ? 255 : 136, g = all ? 255 : 110, b = all ? 255 : 84;
    g_Font->DrawText(line, x, y + 48 * shown, 0, r, g, b, 255);
    // Kinds outside the text table are clamped to its first or last entry, which keeps the index
    // below valid.
    const int k = kind < 0 ? 0 : kind >= kStatKinds ? kStatKinds - 1 : kind;
    std::snprintf(line, sizeof line, "%s %d%% 증가", g_strBuffText[k], info.skillValue1[3 + e]);
    g_Font->DrawText(line, x + 12, y + 48 * shown + 20, 0, r, g, b, 255);
    ++shown;
  }
  if (shown == 0) g_Font->DrawText("그룹 보너스가 없습니다", x, y, 0, 200, 200, 200, 255);
}
}  // namespace

// A row outside the list changes nothing. The row is resolved to a general at once, and the popup
// then works with that general, not with the list order.
void CreateHeroPop(CLobby& lobby, int row) {
  RosterList& list = ActiveList(lobby);
  if (row < 0 || row >= list.count) return;
  HeroPopState& h = lobby.command.hero;
  h = HeroPopState{};
  h.open = true;
  h.row = row;
  h.general = list.order[row];
  LOG_DEBUG("COMMAND", "hero popup of general %d", h.general);
  const _GETUNIT* u = g_Inventory->GetUnit(h.general);
  const _UNITINFO* info = InfoOf(h.general);
  char name[64];
  if (u && info) {
    // Units numbered 600 and up borrow the picture named by graphicsId; lower numbers have a
    // picture of their own.
    const int picture = u->unitNum >= 600 ? info->graphicsId : u->unitNum;
    std::snprintf(name, sizeof name, "unit/%d/%d_stand", picture, picture);
    Pictures().LoadSprite(kStandSlot, name);
    std::snprintf(name, sizeof name, "skill/icon/%d", info->skillNameImg);
    Pictures().LoadSprite(kSkillIconSlot, name, "skill/icon/skill");
    for (int p = 1; p <= 2; ++p) {
      // A passive of kind 0 or less has no icon to load. DrawHeroInfoWindow skips the same
      // entries, so the unloaded slot is not drawn.
      if (info->skillKind[p] <= 0) continue;
      // Passive icon files are numbered from the kind plus 79, so kind 1 loads passive/80.
      std::snprintf(name, sizeof name, "skill/icon/passive/%d", info->skillKind[p] + 79);
      Pictures().LoadSprite(kSkillIconSlot + p, name, "skill/icon/skill");
    }
  }
  CUICtrl* ui = lobby.Ctrl();
  ui->Create(UI_BUTTON, command_ctrl::kHeroInventory, 420, 440, 0, 0);
  ui->SetImage(command_ctrl::kHeroInventory, lobby_slot::kGenerals, 10);
  ui->Create(UI_BUTTON, command_ctrl::kHeroBonus, 530, 440, 0, 0);
  ui->SetImage(command_ctrl::kHeroBonus, lobby_slot::kGenerals, 11);
  ui->Create(UI_BUTTON, command_ctrl::kHeroSell, 640, 440, 0, 0);
  ui->SetImage(command_ctrl::kHeroSell, lobby_slot::kGenerals, 12);
  SetListEnabled(lobby, 0);
}

// Does nothing when the popup is closed, so a repeated call is harmless.
void DestroyHeroPop(CLobby& lobby) {
  HeroPopState& h = lobby.command.hero;
  if (!h.open) return;
  CloseItemPops(lobby);
  CUICtrl* ui = lobby.Ctrl();
  for (int id : {command_ctrl::kHeroInventory, command_ctrl::kHeroBonus, command_ctrl::kHeroSell}) ui->Destroy(id);
  // The standing picture and the three icons occupy the consecutive slots 68..71, which this loop
  // relies on.
  for (int s = kStandSlot; s <= kSkillIconSlot + 2; ++s) Pictures().UnloadSprite(s);
  // The state is cleared before the list is enabled, because ProcessRosterList keeps the row
  // buttons off while hero.open is set.
  h = HeroPopState{};
  SetListEnabled(lobby, 1);
}

// Draws the general relative to x and y, except for the skill icons, which stay at their fixed
// screen position to match HeroPopTouchIn. The pictures come from the slots filled by
// CreateHeroPop, so the general must be the one the popup was opened for.
void DrawHeroInfoWindow(CLobby& lobby, int general, int x, int y) {
  const _GETUNIT* u = g_Inventory ? g_Inventory->GetUnit(general) : nullptr;
  const _UNITINFO* info = InfoOf(general);
  if (!u || !info || !g_Grp) return;
  const HeroPopState& h = lobby.command.hero;
  g_Grp->FillRect(x + 20, y + 50, 220, 250, 30, 22, 14, 255);
  g_Grp->SpriteBlt3(kStandSlot, 0, x + 130, y + 270, 1.2f, 1.2f);
  // Grades count from 0, so both ends are inclusive: with stars 4 and grade 2 five stars appear,
  // three at full strength and two faint. Six is the most that are drawn.
  for (int j = 0; j <= info->stars && j < 6; ++j)
    g_Grp->SpriteBlt3(23, 21, x + 60 + 28 * j, y + 320, 1.0f, 1.0f, j <= u->grade ? 255 : 70, 0, 0, 0);
  for (int s = 0; s < 3; ++s) {
    if (s > 0 && info->skillKind[s] <= 0) continue;
    g_Grp->SpriteBlt(kSkillIconSlot + s, 0, static_cast<float>(kIconX + kIconStep * s), kIconY);
    if (s == h.skill) g_Grp->DrawRect(kIconX + kIconStep * s - 26, kIconY - 26, 52, 52, 255, 220, 60, 3);
  }
  DrawItemEquipIcons(lobby, general);
  if (!g_Font) return;
  char text[160];
  g_Font->SetSize(20);
  if (u->enhance > 0) std::snprintf(text, sizeof text, "%s (+%d)", info->name, u->enhance);
  else std::snprintf(text, sizeof text, "%s", info->name);
  g_Font->DrawText(text, x + 130, y + 36, 1, 255, 255, 255, 255);
  g_Font->SetSize(16);
  std::snprintf(text, sizeof text, "Lv.%d", u->level);
  g_Font->DrawText(text, x + 270, y + 36, 0, 255, 226, 150, 255);
  std::snprintf(text, sizeof text, "/%d", u->maxLevel);
  g_Font->DrawText(text, x + 330, y + 36, 0, 200, 200, 200, 255);
  if (h.bonusPage) {
    g_Font->SetSize(15);
    DrawBonusPage(*info, x + 270, y + 70);
  } else {
    DrawStats(general, x + 270, y + 70);
  }
}

void DrawHeroPop(CLobby& lobby) {
  const HeroPopState& h = lobby.command.hero;
  if (!h.open || !g_Grp) return;
  g_Grp->FillRect(0, 0, 800, 480, 0, 0, 0, 150);
  g_Grp->FillRect(kPanelX, kPanelY, kPanelW, kPanelH, 120, 80, 40, 255);
  g_Grp->FillRect(kPanelX + 6, kPanelY + 6, kPanelW - 12, kPanelH - 12, 58, 40, 24, 255);
  DrawHeroInfoWindow(lobby, h.general, kPanelX, kPanelY);
  CUICtrl* ui = lobby.Ctrl();
  for (int id : {command_ctrl::kHeroInventory, command_ctrl::kHeroBonus, command_ctrl::kHeroSell}) ui->Draw(id);
  DrawItemPops(lobby);
  const _GETUNIT* u = g_Inventory->GetUnit(h.general);
  // The skill's details come last, so they cover the popup, its buttons and the item windows.
  if (h.skill >= 0 && u) {
    const _UNITINFO* info = InfoOf(h.general);
    if (!info || !g_Font) return;
    g_Grp->FillRect(0, 0, 800, 480, 0, 0, 0, 120);
    g_Grp->FillRect(150, 150, 500, 190, 30, 22, 14, 245);
    g_Grp->DrawRect(150, 150, 500, 190, 214, 172, 90, 2);
    g_Font->SetSize(16);
    for (int i = 0; i < 3; ++i)
      g_Font->DrawText(info->skillText[h.skill * 3 + i], 170, 180 + 26 * i, 0, 255, 255, 255, 255);
    char text[64];
    const int dur = info->skillDuration[h.skill], cool = info->skillCoolTime[h.skill];
    // A duration of 99 is shown as lasting and 0 is shown as one turn. The cooldown below follows
    // the same pattern, with 99 shown as no reuse.
    if (dur == 99) std::snprintf(text, sizeof text, "지속 계속");
    else std::snprintf(text, sizeof text, "지속 %d턴", dur == 0 ? 1 : dur);
    g_Font->DrawText(text, 170, 280, 0, 255, 226, 150, 255);
    if (cool == 99) std::snprintf(text, sizeof text, "재사용 없음");
    else std::snprintf(text, sizeof text, "재사용 %d턴", cool == 0 ? 1 : cool);
    g_Font->DrawText(text, 330, 280, 0, 255, 226, 150, 255);
    std::snprintf(text, sizeof text, "위력 %d", info->skillValue1[h.skill]);
    g_Font->DrawText(text, 490, 280, 0, 255, 226, 150, 255);
  }
}

// Returns true when the touch has been used up. Open skill details swallow the touch wherever it
// lands, so closing them cannot also press a button beneath.
bool HeroPopTouchIn(CLobby& lobby, int x, int y) {
  HeroPopState& h = lobby.command.hero;
  if (!h.open) return false;
  if (h.skill >= 0) {  // the skill's details close on the next touch
    h.skill = -1;
    return true;
  }
  for (int s = 0; s < 3; ++s) {
    const int cx = kIconX + kIconStep * s;
    if (x > cx - 26 && x < cx + 26 && y > kIconY - 26 && y < kIconY + 26) {
      const _UNITINFO* info = InfoOf(h.general);
      // The place of a passive the general lacks still uses up the touch, but opens nothing.
      if (s > 0 && (!info || info->skillKind[s] <= 0)) return true;
      h.skill = s;
      return true;
    }
  }
  return false;  // the popup's buttons
}

// Returns true for the popup's own three buttons even when the press has no effect, and false for
// other ids or while the popup is closed.
bool HeroPopButton(CLobby& lobby, int id) {
  HeroPopState& h = lobby.command.hero;
  if (!h.open) return false;
  switch (id) {
    case command_ctrl::kHeroInventory:
      if (ItemPopsOpen(lobby)) CloseItemPops(lobby);
      else CreateInvenPop(lobby);
      return true;
    case command_ctrl::kHeroBonus:
      // The page cannot be switched while an item window is open. The button's picture changes
      // with the page: 13 on the bonus page, 11 on the abilities.
      if (!ItemPopsOpen(lobby)) {
        h.bonusPage = !h.bonusPage;
        lobby.Ctrl()->SetImage(command_ctrl::kHeroBonus, lobby_slot::kGenerals, h.bonusPage ? 13 : 11);
      }
      return true;
    case command_ctrl::kHeroSell: {
      const _GETUNIT* u = g_Inventory->GetUnit(h.general);
      if (!u) return true;
      // A general in the party is refused here, before the question is asked.
      if (InParty(h.general)) {
        lobby.Notice("<R>  <R>                 등록 중인 장수는 판매할수 없습니다.");
        return true;
      }
      const int price = GeneralSellPrice(u->grade);
      char text[200];
      std::snprintf(text, sizeof text,
                    "<R>                       장수를 판매 하시겠습니까?<R> <R>                       판매가격 : 엽전%d", price);
      if (!g_PopupCtrl) g_PopupCtrl = new CPopupCtrl();
      // Nothing is sold yet: the code sent along lets HeroPopPopup recognise the answer.
      g_PopupCtrl->Create(text, 255, 255, 255, 20, 1, command_code::kSellGeneral, price);
      return true;
    }
    default: return false;
  }
}

// Performs the sale after the question. The price logged is the one SellGeneral returns, not the
// value passed in. A negative result ends the call with the hero popup still open and nothing
// saved.
bool HeroPopPopup(CLobby& lobby, int code, int value) {
  HeroPopState& h = lobby.command.hero;
  if (code != command_code::kSellGeneral || !h.open) return false;
  if (g_PopupCtrl) g_PopupCtrl->Destroy();
  const int general = h.general;
  const int price = SellGeneral(general);
  if (price < 0) return true;
  LOG_INFO("COMMAND", "general %d sold for %d brass", general, price);
  // The training ground's picks keep naming the same generals.
  for (int* pick : {&lobby.training.target, &lobby.training.material}) {
    // Generals are named by their position, and those behind the sold one move up by one. If
    // general 4 is sold, a pick of 4 becomes -1, a pick of 7 becomes 6 and a pick of 2 stays.
    if (*pick == general) *pick = -1;
    else if (*pick > general) --*pick;
  }
  if (g_FileManager) {
    g_FileManager->SaveData();
    g_FileManager->SaveParty();
    g_FileManager->SaveInventory();
  }
  DestroyHeroPop(lobby);
  RosterList& list = ActiveList(lobby);
  // The old selection is dropped before sorting, since Sort looks it up by position and could
  // otherwise select a different general.
  list.selectedGeneral = -1;
  Sort(lobby, list);
  list.selectedRow = -1;
  return true;
}
