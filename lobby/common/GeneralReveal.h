#pragma once
// The reveal of a general or item just gained: a glowing backdrop, the appear effect, then the
// general standing (or the item) with its grade and name, and "touch the screen" once a touch may
// end it. The hotel's draws and the wanted hunt's recruits show it; the owner counts its frames
// and decides what a touch does.
class Sprite;

constexpr int kGetChaFxImages = 11;
constexpr int kGetChaTouchFrame = 45;  // a touch before it does not continue
constexpr int kGetChaAppearFrames = 60;
constexpr int kRevealItem = 10000;  // drawn values from here on are 10000 + an item table index

struct GeneralReveal {
  bool shown = false;
  int frame = 0;        // frames since it appeared
  int drawn = -1;       // unit number, or kRevealItem + item table index
  int grade = 0;
  int standUnit = -1;   // the general whose sheet is in the stand slot
  Sprite* fx[kGetChaFxImages] = {};
  bool itemFx = false;  // which effect set is loaded
  Sprite* back[7] = {};
  Sprite* base[2] = {};
  Sprite* rank[9] = {};
  Sprite* mark = nullptr;
};

// Loads the backdrop, base, grade and star pictures (at a screen's entry).
void LoadRevealPictures(GeneralReveal& r);
// Frees every picture the reveal holds, the stand sheet included.
void FreeRevealPictures(GeneralReveal& r);
// Starts showing `drawn` at `grade`: its stand sheet or the item effect is loaded, the sound plays.
void ShowReveal(GeneralReveal& r, int drawn, int grade);
// One frame of the appearance while shown.
void StepReveal(GeneralReveal& r);
// Whether a touch may end it now.
bool RevealTakesTouch(const GeneralReveal& r);
// The veil, the effect, the result, its name and the touch prompt.
void DrawReveal(const GeneralReveal& r);
