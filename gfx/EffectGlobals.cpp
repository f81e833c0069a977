/*
 * Defines the effects' shared picture pointers and the coin table.
 */
#include "gfx/EffectGlobals.h"

Sprite* g_ImgBox[9] = {};
Sprite* g_DialogFace = nullptr;
const int g_QunqurGold[10] = {2000, 3000, 4500, 6500, 9000, 12000, 16000, 21000, 27000, 35000};
