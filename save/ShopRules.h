#pragma once
// The shop's list and purchases, without a screen: the twelve offers drawn by grade band, a buy,
// the paid refresh. The offers live in the profile (g_SellList ... g_SellState, "shopinfo").

constexpr int kShopSlots = 12;
constexpr int kShopRefreshPrice = 10;  // gold coins

// One grade band of the rebuild: a draw r (0..99) at most `below - 1` falls in it.
struct ShopBand {
  int below;          // r below this (and at least the previous band's) picks the band
  int currency;       // 0 gold coins, 1 brass
  int priceBase, priceSpan;    // price = base + random mod span
  int optionBase, optionSpan;  // option value = base + random mod span
  int grade;          // the item grade drawn
};
extern const ShopBand kShopBands[5];
// The band of a draw 0..99 (values outside count as the nearest end).
const ShopBand& ShopBandOf(int r);

// The option kind an item of the table gets: 3 + its kind (0..4), none (-1) for jewels.
int ShopOptionKind(int defIdx);

// Rebuilds the twelve offers (all unsold) and saves the shop.
void SetRefreshTime();

enum ShopBuyResult { kShopBought = 0, kShopNoGold = 1, kShopNoBrass = 2, kShopSold = 3, kShopBagFull = 4, kShopNoSlot = 5 };
// Buys slot s: refused when sold, when its currency is short or when the bag has no room;
// otherwise the price is taken, the item added with its option and the slot marked sold.
int BuyShopItem(int slot);
// Whether slot s was bought (slots outside the list count as sold).
bool ShopSlotSold(int slot);

// The paid refresh: 10 gold coins, then a new list. false when the coins are short.
bool RefreshShopPaid();
