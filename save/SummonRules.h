#pragma once
// The hotel's draws and sales, without a screen: what a summon costs, which grade and which
// general or item it gives, and fine wine for gold coins.
#include <cstdint>

enum SummonKind { kSummonSingle = 0, kSummonTen = 1, kSummonHonour = 2, kSummonItem = 3 };

constexpr int64_t kFreeSummonPeriod = 172800000;  // 48 hours between free single draws
constexpr int kSummonSinglePrice = 30;             // gold coins
constexpr int kSummonTenPrice = 270;
constexpr int kSummonItemPrice = 20;
constexpr int kSummonHonourPrice = 200;            // honour points
constexpr int kSummonTenCount = 10;
constexpr int kTutorialSummonUnit = 407;

// The lobby tutorial's hook: while a tutorial script runs, every general draw gives this unit
// (kTutorialSummonUnit); 0 draws normally.
extern int g_SummonFixedUnit;

// The grade a draw r (0..999) gives for a kind.
int SummonGrade(int kind, int r);

enum SummonPay { kSummonPaid = 0, kSummonFree = 1, kSummonNoGold = 2, kSummonNoHonour = 3, kSummonNoRoom = 4 };
// Takes the price of one draw of a kind (the ten-draw pays once for ten). A single draw is free
// while the free-summon timer is 0, and restarts it. Counters: the ten-draw's achievement, the
// honour draw's daily mission. Nothing is taken when the currency is short, nor when what the
// draw gives could not be kept (a full bag, or no room under the hard limit of owned generals;
// a roster over its capacity still takes them).
int PayForSummon(int kind);

// One draw: a general (kinds 0..2, given at its default grade) or an item (kind 3, no option).
// Returns the unit number, or 10000 + the item's table index, or -1 when nothing could be given.
int DrawSummon(int kind);
// The unit table index of a random general of the grade (one grade lower, and so on, when the
// catalogue has none), or -1.
int DrawSummonGeneral(int grade);

// The item table index of a random item of the grade numbered below 1000, or -1 when there is none.
int DrawItemOfGrade(int grade);

// Fine wine: 1 for 10 gold coins or 11 for 99. false (nothing taken) when the coins are short or
// the count is neither.
bool CanBuyWine(int count);
bool BuyWine(int count);
