#pragma once
// The hotel (mode 105): the summoning rows (single, ten, honour, item draws and fine wine) in a
// scrolling list, and the result screen of a draw over it. The rules are in save/SummonRules.h.
class CLobby;
struct LobbyScreen;
class Sprite;

constexpr int kGetChaFxImages = 11;
constexpr int kGetChaTouchFrame = 45;  // a touch before it does not continue
constexpr int kGetChaAppearFrames = 60;

struct HotelState {
  bool resultShown = false;
  int frame = 0;         // frames since the result appeared
  int drawn = -1;        // unit number, or 10000 + item table index
  int owed = 0;          // draws a ten-draw still owes
  int grade = 0;         // the grade of the shown result
  int standUnit = -1;    // the general whose sheet is in the stand slot
  Sprite* fx[kGetChaFxImages] = {};
  bool itemFx = false;   // which effect set is loaded
  Sprite* back[7] = {};
  Sprite* base[2] = {};
  Sprite* rank[9] = {};
  Sprite* mark = nullptr;
  int placedOffset = -1;  // what the rows were last placed for
  bool placedShown = false;
};

extern const LobbyScreen kHotelScreen;
HotelState& HotelScreenState();

// The same result screen for a general won elsewhere (a state of the caller's own): loads its
// pictures and starts it; the close drops them again. Draw it with DrawGetChaResult (HotelDraw.h)
// and count its frames in s.frame.
void ShowGeneralReveal(HotelState& s, int unit, int grade);
void CloseGeneralReveal(HotelState& s);
// The timer code's message that the free summon is ready (10019): the single row shows it at once.
void HotelFreeSummonReady(CLobby& lobby);
