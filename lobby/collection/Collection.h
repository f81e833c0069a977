#pragma once
// The collection (town button 116): every catalogue general in pages of twenty, filtered by class,
// the ones the player does not own dimmed, and a card for each.
struct LobbyScreen;

constexpr int kDogamListMax = 100;
constexpr int kDogamPageSize = 20;

struct DogamList {
  int index[kDogamListMax];  // unit-table indices, -1 empty
  int count = 0;
};
// Fills the list with the catalogue generals of a tab (668..671 classes 1..4, 672 all).
void SortDogamList(int tab, DogamList* list);
// The page before or after, wrapping; the last page is count / 20.
int DogamPrevPage(int page, int count);
int DogamNextPage(int page, int count);

extern const LobbyScreen kCollectionScreen;
