#pragma once
// The roster's rules without a screen: the order of the command center's list, placing generals in
// a party, selling a general and what a sale pays.
#include <cstdint>

// Brass coins a general of grade 0..5 sells for; any other grade sells for nothing.
extern const int g_SellGeneraPrice[6];
int GeneralSellPrice(int grade);

// The list's sort keys are the ids of their buttons.
enum RosterSortKey { kSortAll = 119, kSortGrade = 120, kSortLevel = 121, kSortAttr = 122 };
struct _GETUNIT;
// A general's value under a sort key: its grade, level or attribute, or for kSortAll its
// acquisition stamp.
int64_t RosterSortValue(int key, const _GETUNIT& u);
constexpr int kSortKeyCount = 4;

// Writes the display order of the owned generals into order[0..count) (count = the owned number):
// descending by the key, the party's members pinned so that they always come first, then reversed
// when the key's direction flag is set. dirFlag is the flag of `key`. Returns count.
int SortRoster(int key, int dirFlag, int* order, int capacity);

// Puts a general into a party place: nothing when it already stands there, the two places exchange
// their generals when it stands in another one, otherwise the place takes it. party is five
// entries (the party or the seize party). Returns the other place that changed, or -1.
int PlaceInParty(int* party, int place, int general);

// Selling: -1 refused (the general stands in the party or is not owned); otherwise the brass paid.
// The general leaves with the items it wears; the parties' later indices shift down.
constexpr int kSellRefusedParty = -1;
int SellGeneral(int general);
bool InParty(int general);
