/*
 * Runs the dice board: square contents, the throw, the piece's movement and the rewards. InitDice
 * fills the board, and repeated StepDiceBoard calls then drive g_DiceState from idle through
 * charging, throwing, moving and reward back to idle, reporting an event at the turning points.
 * The throw draws a number, BuildDicePath turns it into a list of points, the moving state uses up
 * one point per call, and PayDiceSquare pays once the list is empty. BuyDie and StepBackDice spend
 * gold coins outside that cycle. Paying and throwing use g_SaveCalls directly, so it must be set
 * beforehand.
 */
#include "save/DiceBoardRules.h"

#include "data/UnitList.h"
#include "data/UnitTable.h"
#include "platform/Log.h"
#include "save/Encryption.h"
#include "save/Inventory.h"
#include "save/Missions.h"
#include "save/Profile.h"
#include "save/RandTable.h"
#include "save/SaveCalls.h"
#include "save/SummonRules.h"
#include "save/Util.h"

int g_BoardList[kBoardSquares] = {};
int g_BoardValue[kBoardSquares] = {};
int g_CurBoardPoint = 0;
float g_CurDicePt[2] = {80.0f, 430.0f};
// kNoStepBack in the first element means there is no throw to take back.
float g_PreDicePt[2] = {kNoStepBack, kNoStepBack};
int g_DiceState = kDiceIdle;
int g_DiceGauge = 0;
int g_DiceProc = 0;
int g_DiceY = 0;
int g_DiceValue = 1;
// Stays true until the reward pause of the first throw on this board has ended; CanStepBackDice
// refuses until then.
bool g_bFirstDice = true;
bool g_KeepDiceBoard = false;

// Built on the first call and shared by the path builder, the stepping code and the step back.
DiceBoardExtra& DiceBoard() {
  static DiceBoardExtra extra;
  return extra;
}

namespace {
constexpr int kGaugeStep = 4;
constexpr int kRiseStep = 16;
constexpr int kArcPoints = 30;
constexpr int kStraightStep = 4;  // pixels between the points of a straight move
constexpr int kOvershoot = 20;    // a column move passes the square's centre by this much first
constexpr int kBossUnitFirst = 500, kBossUnitLast = 599;

int Rand(int n) { return static_cast<int>(Lrand48() % n); }

// The value a new square of a kind gets; r100 is drawn for every square before it.
int DrawSquareValue(int kind, int r100) {
  switch (kind) {
    case kSquareFood: return (Rand(5) + 1) * 10;
    // Grades 1 to 4 at 70, 20, 9 and 1 percent: r100 of 69 gives 1, 70 gives 2, 98 gives 3, and 99
    // alone gives 4. Generals below use the same split for grades 0 to 3.
    case kSquareItem: return r100 <= 69 ? 1 : r100 <= 89 ? 2 : r100 == 99 ? 4 : 3;
    case kSquareGeneral: return r100 <= 69 ? 0 : r100 <= 89 ? 1 : r100 == 99 ? 3 : 2;
    case kSquareHonour: return Rand(451) + 50;
    // This value is an item number, 500 to 519, which PayDiceSquare hands straight to GiveItem,
    // not an amount.
    case kSquareJewel: return 500 + Rand(20);
    case kSquareDice: return Rand(3) + 1;
    case kSquareBrass: return Rand(99000) + 1000;
    case kSquareGold: return Rand(30) + 1;
    default: return 0;
  }
}

void Append(DiceBoardExtra& b, const Point2D& p) {
  // Points beyond the array's capacity are dropped rather than written past its end.
  if (b.pathCount >= kDicePathMax) return;
  b.pathX[b.pathCount] = static_cast<int32_t>(p.x);
  b.pathY[b.pathCount] = static_cast<int32_t>(p.y);
  ++b.pathCount;
}

void Straight(DiceBoardExtra& b, float* x, float* y, int toX, int toY) {
  Point2D points[160];
  int n = 0;
  if (g_Util) g_Util->PointMove(points, static_cast<int>(*x), static_cast<int>(*y), toX, toY, kStraightStep, &n, 160);
  // Without g_Util, or when it yields no points, the piece jumps to the target in one step, so a
  // move always has at least one point.
  if (n == 0) points[n++] = Point2D{static_cast<float>(toX), static_cast<float>(toY)};
  for (int i = 0; i < n; ++i) Append(b, points[i]);
  *x = static_cast<float>(toX);
  *y = static_cast<float>(toY);
}

void Arc(DiceBoardExtra& b, float* x, float* y, float dx) {
  // The middle control point lies 80 above the ends, but the curve only reaches halfway to it: the
  // top of the hop is 40 pixels up. It ends at the starting height, so only x moves on.
  const Point2D control[3] = {{*x, *y}, {*x + dx / 2, *y - 80.0f}, {*x + dx, *y}};
  Point2D points[kArcPoints];
  if (g_Util) {
    g_Util->ComputeBezier3P(control, kArcPoints, points);
    for (const Point2D& p : points) Append(b, p);
  } else {
    Append(b, control[2]);
  }
  *x += dx;
}

// A general of the base grade among every loaded unit (created generals too; bosses never), or -1.
int DrawBoardGeneral(int grade) {
  if (!g_UnitTable) return -1;
  const int n = g_LoadUnitCount < 0 ? 0 : g_LoadUnitCount > kUnitInfoMax ? kUnitInfoMax : g_LoadUnitCount;
  // Index i is used for both g_LoadUnitInfo and m_UnitInfo, so the two arrays must stay in the
  // same order.
  auto fits = [&](int i) {
    const int unit = g_LoadUnitInfo[i];
    return g_UnitTable->m_UnitInfo[i].baseGrade == grade && !(unit >= kBossUnitFirst && unit <= kBossUnitLast);
  };
  int count = 0;
  for (int i = 0; i < n; ++i) count += fits(i) ? 1 : 0;
  if (count == 0) return -1;
  // Drawn among the fitting units only, which gives each the same chance. With three fitting and
  // pick 1, the first lowers pick to 0 and the second is returned; units that do not fit leave
  // pick alone.
  int pick = Rand(count);
  for (int i = 0; i < n; ++i)
    if (fits(i) && pick-- == 0) return g_LoadUnitInfo[i];
  return -1;
}

void Add(_ENUMBER* purse, int amount) {
  if (g_Enc) g_Enc->_ADD(purse, amount);
  g_SaveCalls->SaveData();
}

// One item into the bag; false when it was not kept (unknown number, a full bag).
bool GiveItem(int itemNum) {
  if (!g_Inventory || g_Inventory->FindItemInfo(itemNum) < 0) return false;
  // The result is judged by the slot count: the item counts as given, and the bag is saved, only
  // if one more or fewer slot is in use afterwards.
  const int used = g_Inventory->GetUsedItemSlots();
  g_Inventory->InsertItem(itemNum, 1, -1, -1);
  if (g_Inventory->GetUsedItemSlots() == used) return false;
  g_SaveCalls->SaveInventory();
  return true;
}

int GoldCoins() { return g_Enc ? g_Enc->GetValue(&g_Jewel) : 0; }
}  // namespace

void DiceSquareCentre(int square, int* x, int* y) {
  // Wraps any number onto the board, so -1 means the last square.
  const int s = ((square % kBoardSquares) + kBoardSquares) % kBoardSquares;
  int cx = 80, cy = 430;
  // The squares run up the left column, right along the top, down the right column and back along
  // the bottom: 4 is (80, 110), 12 is (720, 110), 16 is (720, 430) and 17 is (640, 430).
  if (s <= 4) cx = 80, cy = 430 - 80 * s;
  else if (s <= 12) cx = 80 * s - 240, cy = 110;
  else if (s <= 16) cx = 720, cy = 80 * s - 850;
  else cx = 2000 - 80 * s, cy = 430;
  if (x) *x = cx;
  if (y) *y = cy;
}

// Starts a fresh board with the piece on square 0. g_DiceCount is left alone, so dice already
// owned carry over.
void InitDice() {
  g_BoardList[0] = kSquareStart;
  g_BoardValue[0] = 0;
  for (int s = 1; s < kBoardSquares; ++s) {
    g_BoardList[s] = Rand(8) + 1;
    // Drawn for every square, even for kinds that ignore it; making it conditional would shift all
    // later draws of the random sequence.
    const int r100 = Rand(100);
    g_BoardValue[s] = DrawSquareValue(g_BoardList[s], r100);
  }
  g_CurBoardPoint = 0;
  g_CurDicePt[0] = 80.0f;
  g_CurDicePt[1] = 430.0f;
  g_PreDicePt[0] = g_PreDicePt[1] = kNoStepBack;
  g_DiceState = kDiceIdle;
  g_DiceProc = g_DiceGauge = g_DiceY = 0;
  g_DiceValue = 1;
  g_bFirstDice = true;
  DiceBoard() = DiceBoardExtra{};
  char kinds[kBoardSquares + 1];
  // Kinds are at most 8, so each fits one digit of the log line.
  for (int s = 0; s < kBoardSquares; ++s) kinds[s] = static_cast<char>('0' + g_BoardList[s]);
  kinds[kBoardSquares] = '\0';
  LOG_DEBUG("DICE", "new board: kinds %s", kinds);
}

bool DiceBoardAtRest() { return g_DiceState == kDiceIdle; }

bool CanStepBackDice() { return g_DiceState == kDiceIdle && !g_bFirstDice && g_PreDicePt[0] != kNoStepBack; }

// Appends the moves square by square, with x and y as a running position that each helper leaves
// at the end of its move. From square 3 with 3 steps, square 4 is reached by straight moves and 5
// and 6 by arcs to the right. The start must be the centre of the from square, because arcs only
// add 80 to x and keep y.
void BuildDicePath(int from, int steps, float x, float y) {
  DiceBoardExtra& b = DiceBoard();
  b.pathCount = 0;
  b.pathIndex = 0;
  for (int k = 1; k <= steps; ++k) {
    const int s = ((from + k) % kBoardSquares + kBoardSquares) % kBoardSquares;
    int cx = 0, cy = 0;
    DiceSquareCentre(s, &cx, &cy);
    if (s >= 1 && s <= 4) {
      Straight(b, &x, &y, cx, cy - kOvershoot);
      Straight(b, &x, &y, cx, cy);
    } else if (s >= 5 && s <= 12) {
      Arc(b, &x, &y, 80.0f);
    } else if (s >= 13 && s <= 16) {
      // Measured from the current y, not the target: going from 110 to 190 the piece first rises
      // to 90, then drops. In the left column above, it passes the target by 20 and settles back.
      Straight(b, &x, &y, cx, static_cast<int>(y) - kOvershoot);
      Straight(b, &x, &y, cx, cy);
    } else {
      // Square 0 takes this branch too, as the end of the bottom row.
      Arc(b, &x, &y, -80.0f);
    }
  }
}

DiceReward PayDiceSquare(int square) {
  DiceReward r;
  // An invalid square returns the default reward and pays nothing.
  if (square < 0 || square >= kBoardSquares) return r;
  r.square = square;
  r.kind = g_BoardList[square];
  r.value = g_BoardValue[square];
  switch (r.kind) {
    case kSquareFood: Add(&g_Token, r.value); r.paid = true; break;
    case kSquareHonour: Add(&g_HonnerPoint, r.value); r.paid = true; break;
    case kSquareBrass: Add(&g_Gold, r.value); r.paid = true; break;
    case kSquareGold: Add(&g_Jewel, r.value); r.paid = true; break;
    case kSquareDice:
      g_DiceCount += r.value;
      g_SaveCalls->SaveSeizeOpen();
      r.paid = true;
      break;
    case kSquareItem: {
      // The square holds a grade; the draw gives an item index, whose id is looked up before the
      // item goes into the bag. A negative index leaves the reward unpaid.
      const int def = DrawItemOfGrade(r.value);
      const _ITEMINFO* info = def >= 0 && g_Inventory ? g_Inventory->GetItemInfo(def) : nullptr;
      if (info) r.paid = GiveItem(info->num[kItemNumId]);
      if (r.paid) r.itemNum = info->num[kItemNumId];
      break;
    }
    case kSquareJewel:
      r.paid = GiveItem(r.value);
      if (r.paid) r.itemNum = r.value;
      break;
    case kSquareGeneral: {
      // The insert answers with the new slot, so only the roster's count tells a refusal (full).
      const int owned = g_Inventory ? g_Inventory->m_GetUnitCnt : 0;
      r.unit = DrawBoardGeneral(r.value);
      if (r.unit >= 0 && g_Inventory) g_Inventory->InsertGetUnit(r.unit, -1);
      r.paid = g_Inventory && g_Inventory->m_GetUnitCnt == owned + 1;
      if (!r.paid) r.unit = -1;
      break;
    }
    default: break;
  }
  if (r.kind != kSquareStart && !r.paid)
    LOG_WARN("DICE", "square %d (kind %d value %d) had nothing to give", square, r.kind, r.value);
  LOG_INFO("DICE", "square %d kind %d value %d paid%s", square, r.kind, r.value, r.paid ? "" : " nothing");
  return r;
}

// Advances the board by one step per call. The button matters only in the idle and charging
// states; the others run on by themselves.
DiceStep StepDiceBoard(int button) {
  constexpr int kHeld = 1, kReleased = 2, kCancelled = 3;
  DiceStep step;
  DiceBoardExtra& b = DiceBoard();
  switch (g_DiceState) {
    case kDiceIdle:
      if (button != kHeld || g_DiceCount < 1) break;
      // Position and square are remembered before anything moves, for StepBackDice to restore.
      g_PreDicePt[0] = g_CurDicePt[0];
      g_PreDicePt[1] = g_CurDicePt[1];
      b.preSquare = g_CurBoardPoint;
      g_DiceState = kDiceCharging;
      RaiseAchievement(kAchDice);
      RaiseDayMission(kDayDice);
      // The die is taken and saved at the press, before a result exists.
      --g_DiceCount;
      g_SaveCalls->SaveSeizeOpen();
      g_SaveCalls->SaveMission();
      LOG_INFO("DICE", "a die thrown from square %d, %d dice left", g_CurBoardPoint, g_DiceCount);
      step.event = kDiceThrown;
      break;
    case kDiceCharging:
      if (button == kHeld) {
        // Tested before adding, so the gauge stops growing once it has reached the maximum.
        if (g_DiceGauge <= kDiceGaugeMax - 1) g_DiceGauge += kGaugeStep;
      } else if (button == kReleased || button == kCancelled || button == 0) {
        g_DiceState = kDiceThrowing;
        g_DiceProc = 0;
        g_DiceY = 0;
      }
      break;
    case kDiceThrowing:
      if (g_DiceProc == 0) {
        g_DiceY -= kRiseStep;
        // The gauge sets only the height. At 40 the die goes to -16, -32 and -48, then falls back
        // to 0 in three calls; the number itself is drawn later.
        if (-g_DiceY >= g_DiceGauge) g_DiceProc = 1;
      } else if (g_DiceProc == 1) {
        g_DiceY += kRiseStep;
        if (g_DiceY >= 0) g_DiceY = 0, g_DiceProc = 2;
      } else if (++g_DiceProc >= kDiceRollFrames) {
        g_DiceState = kDiceMoving;
        g_DiceValue = Rand(6) + 1;
        BuildDicePath(g_CurBoardPoint, g_DiceValue, g_CurDicePt[0], g_CurDicePt[1]);
        LOG_INFO("DICE", "result %d: square %d to %d", g_DiceValue, g_CurBoardPoint,
                 (g_CurBoardPoint + g_DiceValue) % kBoardSquares);
        step.event = kDiceDecided;
      }
      break;
    case kDiceMoving:
      // The square changes only in the call after the last point; until then g_CurBoardPoint still
      // names the starting square.
      if (b.pathIndex < b.pathCount) {
        g_CurDicePt[0] = static_cast<float>(b.pathX[b.pathIndex]);
        g_CurDicePt[1] = static_cast<float>(b.pathY[b.pathIndex]);
        ++b.pathIndex;
        break;
      }
      g_CurBoardPoint = (g_CurBoardPoint + g_DiceValue) % kBoardSquares;
      g_DiceState = kDiceReward;
      b.pathCount = b.pathIndex = 0;
      // Both are reused: the reward state counts its pause in g_DiceProc, and the next charge
      // builds on g_DiceGauge.
      g_DiceGauge = g_DiceProc = 0;
      step.reward = PayDiceSquare(g_CurBoardPoint);
      step.event = kDiceLanded;
      break;
    case kDiceReward:
      if (++g_DiceProc < kDiceRewardFrames) break;
      g_bFirstDice = false;
      g_DiceState = kDiceIdle;
      step.event = kDicePauseOver;
      break;
    default:
      LOG_WARN("DICE", "board state %d unknown: back at rest", g_DiceState);
      g_DiceState = kDiceIdle;
      break;
  }
  return step;
}

bool BuyDie() {
  // Holding exactly the price is enough. Without g_Enc the balance reads 0, so a positive price
  // ends the purchase here.
  if (GoldCoins() <= kDieBuyPrice - 1) return false;
  g_Enc->_ADD(&g_Jewel, -kDieBuyPrice);
  ++g_DiceCount;
  g_SaveCalls->SaveData();
  g_SaveCalls->SaveSeizeOpen();
  LOG_INFO("DICE", "a die bought: %d dice, %d gold coins", g_DiceCount, GoldCoins());
  return true;
}

int StepBackDice() {
  // Tested before the coins, so a player with nothing to take back is not told about missing gold.
  if (!CanStepBackDice()) return kStepBackNone;
  if (GoldCoins() <= kStepBackPrice - 1) return kStepBackNoGold;
  g_Enc->_ADD(&g_Jewel, -kStepBackPrice);
  g_SaveCalls->SaveData();
  g_CurDicePt[0] = g_PreDicePt[0];
  g_CurDicePt[1] = g_PreDicePt[1];
  // Only the place is restored: the die spent on the throw and the reward already paid stay as
  // they are.
  g_CurBoardPoint = DiceBoard().preSquare;
  // Clears the mark, so one throw can be taken back once.
  g_PreDicePt[0] = g_PreDicePt[1] = kNoStepBack;
  LOG_INFO("DICE", "stepped back to square %d, %d gold coins", g_CurBoardPoint, GoldCoins());
  return kSteppedBack;
}
