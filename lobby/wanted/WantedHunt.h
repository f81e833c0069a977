#pragma once
// The wanted hunt (card 382): the window of the six regions and their two targets with the catch
// counts and the recruit buttons, and over it the region map whose cities are searched, one
// ticket a search, for the target or a small event. The rules are in save/WantedRules.h.
#include "lobby/common/GeneralReveal.h"

class CLobby;
class Sprite;
struct LobbyScreen;

namespace wanted_ids {
constexpr int kTabFirst = 423;                  // 423..428, one per region
constexpr int kTarget0 = 429, kTarget1 = 430;   // choose a target: the map opens
constexpr int kRecruit0 = 431, kRecruit1 = 432;
constexpr int kMapWindow = 433;                 // the region map's row, inside the window
constexpr int kCityFirst = 300;                 // 300..309 on the map
constexpr int kArrowLeft = 311, kArrowRight = 312;
constexpr int kSheetSlot = 205;                 // "reward/reward"
constexpr int kMapSlot = 31;                    // "stage/seize": the cities
constexpr int kCodeEvent = 32, kCodeSearch = 33;
constexpr int kSearchFrames = 120;
}  // namespace wanted_ids

struct WantedHuntState {
  int search = 0;                 // 0 idle, 1..120 while a search runs
  int city = -1;                  // the city searched
  Sprite* picture = nullptr;      // the event's picture, loaded when the search ends
  bool pictureShown = false;      // shown once its notice is confirmed
  bool recruit1Used = false;      // the second target's button rests after a recruit
  Sprite* face[2] = {};
  int faceUnit[2] = {-1, -1};
  Sprite* regionMap = nullptr;
  int pulse = 0;                  // the chosen tab's glow
  GeneralReveal reveal;           // a general just recruited
};
WantedHuntState& WantedHunt();

// Applies the region tab: which tabs, targets and recruit buttons answer, and the targets' faces.
void SetWantedTab(CLobby& lobby, int region);
// Gives back the window's and the map's pictures: the lobby leaves its windows open under a
// battle, and opens them anew after it.
void ReleaseWantedPictures();
// The region's name as the window and the map show it.
const char* WantedRegionName(int region);
// The battle file of the hunted target: "battledata/wanted/w%d_%d.btl" with region + 1, target.
void WantedBattlePath(int region, int target, char* out, int size);

extern const LobbyScreen kWantedWindow, kWantedMapWindow;
