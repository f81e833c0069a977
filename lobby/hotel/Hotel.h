#pragma once
// The hotel (mode 105): the summoning rows (single, ten, honour, item draws and fine wine) in a
// scrolling list, and the result screen of a draw over it. The rules are in save/SummonRules.h.
#include "lobby/common/GeneralReveal.h"

class CLobby;
struct LobbyScreen;

struct HotelState {
  bool resultShown = false;
  int owed = 0;          // draws a ten-draw still owes
  GeneralReveal reveal;  // the result screen: the drawn general or item
  int placedOffset = -1;  // what the rows were last placed for
  bool placedShown = false;
};

extern const LobbyScreen kHotelScreen;
HotelState& HotelScreenState();
// The timer code's message that the free summon is ready (10019): the single row shows it at once.
void HotelFreeSummonReady(CLobby& lobby);
