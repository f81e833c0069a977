#pragma once
// The emperor's dice board without a screen: a ring of 24 squares, each but the start holding a
// reward that is paid every time the token lands on it. A throw spends a die, charges while its
// button is held (the charge only sets how high the die flies), rolls 1..6 with the module
// generator, walks the token square by square and pays the landing square. The board lives in
// memory only; the dice held (g_DiceCount) are saved with "seizeopen".
#include <cstdint>

constexpr int kBoardSquares = 24;
constexpr int kDicePathMax = 1200;
constexpr int kDiceGaugeMax = 400;
constexpr int kDiceRollFrames = 32;    // the die rolls on the ground before the result
constexpr int kDiceRewardFrames = 64;  // the pause after a landing
constexpr int kDieBuyPrice = 10;       // gold coins for one die
constexpr int kStepBackPrice = 3;      // gold coins to take the last throw back
constexpr float kNoStepBack = -100.0f; // g_PreDicePt while no step back is possible

enum DiceBoardState { kDiceIdle = 0, kDiceCharging = 1, kDiceThrowing = 2, kDiceReward = 5, kDiceMoving = 7 };
enum BoardSquareKind {
  kSquareStart = 0,
  kSquareFood = 1,
  kSquareItem = 2,     // value: the item grade
  kSquareGeneral = 3,  // value: the general's base grade
  kSquareHonour = 4,
  kSquareJewel = 5,    // value: the jewel's item number
  kSquareDice = 6,
  kSquareBrass = 7,
  kSquareGold = 8,
};

extern int g_BoardList[kBoardSquares];   // the kind of each square; square 0 is the start
extern int g_BoardValue[kBoardSquares];  // its amount, grade or item number
extern int g_CurBoardPoint;              // the token's square
extern float g_CurDicePt[2];             // the token on screen
extern float g_PreDicePt[2];             // the token before the last throw; x kNoStepBack: none
extern int g_DiceState;                  // DiceBoardState
extern int g_DiceGauge;                  // 0..kDiceGaugeMax
extern int g_DiceProc;                   // frames of the throw and the reward pause
extern int g_DiceY;                      // the thrown die's height, negative is up
extern int g_DiceValue;                  // the last result 1..6 (1 on a new board)
extern bool g_bFirstDice;                // no throw of this board has finished yet

// What belongs to the open board beside the globals: the square before the last throw and the
// token's path of the current move.
struct DiceBoardExtra {
  int preSquare = 0;
  int pathCount = 0;
  int pathIndex = 0;
  int32_t pathX[kDicePathMax] = {};
  int32_t pathY[kDicePathMax] = {};
};
DiceBoardExtra& DiceBoard();

// The centre of square s (0..23; others are taken mod 24).
void DiceSquareCentre(int square, int* x, int* y);

// Makes a new board (kinds and values drawn with Lrand48) and puts the token on the start.
void InitDice();
// Whether 419 may take the last throw back now.
bool CanStepBackDice();
// Whether 418 may be pressed: the board is at rest.
bool DiceBoardAtRest();

// The token's path for a move of `steps` squares from square `from` at (x, y), into the board's
// path (at most kDicePathMax points).
void BuildDicePath(int from, int steps, float x, float y);

struct DiceReward {
  int square = -1;
  int kind = kSquareStart;
  int value = 0;
  int itemNum = -1;  // the item or jewel given
  int unit = -1;     // the general given
  bool paid = false; // false: the square pays nothing (the start, or nothing to give)
};
// Pays square s as a landing does and queues the sections it changed.
DiceReward PayDiceSquare(int square);

enum DiceEvent {
  kDiceNoEvent = 0,
  kDiceThrown = 1,     // a die was spent; the charge begins
  kDiceDecided = 2,    // the result is drawn and the token starts to move
  kDiceLanded = 3,     // the token stopped and the square paid (the step's reward)
  kDicePauseOver = 4,  // the board is at rest again
};
struct DiceStep {
  int event = kDiceNoEvent;
  DiceReward reward;
};
// One frame of the board. button: the state of the throw button (UI_BTN_* values: 1 held,
// 2 released, 3 cancelled, 0 idle).
DiceStep StepDiceBoard(int button);

// Button 418: one die for 10 gold coins (false, nothing taken, when the coins are short).
bool BuyDie();
// Button 419: for 3 gold coins the token goes back to where the last throw started; what that
// throw paid and the die it spent stay. Nothing is taken when the coins are short or there is
// nothing to take back (a new board, a board in motion, a throw already taken back).
enum StepBackResult { kSteppedBack = 0, kStepBackNoGold = 1, kStepBackNone = 2 };
int StepBackDice();

// The return from a battle of the board's kind keeps the board: the window's next opening does
// not make a new one.
extern bool g_KeepDiceBoard;
