#pragma once
// Pictures and tables the screen effects use that belong to the lobby and the script engine; they
// are defined once here so that the effects link on their own. The battle counters the effects
// read and change (combo, round banner, turn-back) are part of the battle state.
#include "battle/BattleGlobals.h"

class Sprite;

extern Sprite* g_ImgBox[9];   // lobby: the conquest reward box pictures "box/box0%d"
extern Sprite* g_DialogFace;  // script engine: the dialog-face picture "face/dialog/%d"
// Brass coins for conquest maps 1..10.
extern const int g_QunqurGold[10];
