#pragma once
// The seize conquest window (card 378): ten cities on the map, fought in turn with the seize party.
// A won city is conquered with a tap (the reward box pays), which opens the next; an open or
// conquered city shows its detail: the holder, the five enemies (fallen ones greyed "사망"), the
// seize party with its carried lives, and the start.
struct LobbyScreen;

namespace seize_ids {
constexpr int kCityFirst = 300;  // 300..309
constexpr int kStart = 385, kCloseDetail = 386;
constexpr int kMapSlot = 31;       // "stage/seize": city buttons by state
constexpr int kConquerSlot = 58;   // "stage/conquer": the detail's two buttons
}  // namespace seize_ids

// City states of g_SeizeInfo.
enum SeizeCityState { kCityLocked = 0, kCityOpen = 1, kCityWon = 2, kCityConquered = 3 };

struct SeizeWindowState {
  bool detail = false;
  int city = 0;
};
SeizeWindowState& SeizeWindow();

constexpr int kSeizeCities = 10;
// The centre of city k's picture on the map (the wanted hunt's region map shares the cities).
void SeizeCityCentre(int k, int* x, int* y);

// The seize battle file of city k (0..9).
void SeizeBattlePath(int city, char* out, int size);

extern const LobbyScreen kSeizeWindow;
