#pragma once
// The items' rules without a screen: equipping, selling and enhancing an owned item, and setting
// jewels into its three sockets.
//
// Jewels are items 500..519 (500 + 5 x kind + level; kind 0 attack, 1 defence, 2 life, 3 turn
// speed). Items 500..520 are never enhanced, worn or given jewels.

// Enhancement chance in percent and price in brass, by the stored level 1..10 (and the grade 0..4).
extern const int g_ItemEnforceRate[10];
extern const int g_ItemEnforcePrice[5][10];
constexpr int kItemLevelMax = 10;  // stored level; shown as +level - 1

// The item number of an owned slot, or -1 for an empty or bad slot.
int ItemNumberAt(int slot);
bool IsJewelItem(int itemNum);
// Free: owned, worn by nobody.
bool IsFreeItem(int slot);

// Fills list[0..) with the free items of the tab (-1 every kind, else the equipment place 0..2), in
// slot order. Returns their number.
int ListFreeItems(int place, int* list, int capacity);
// Free jewels of one code.
int CountFreeJewels(int code);

// Equips a free item on a general in the place of its kind; whatever the general wore there is
// freed. 1 done, 0 refused (a jewel, a bad slot or general).
int EquipOwnedItem(int general, int slot);
// Sells an item (worn or not): the brass of its sale price, the achievement counter of sales. The
// later slots shift down. Returns the price, or -1 when refused.
int SellOwnedItem(int slot);

struct ItemEnhanceOffer {
  bool allowed = false;  // false: a jewel or a bad slot
  bool atMax = false;    // stored level above 10
  int rate = 0;
  int price = 0;
};
ItemEnhanceOffer ItemEnhanceOfferFor(int slot);
// An attempt: 1 success, 0 failure (the price is taken either way), -1 not enough brass (nothing
// taken), -2 refused. The draw is made first, so an attempt always moves the generator.
int EnhanceOwnedItem(int slot);

// Sets a free jewel of the code into the item's first empty socket. The jewel item is used up (it
// leaves the bag). 1 done, 0 every socket full, -1 refused (no such jewel, or the item is a jewel).
int SocketJewel(int* slot, int code);  // *slot follows the item when later slots move down
