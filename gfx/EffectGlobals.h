#pragma once
// Globals the screen effects read and change. They belong to the battle screen, the lobby and the
// script engine; they are defined once here so that the effects link on their own. Other code
// declares them by including this header, never by defining them again.
class Sprite;

extern int g_ComboCnt;        // battle: hits in the current combo
extern int g_RoundShowTime;   // battle: set while the round banner shows
extern int g_TurnBack;        // battle: a pending turn-back request
extern Sprite* g_ImgBox[9];   // lobby: the conquest reward box pictures "box/box0%d"
extern Sprite* g_DialogFace;  // script engine: the dialog-face picture "face/dialog/%d"
// Brass coins for conquest maps 1..10.
extern const int g_QunqurGold[10];
