#include "gfx/EffectGlobals.h"

int g_ComboCnt = 0;
int g_RoundShowTime = 0;
int g_TurnBack = 0;
Sprite* g_ImgBox[9] = {};
Sprite* g_DialogFace = nullptr;
const int g_QunqurGold[10] = {2000, 3000, 4500, 6500, 9000, 12000, 16000, 21000, 27000, 35000};
