#pragma once
// Items and jewels over the hero popup: the inventory popup (tabs, pages, the held/bag count), the
// item popup (equip, sell, enhance), the jewel popup, the hero's equipment icons and the flash
// that shows an enhancement's result.
class CLobby;

namespace items_ctrl {
constexpr int kTabFirst = 287;  // 287 every kind, 288..290 equipment places 0..2
constexpr int kPrevPage = 292;
constexpr int kNextPage = 293;
constexpr int kEnhance = 294;
constexpr int kJewels = 295;
constexpr int kEquip = 296;
constexpr int kSell = 297;
constexpr int kClose = 298;
constexpr int kJewelKindFirst = 368;   // 368..371
constexpr int kJewelLevelFirst = 372;  // 372..376
}  // namespace items_ctrl

namespace items_code {
constexpr int kEquip = 7;
constexpr int kJewelFirst = 8;  // 8..12: a jewel of level code - 8
constexpr int kSell = 48;
constexpr int kEnhance = 54;
}  // namespace items_code

constexpr int kItemsPerPage = 20;

struct ItemsState {
  bool inventory = false;
  int tab = items_ctrl::kTabFirst;
  int list[200] = {};
  int listCount = 0;
  int page = 0;
  bool itemPop = false;
  int itemSlot = -1;
  bool jewelPop = false;
  int jewelKind = 0;
  int result = 0;       // 0 none, 1 success, 2 failure
  int resultCount = 0;  // the flash's alpha
  int resultSlot = -1;
};

void CreateInvenPop(CLobby& lobby);
// Closes the jewel, item and inventory popups, innermost first (all of them).
void CloseItemPops(CLobby& lobby);
// Closes the innermost open item window; false when none was open.
bool CloseInnermostItemPop(CLobby& lobby);
bool ItemPopsOpen(const CLobby& lobby);
void DrawItemPops(CLobby& lobby);
void DrawItemEquipIcons(CLobby& lobby, int general);
void DrawItemEnhanceResult(CLobby& lobby);
bool ItemsTouch(CLobby& lobby, int x, int y);
bool ItemsButton(CLobby& lobby, int id);
bool ItemsPopup(CLobby& lobby, int code, int value);
