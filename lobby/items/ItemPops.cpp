// The inventory, item and jewel popups over the hero popup, the equipment icons and the
// enhancement's result flash.
#include <cstdio>
#include <cstring>

#include "core/FrameGlobals.h"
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
#include "save/Inventory.h"
#include "save/ItemRules.h"
#include "save/Profile.h"

namespace {
constexpr int kInvenSlot = 25;  // the inventory sheet: its page arrows
constexpr int kEnforceSlot = 22;
constexpr int kGridX = 433, kGridY = 174, kCell = 54;
// The hero's equipment icons: centres and their touch areas (x from, x to).
constexpr int kEquipX[3] = {110, 178, 264};
// The areas include both ends and leave a gap from 213 to 228, where a touch belongs to no icon.
constexpr int kEquipTouch[3][2] = {{0, 143}, {144, 212}, {229, 299}};
constexpr int kEquipY = 429;

// Turns an inventory slot into its item record. A slot outside the table or a missing inventory
// gives null, which callers treat as nothing there, so -1 may be passed.
const _ITEMINFO* Info(int slot) {
  if (!g_Inventory || slot < 0 || slot >= kItemSlotMax) return nullptr;
  return g_Inventory->GetItemInfo(g_Inventory->m_ItemIdx[slot]);
}

int Hero(const CLobby& lobby) { return lobby.command.hero.general; }

// Rebuilds the filtered list of slots. It must run after items are equipped, sold, enhanced or
// socketed, because the list holds slot numbers that may no longer fit.
void CreateInvenList(CLobby& lobby) {
  ItemsState& s = lobby.items;
  // The first tab passes -1 for no filter, and the next three pass 0, 1 and 2. At most 200 slots
  // are listed.
  s.listCount = ListFreeItems(s.tab == items_ctrl::kTabFirst ? -1 : s.tab - items_ctrl::kTabFirst - 1, s.list, 200);
  // If the current page has run empty, for example after its last item was sold, the last page
  // with items is taken, or page 0 for an empty list.
  if (s.page * kItemsPerPage >= s.listCount) s.page = s.listCount > 0 ? (s.listCount - 1) / kItemsPerPage : 0;
}

void SortItem(CLobby& lobby, int tab) {
  ItemsState& s = lobby.items;
  s.tab = tab;
  CUICtrl* ui = lobby.Ctrl();
  for (int id = items_ctrl::kTabFirst; id < items_ctrl::kTabFirst + 4; ++id) {
    // The frame follows from the id: tab 287 uses 27 when chosen and 23 otherwise.
    ui->SetImage(id, lobby_slot::kGenerals, id == tab ? id - 260 : id - 264);
  }
  CreateInvenList(lobby);
}

void SaveItems() {
  if (!g_FileManager) return;
  g_FileManager->SaveInventory();
  g_FileManager->SaveParty();
}

void Ask(const char* text, int code, int value) {
  if (!g_PopupCtrl) g_PopupCtrl = new CPopupCtrl();
  g_PopupCtrl->Create(text, 255, 255, 255, 20, 1, code, value);
}

// Turns the tabs and page arrows on or off as a block. They are off while the item popup covers
// the inventory.
void SetItemButtons(CLobby& lobby, int enable) {
  for (int id = items_ctrl::kTabFirst; id <= items_ctrl::kNextPage; ++id) lobby.Ctrl()->SetEnable(id, enable);
}

// Expects the inventory popup to be open, because its buttons are disabled here and enabled again
// by DestroyItemPop. An empty slot opens nothing.
void CreateItemPop(CLobby& lobby, int slot) {
  const _ITEMINFO* info = Info(slot);
  if (!info) return;
  ItemsState& s = lobby.items;
  s.itemPop = true;
  s.itemSlot = slot;
  SetItemButtons(lobby, 0);
  CUICtrl* ui = lobby.Ctrl();
  for (int id = items_ctrl::kEnhance; id <= items_ctrl::kSell; ++id) {
    ui->Create(UI_BUTTON, id, static_cast<float>(265 + 90 * (id - items_ctrl::kEnhance)), 362, 0, 0);
    ui->SetImage(id, lobby_slot::kGenerals, id - 279);
  }
  ui->Create(UI_BUTTON, items_ctrl::kClose, 578, 112, 0, 0);
  ui->SetImage(items_ctrl::kClose, lobby_slot::kGenerals, 52);
  const int num = info->num[kItemNumId];
  // For items 500 to 520, the jewels among them, the buttons from kEnhance to kEquip are off,
  // while the later ones still work.
  if (num >= 500 && num <= 520)
    for (int id = items_ctrl::kEnhance; id <= items_ctrl::kEquip; ++id) ui->SetEnable(id, 0);
  LOG_DEBUG("ITEM", "item popup of slot %d (item %d)", slot, num);
}

void DestroyItemPop(CLobby& lobby) {
  ItemsState& s = lobby.items;
  // Makes a second call harmless; without it the inventory's buttons would be enabled at the wrong
  // time.
  if (!s.itemPop) return;
  for (int id = items_ctrl::kEnhance; id <= items_ctrl::kClose; ++id) lobby.Ctrl()->Destroy(id);
  s.itemPop = false;
  // From here Info(itemSlot) gives null, so callers that still need the slot must copy it first.
  s.itemSlot = -1;
  SetItemButtons(lobby, 1);
}

void SetJewelButtons(CLobby& lobby) {
  CUICtrl* ui = lobby.Ctrl();
  const ItemsState& s = lobby.items;
  // The chosen kind uses frames 35 to 38, the others 31 to 34.
  for (int k = 0; k < 4; ++k) ui->SetImage(items_ctrl::kJewelKindFirst + k, lobby_slot::kGenerals, k == s.jewelKind ? 35 + k : 31 + k);
  // A jewel's item number is 500 + 5 * kind + level, both counted from 0: kind 2 at level 3 is
  // 513. A level with no free jewel cannot be pressed.
  for (int level = 0; level < 5; ++level)
    ui->SetEnable(items_ctrl::kJewelLevelFirst + level, CountFreeJewels(500 + 5 * s.jewelKind + level) > 0 ? 1 : 0);
}

void CreateJewelPop(CLobby& lobby) {
  ItemsState& s = lobby.items;
  s.jewelPop = true;
  s.jewelKind = 0;
  CUICtrl* ui = lobby.Ctrl();
  // The item popup stays visible below but takes no presses until DestroyJewelPop.
  for (int id = items_ctrl::kEnhance; id <= items_ctrl::kClose; ++id) ui->SetEnable(id, 0);
  for (int k = 0; k < 4; ++k) ui->Create(UI_BUTTON, items_ctrl::kJewelKindFirst + k, static_cast<float>(258 + 95 * k), 196, 0, 0);
  for (int level = 0; level < 5; ++level) {
    const int id = items_ctrl::kJewelLevelFirst + level;
    ui->Create(UI_BUTTON, id, static_cast<float>(210 + 95 * level), 270, 0, 0);
    ui->SetImage(id, lobby_slot::kGenerals, 39 + level);
  }
  // Needs all nine buttons to exist, since it sets the kind pictures and enables the levels.
  SetJewelButtons(lobby);
}

void DestroyJewelPop(CLobby& lobby) {
  ItemsState& s = lobby.items;
  if (!s.jewelPop) return;
  CUICtrl* ui = lobby.Ctrl();
  // Relies on the kind ids running straight on into the level ids.
  for (int id = items_ctrl::kJewelKindFirst; id < items_ctrl::kJewelLevelFirst + 5; ++id) ui->Destroy(id);
  s.jewelPop = false;
  // The buttons are not simply all enabled: the rule for items 500 to 520 from CreateItemPop is
  // applied again. A missing item counts as number 0, which enables them all.
  const _ITEMINFO* info = Info(s.itemSlot);
  const int num = info ? info->num[kItemNumId] : 0;
  for (int id = items_ctrl::kEnhance; id <= items_ctrl::kClose; ++id)
    ui->SetEnable(id, id > items_ctrl::kEquip || num < 500 || num > 520 ? 1 : 0);
}

// Leaves the tab in the state, so the next CreateInvenPop opens on the same filter.
void DestroyInvenPop(CLobby& lobby) {
  ItemsState& s = lobby.items;
  if (!s.inventory) return;
  for (int id = items_ctrl::kTabFirst; id <= items_ctrl::kNextPage; ++id) lobby.Ctrl()->Destroy(id);
  s.inventory = false;
}

void DrawStatLine(const _ITEMINFO& info, int slot, int x, int y) {
  char text[96];
  const int num = info.num[kItemNumId];
  const int atk = info.num[kItemNumAtk], def = info.num[kItemNumDef], hp = info.num[kItemNumHp];
  text[0] = '\0';
  if (num >= 515 && num <= 520) {
    // Item 515 gives 2% and item 520 gives 2 * 6 = 12%.
    std::snprintf(text, sizeof text, "턴속도 +%d%%", 2 * (num - 514));
  } else {
    // The sign chooses the unit: 30 is shown as +30 points, and -5 as +5%. The same holds for
    // defence and HP.
    if (atk != 0) std::snprintf(text, sizeof text, atk < 0 ? "공격력 +%d%%" : "공격력 +%d", atk < 0 ? -atk : atk);
    if (def != 0) std::snprintf(text, sizeof text, def < 0 ? "방어력 +%d%%" : "방어력 +%d", def < 0 ? -def : def);
    if (hp != 0) std::snprintf(text, sizeof text, hp < 0 ? "생명력 +%d%%" : "생명력 +%d", hp < 0 ? -hp : hp);
  }
  const int level = g_Inventory->m_ItemLv[slot];
  // Levels count from 1 for an item that was not enhanced, so level 4 asks for the bonus of 3
  // steps. An empty line gets no bonus.
  if (level > 1 && text[0]) {
    char bonus[24];
    std::snprintf(bonus, sizeof bonus, " (+%d)", g_Inventory->GetItemLvOption(g_Inventory->m_ItemIdx[slot], level - 1));
    // Appended within the space that is left, so the whole line stays inside text.
    std::snprintf(text + std::strlen(text), sizeof text - std::strlen(text), "%s", bonus);
  }
  if (text[0]) g_Font->DrawText(text, x, y, 0, 255, 255, 255, 255);
}

void DrawItemPop(CLobby& lobby) {
  const ItemsState& s = lobby.items;
  // A slot that has become empty draws nothing.
  const _ITEMINFO* info = Info(s.itemSlot);
  if (!info) return;
  g_Grp->FillRect(200, 90, 400, 310, 120, 80, 40, 255);
  g_Grp->FillRect(206, 96, 388, 298, 44, 30, 18, 255);
  g_Inventory->DrawItem(info->num[kItemNumId], 262, 160, 1.0f, 0, 0);
  CUICtrl* ui = lobby.Ctrl();
  for (int id = items_ctrl::kEnhance; id <= items_ctrl::kClose; ++id) ui->Draw(id);
  if (!g_Font) return;
  char text[96];
  const int level = g_Inventory->m_ItemLv[s.itemSlot];
  g_Font->SetSize(18);
  // The name shows the steps gained: level 5 reads (+4), and level 1 has no suffix.
  if (level > 1) std::snprintf(text, sizeof text, "%s (+%d)", info->name, level - 1);
  else std::snprintf(text, sizeof text, "%s", info->name);
  g_Font->DrawText(text, 310, 140, 0, 255, 226, 150, 255);
  g_Font->SetSize(15);
  DrawStatLine(*info, s.itemSlot, 310, 168);
  // The first three entries are null and must not reach snprintf, which is why the option is
  // limited to 3 to 7 below.
  static const char* const kOption[8] = {nullptr, nullptr, nullptr, "크리티컬 +%d%%", "크리데미지 +%d%%",
                                         "회피율 +%d%%", "명중률 +%d%%", "반격률 +%d%%"};
  const int opt = g_Inventory->m_ItemOption[s.itemSlot];
  if (opt >= 3 && opt <= 7) {
    std::snprintf(text, sizeof text, kOption[opt], g_Inventory->m_ItemOptionValue[s.itemSlot]);
    g_Font->DrawText(text, 310, 192, 0, 150, 230, 255, 255);
  }
  // Indexed by jewel kind, in the order of the kind buttons.
  static const char* const kJewelLine[4] = {"공격력 증가 %d%%", "방어력 증가 %d%%", "HP 증가 %d%%", "턴속도 %d%%"};
  int line = 0;
  for (int j = 0; j < kJewelSockets; ++j) {
    const int code = g_Inventory->m_ItemJewel[s.itemSlot][j];
    const int kind = CInventory::GetJewelKind(code);
    g_Grp->FillRect(230 + 40 * j, 262, 30, 30, kind >= 0 ? 90 : 30, kind >= 0 ? 200 : 30, kind >= 0 ? 220 : 30, 255);
    // An empty socket keeps its dark square but has no text.
    if (kind < 0) continue;
    std::snprintf(text, sizeof text, kJewelLine[kind], CInventory::GetJewelPercent(code));
    // The line number advances for filled sockets alone, so the texts have no gaps: with sockets 0
    // and 2 filled they stand at 226 and 246.
    g_Font->DrawText(text, 370, 226 + 20 * line++, 0, 140, 240, 200, 255);
  }
}

void DrawJewelPop(CLobby& lobby) {
  const ItemsState& s = lobby.items;
  // Darkens everything below, including the item popup that is waiting under it.
  g_Grp->FillRect(0, 0, 800, 480, 0, 0, 0, 120);
  g_Grp->FillRect(150, 150, 500, 200, 120, 80, 40, 255);
  g_Grp->FillRect(156, 156, 488, 188, 30, 44, 50, 255);
  CUICtrl* ui = lobby.Ctrl();
  for (int id = items_ctrl::kJewelKindFirst; id < items_ctrl::kJewelLevelFirst + 5; ++id) ui->Draw(id);
  if (!g_Font) return;
  char text[24];
  g_Font->SetSize(15);
  for (int level = 0; level < 5; ++level) {
    // Counted again at each draw, so the figures follow the chosen kind and drop when a jewel is
    // used.
    std::snprintf(text, sizeof text, "%d개", CountFreeJewels(500 + 5 * s.jewelKind + level));
    g_Font->DrawText(text, 210 + 95 * level, 320, 1, 255, 226, 150, 255);
  }
}

void DrawInvenPop(CLobby& lobby) {
  const ItemsState& s = lobby.items;
  g_Grp->FillRect(420, 128, 304, 330, 120, 80, 40, 255);
  g_Grp->FillRect(426, 170, 292, 226, 36, 26, 16, 255);
  CUICtrl* ui = lobby.Ctrl();
  for (int id = items_ctrl::kTabFirst; id <= items_ctrl::kNextPage; ++id) ui->Draw(id);
  for (int i = 0; i < kItemsPerPage; ++i) {
    // The list is indexed across pages, and the last page stops at its last item.
    const int n = s.page * kItemsPerPage + i;
    if (n >= s.listCount) break;
    const _ITEMINFO* info = Info(s.list[n]);
    // The place stays empty when a listed slot has no record; the items after it do not move up.
    if (!info) continue;
    // Five columns are filled row by row. Item 7 of a page is in column 2, row 1, with its centre
    // at 567, 254.
    const int cx = kGridX + 26 + kCell * (i % 5), cy = kGridY + 26 + kCell * (i / 5);
    // The mask keeps the frame within 83 to 86 whatever the grade.
    g_Grp->SpriteBlt3(lobby_slot::kCommon, 83 + (info->num[kItemNumGrade] & 3), cx, cy, 0.6f, 0.6f);
    g_Inventory->DrawItem(info->num[kItemNumId], cx, cy, 0.7f, 0, 0);
  }
  if (!g_Font) return;
  const int held = g_Inventory->GetTotalItemCnt();
  // Blinks when more is held than the bag's size, ten ticks of every twenty; a bag that is exactly
  // full does not. Green and blue drop to 40, which turns the figures red.
  const bool flash = held > g_totalInvenSize && g_ProcTimer % 20 < 10;
  char text[24];
  g_Font->SetSize(16);
  std::snprintf(text, sizeof text, "%d", held);
  g_Font->DrawText(text, 601, 440, 2, 255, flash ? 40 : 255, flash ? 40 : 255, 255);
  std::snprintf(text, sizeof text, "/%d", g_totalInvenSize);
  g_Font->DrawText(text, 603, 440, 0, 255, flash ? 40 : 255, flash ? 40 : 255, 255);
}
}  // namespace

void CreateInvenPop(CLobby& lobby) {
  ItemsState& s = lobby.items;
  // An open inventory is left as it is, with its page and list.
  if (s.inventory) return;
  s.inventory = true;
  s.page = 0;
  CUICtrl* ui = lobby.Ctrl();
  for (int i = 0; i < 4; ++i) ui->Create(UI_BUTTON, items_ctrl::kTabFirst + i, static_cast<float>(466 + 70 * i), 150, 0, 0);
  ui->Create(UI_BUTTON, items_ctrl::kPrevPage, 450, 430, 0, 0);
  ui->SetImage(items_ctrl::kPrevPage, kInvenSlot, 1);
  ui->Create(UI_BUTTON, items_ctrl::kNextPage, 694, 430, 0, 0);
  ui->SetImage(items_ctrl::kNextPage, kInvenSlot, 2);
  // Comes after the tabs are created, because it sets their pictures. It also builds the list for
  // the tab kept from before.
  SortItem(lobby, s.tab);
  LOG_DEBUG("ITEM", "inventory popup: %d items", s.listCount);
}

// Ends when nothing is left to close, since each pass closes one layer.
void CloseItemPops(CLobby& lobby) {
  while (CloseInnermostItemPop(lobby)) {
  }
}

// The order matters: the jewel popup lies over the item popup and that over the inventory, and
// closing one enables the buttons of the layer below. Returns false when none was open.
bool CloseInnermostItemPop(CLobby& lobby) {
  ItemsState& s = lobby.items;
  if (s.jewelPop) DestroyJewelPop(lobby);
  else if (s.itemPop) DestroyItemPop(lobby);
  else if (s.inventory) DestroyInvenPop(lobby);
  else return false;
  return true;
}

bool ItemPopsOpen(const CLobby& lobby) { return lobby.items.inventory || lobby.items.itemPop || lobby.items.jewelPop; }

void DrawItemPops(CLobby& lobby) {
  if (!g_Grp || !g_Inventory) return;
  const ItemsState& s = lobby.items;
  // Drawn from the lowest layer up, the reverse of the closing order.
  if (s.inventory) DrawInvenPop(lobby);
  if (s.itemPop) DrawItemPop(lobby);
  if (s.jewelPop) DrawJewelPop(lobby);
}

// The general is an index into the owned generals. The three frames are drawn even when an
// equipment slot is empty.
void DrawItemEquipIcons(CLobby& lobby, int general) {
  const _GETUNIT* u = g_Inventory ? g_Inventory->GetUnit(general) : nullptr;
  if (!u || !g_Grp) return;
  for (int p = 0; p < 3; ++p) {
    g_Grp->FillRect(kEquipX[p] - 28, kEquipY - 28, 56, 56, 24, 18, 10, 255);
    g_Grp->DrawRect(kEquipX[p] - 28, kEquipY - 28, 56, 56, 214, 172, 90, 2);
    const _ITEMINFO* info = Info(u->equip[p]);
    if (info) g_Inventory->DrawItem(info->num[kItemNumId], kEquipX[p], kEquipY, 0.8f, 0, 0);
  }
}

// Runs the enhancement's result: 1 is a success, 2 a failure and 0 nothing. The flash advances
// here with each draw rather than in a processing step, so drawing twice a frame would double its
// speed.
void DrawItemEnhanceResult(CLobby& lobby) {
  ItemsState& s = lobby.items;
  if (s.result == 0 || !g_Grp) return;
  if (s.resultCount < 255) {
    // From the starting 20 the strength grows by 10 and stops at 255, which takes 24 draws.
    s.resultCount = s.resultCount + 10 > 255 ? 255 : s.resultCount + 10;
    g_Grp->FillRect(0, 0, 800, 480, 255, 255, 255, s.resultCount);
    // A failure goes on to its notice in the same draw that reaches 255. A success returns here
    // and shows its picture from the next draw.
    if (s.resultCount < 255 || s.result != 2) return;
  }
  if (s.result == 2) {
    // Cleared with the notice, so it is given once and touches work again.
    s.result = 0;
    lobby.Notice("<R>  <R>               죄송합니다. 강화에 실패 하셨습니다.");
    return;
  }
  g_Grp->FillRect(0, 0, 800, 480, 0, 0, 0, 176);
  // Moves the picture down by 0 to 2 pixels over twenty ticks: tick 3 gives 0, tick 7 gives 1 and
  // tick 10 gives 2.
  const int bob = (g_ProcTimer % 20 < 10 ? g_ProcTimer % 10 : 10 - g_ProcTimer % 10) / 5;
  g_Grp->SpriteBlt(kEnforceSlot, 0, 400, static_cast<float>(220 + bob));
  const _ITEMINFO* info = Info(s.resultSlot);
  if (!info) return;
  g_Inventory->DrawItem(info->num[kItemNumId], 400, 220, 1.2f, 0, 0);
  if (!g_Font) return;
  char text[96];
  std::snprintf(text, sizeof text, "%s (+%d)", info->name, g_Inventory->m_ItemLv[s.resultSlot] - 1);
  g_Font->SetSize(22);
  g_Font->DrawText(text, 400, 320, 1, 255, 255, 255, 255);
}

bool ItemsTouch(CLobby& lobby, int x, int y) {
  ItemsState& s = lobby.items;
  // A success ends here, and the picture loaded for it in ItemsPopup is released. Waiting for 255
  // keeps a touch during the flash from closing it early.
  if (s.result == 1 && s.resultCount >= 255) {  // the success picture stays until a touch
    s.result = 0;
    Pictures().UnloadSprite(kEnforceSlot);
    return true;
  }
  // Touches are used up while the flash runs, so nothing below reacts.
  if (s.result != 0) return true;
  // With a deeper popup open the grid and the equipment icons must not react; the touch is left
  // for others.
  if (!lobby.command.hero.open || s.itemPop || s.jewelPop) return false;
  if (s.inventory && x >= kGridX && x <= 711 && y >= kGridY && y <= 393) {
    const int col = (x - 432) / kCell, row = (y - 173) / kCell;
    const int n = s.page * kItemsPerPage + row * 5 + col;
    // The outer limits reach a little past the grid: x = 711 gives column 5 and y = 393 gives row
    // 4. Both are tested again here, or such a touch would pick an item from another cell.
    if (col < 5 && row < 4 && n < s.listCount) CreateItemPop(lobby, s.list[n]);
    return true;
  }
  if (y >= 397 && y <= 461) {
    const _GETUNIT* u = g_Inventory->GetUnit(Hero(lobby));
    for (int p = 0; p < 3 && u; ++p) {
      if (x < kEquipTouch[p][0] || x > kEquipTouch[p][1]) continue;
      // An empty equipment slot still uses up the touch.
      if (Info(u->equip[p])) {
        // The inventory has to be open before the item popup, which disables that popup's buttons
        // and returns to it on closing.
        if (!s.inventory) CreateInvenPop(lobby);
        CreateItemPop(lobby, u->equip[p]);
      }
      return true;
    }
  }
  return false;
}

bool ItemsButton(CLobby& lobby, int id) {
  ItemsState& s = lobby.items;
  switch (id) {
    // The four tab ids. SortItem stores the pressed id itself as the tab.
    case 287: case 288: case 289: case 290:
      if (!s.inventory) return false;
      s.page = 0;
      SortItem(lobby, id);
      return true;
    case items_ctrl::kPrevPage:
      if (s.page > 0) --s.page;
      return true;
    case items_ctrl::kNextPage:
      // There is a next page when its first index is below the count, so an exactly full last page
      // leads nowhere.
      if (kItemsPerPage * (s.page + 1) < s.listCount) ++s.page;
      return true;
    case items_ctrl::kClose: DestroyItemPop(lobby); return true;
    case items_ctrl::kEquip:
      if (!s.itemPop) return false;
      Ask("<R>  <R>                    아이템을 장착하시겠습니까?", items_code::kEquip, s.itemSlot);
      return true;
    case items_ctrl::kSell: {
      const _ITEMINFO* info = Info(s.itemSlot);
      // The record is needed for the price in the question, so a sale cannot be asked for an empty
      // slot.
      if (!s.itemPop || !info) return false;
      char text[160];
      std::snprintf(text, sizeof text, "<R>  <R>                    아이템을 판매 하시겠습니까?<R>                    판매가격:%d",
                    info->price);
      Ask(text, items_code::kSell, s.itemSlot);
      return true;
    }
    case items_ctrl::kEnhance: {
      if (!s.itemPop) return false;
      const ItemEnhanceOffer o = ItemEnhanceOfferFor(s.itemSlot);
      // A refused offer uses up the press without a message, unlike one at the highest level.
      if (!o.allowed) return true;
      if (o.atMax) {
        lobby.Notice("<R>  <R>                       이미 최대 강화 단계입니다.");
        return true;
      }
      char text[200];
      // The chance and the price are shown here; the enhancement itself waits for the answer in
      // ItemsPopup.
      std::snprintf(text, sizeof text,
                    "<R>  <R>          아이템 강화를 하시겠습니까?<R>         성공 확률 : %d%%    강화 비용 : 엽전 %d", o.rate,
                    o.price);
      Ask(text, items_code::kEnhance, s.itemSlot);
      return true;
    }
    case items_ctrl::kJewels:
      if (!s.itemPop) return false;
      CreateJewelPop(lobby);
      return true;
    default: break;
  }
  if (id >= items_ctrl::kJewelKindFirst && id < items_ctrl::kJewelKindFirst + 4 && s.jewelPop) {
    s.jewelKind = id - items_ctrl::kJewelKindFirst;
    SetJewelButtons(lobby);
    return true;
  }
  if (id >= items_ctrl::kJewelLevelFirst && id < items_ctrl::kJewelLevelFirst + 5 && s.jewelPop) {
    // The level travels in the code, while the kind stays in jewelKind and is read when the answer
    // comes.
    Ask("<R>  <R>                       보석을 장착하시겠습니까?", items_code::kJewelFirst + id - items_ctrl::kJewelLevelFirst,
        s.itemSlot);
    return true;
  }
  return false;
}

// Carries out a confirmed question. Codes that are not its own, or an answer after the item popup
// has closed, are returned as not handled.
bool ItemsPopup(CLobby& lobby, int code, int value) {
  ItemsState& s = lobby.items;
  const bool mine = code == items_code::kEquip || code == items_code::kSell || code == items_code::kEnhance ||
                    (code >= items_code::kJewelFirst && code < items_code::kJewelFirst + 5);
  if (!mine || !s.itemPop) return false;
  if (g_PopupCtrl) g_PopupCtrl->Destroy();
  // Copied because DestroyItemPop resets itemSlot to -1, while the equip, sale and enhancement
  // branches use the slot around that call.
  const int slot = s.itemSlot;
  if (code == items_code::kEquip) {
    if (EquipOwnedItem(Hero(lobby), slot)) {
      LOG_INFO("ITEM", "slot %d equipped by general %d", slot, Hero(lobby));
      Sounds().Play(4, false);
      SaveItems();
    }
    // The popup closes even when the item could not be equipped, but the sound and the save belong
    // to a success.
    DestroyItemPop(lobby);
    CreateInvenList(lobby);
  } else if (code == items_code::kSell) {
    const int price = SellOwnedItem(slot);
    LOG_INFO("ITEM", "slot %d sold for %d brass", slot, price);
    DestroyItemPop(lobby);
    CreateInvenList(lobby);
    SaveItems();
    if (g_FileManager) g_FileManager->SaveData();
  } else if (code == items_code::kEnhance) {
    const int r = EnhanceOwnedItem(slot);
    // With too little brass the item popup stays open and no result starts.
    if (r == -1) {
      lobby.Shortage(lobby_code::kNoBrass);
      return true;
    }
    LOG_INFO("ITEM", "slot %d enhance %s: level %d", slot, r == 1 ? "succeeded" : "failed", g_Inventory->m_ItemLv[slot]);
    s.result = r == 1 ? 1 : 2;
    // The flash starts from this strength in DrawItemEnhanceResult.
    s.resultCount = 20;
    // Kept apart from itemSlot, which is reset below, as the result picture is drawn after the
    // popup has closed.
    s.resultSlot = slot;
    // Loaded for a success alone; ItemsTouch releases it when the picture is dismissed.
    if (r == 1) Pictures().LoadSprite(kEnforceSlot, "iteminfo/itemenforce");
    DestroyItemPop(lobby);
    CreateInvenList(lobby);
  } else {
    // Passed by address because SocketJewel may move the item to another slot; the popup must then
    // follow it.
    int target = slot;
    const int level = code - items_code::kJewelFirst;
    // The number is built as in SetJewelButtons: kind 1 at level 2 is 500 + 5 + 2 = 507.
    const int r = SocketJewel(&target, 500 + 5 * s.jewelKind + level);
    // 0 means the sockets are full. Nothing is saved, and both popups stay open.
    if (r == 0) {
      lobby.Notice("<R>  <R>                         보석슬롯이 꽉 찼습니다!");
      return true;
    }
    if (r == 1) {
      LOG_INFO("ITEM", "jewel %d set into slot %d", 500 + 5 * s.jewelKind + level, target);
      s.itemSlot = target;
      SaveItems();
    }
    CreateInvenList(lobby);
    // Counts again, so a level whose last free jewel was just used can no longer be pressed.
    SetJewelButtons(lobby);
  }
  return true;
}
