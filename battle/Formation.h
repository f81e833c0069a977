#pragma once
// The sixteen built-in formations: their attributes and target weights (g_FomationAttr), the screen
// places of their five members (g_Position, player side; the enemy side is mirrored) and the row of
// each place (g_PositionTargetInfo: 1 front, 2 middle, 3 back). Also the stat kind names.
#include <cstdint>

constexpr int kFormationCount = 16;
constexpr int kFormationPlaces = 5;
constexpr int kStatKinds = 10;  // 0 attack .. 9 attribute attack

struct _FORMATIONATTR {
  int16_t cls;         // 1..4
  int16_t price;       // gold coins
  int16_t kind1;       // first attribute kind, -1 none
  int16_t kind2;       // second attribute kind, -1 none
  int16_t value1;
  int16_t value2;
  char name[20];
  int16_t weight[kFormationPlaces];  // chance of each place being targeted
};

extern _FORMATIONATTR g_FomationAttr[kFormationCount];
extern const float g_Position[kFormationCount][kFormationPlaces][2];
extern const int32_t g_PositionTargetInfo[kFormationCount][kFormationPlaces];
extern const char g_strBuffText[kStatKinds][40];

// Clears the formation table and fills it with the built-in formations (start-up).
void InitFormationAttr();
// A formation number checked against the table: outside 0..15 gives 0 (and a debug line).
int ClampFormation(int formation);
// Screen place of a formation member; the enemy side mirrors the player side around x = 400.
void GetFormationPos(int formation, int place, bool enemy, float* x, float* y);

// Formation part of a unit's total of stat `kind`: the class bonus for player units (class 2 attack,
// 3 defence, 4 life: the player's level of that formation + 1), then the positive attributes of the
// own formation that name `kind`, and the absolute own second value when it is negative and the
// opposing formation's second attribute names `kind`.
int GetFormationBonus(int ownFormation, int oppFormation, int kind, bool player);
// The value of an attribute of kind 10 (regeneration), 11 (cool-down) or 12 (invincible turns) that
// a formation carries in either of its two attributes; 0 when it has none.
int GetFormationSpecial(int formation, int kind);
