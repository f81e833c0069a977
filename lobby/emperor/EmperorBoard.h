#pragma once
// The emperor's dice board (card 379 of the special battles): the ring of 24 squares, the throw
// button held to charge, buying a die and taking the last throw back. The board's rules are in
// save/DiceBoardRules.h; this window plays them, pays their notices and shows a won general.
#include "lobby/common/GeneralReveal.h"

struct LobbyScreen;

namespace emperor_ids {
constexpr int kThrow = 417, kBuyDie = 418, kStepBack = 419;
constexpr int kSheetSlot = 425;  // "emperor/emperor"
constexpr int kCloseCode = 6;    // a popup answer that closes the board
}  // namespace emperor_ids

// Frames of the "emperor/emperor" sheet.
namespace emperor_frame {
constexpr int kDieFirst = 0;     // 0..5: the die showing 1..6
constexpr int kSquareFirst = 11; // 11..19: a square of kind 0..8
constexpr int kToken = 20;
constexpr int kDieShadow = 21;
constexpr int kBackground = 28;
constexpr int kThrow = 29, kBuyDie = 30, kStepBack = 31;
constexpr int kGaugeBack = 32, kGaugeFill = 33;
constexpr int kGradeFirst = 46;  // 46..50: an item grade's badge
constexpr int kStar = 51;
}  // namespace emperor_frame

struct EmperorState {
  bool mirror = false;  // the token faces left (right column and bottom row)
  int wonUnit = -1;     // the general being shown, -1 none
  GeneralReveal reveal; // its result screen
};
EmperorState& Emperor();

extern const LobbyScreen kEmperorWindow;
