#pragma once
// The jail (mode 109): the prisoners with their chances and escape times, the selected prisoner
// large, and the recruit, favour and exile buttons, each playing its effect after the rules in
// save/JailRules.h have decided.
#include <cstdint>

#include "save/Inventory.h"

struct LobbyScreen;
class Sprite;

constexpr int kJailRowHeight = 68;
constexpr int kJailEffectImages = 10;

enum JailEffect {
  kJailIdle = 0,
  kJailRecruitFx = 1,
  kJailFavourFx = 2,
  kJailExileFx = 3,
  kJailExileFade = 4,
  kJailExileFade2 = 5,
  kJailFavourFade = 6,
  kJailRecruited = 7,  // waits for a touch
};

struct JailState {
  int order[kJailMax] = {};  // display row -> prisoner index
  int count = 0;
  int selected = -1;         // display row, -1 none
  int sortKey = 119;         // 119 time left, 120 grade, 121 chance, 122 attribute
  bool sortDown = false;
  int effect = kJailIdle;
  int effectFrame = 0;
  bool recruitJoined = false;
  _JAILUNIT shown = {};      // the prisoner the effect is about (it may have left the records)
  int standUnit = -1;        // the general whose sheet is in the stand slot
  Sprite* fx[kJailEffectImages] = {};
  Sprite* faces[kJailMax] = {};  // by display row
};

extern const LobbyScreen kJailScreen;
// The open jail's state (for tests).
JailState& JailScreenState();
