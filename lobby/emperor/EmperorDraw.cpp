/*
 * Paints the dice board from the globals kept by the board's rules, or the won general's reveal in
 * its place; EmperorState.wonUnit decides which. DrawEmperor tests g_Grp once for all the helpers,
 * while Text tests g_Font itself. The board is built from back to front: background, squares,
 * token, texts and die, then the gauge or buttons that the dice state calls for. Drawing changes
 * neither the board nor the window state.
 */
#include "lobby/emperor/EmperorDraw.h"

#include <cstdio>

#include "core/FrameGlobals.h"
#include "gfx/Font.h"
#include "gfx/Graphics.h"
#include "gfx/UICtrl.h"
#include "lobby/Lobby.h"
#include "lobby/emperor/EmperorBoard.h"
#include "save/DiceBoardRules.h"
#include "save/Profile.h"

using namespace emperor_ids;

namespace {
constexpr int kDieX = 270, kDieY = 290;
constexpr int kGaugeX = 190, kGaugeY = 342;  // left end of the gauge bar
constexpr int kGaugeWidth = 160;

// The dark copy, one pixel down and right, goes first so that it lies under the coloured text as
// its shadow.
void Text(const char* text, int x, int y, int size, int r, int g, int b) {
  if (!g_Font) return;
  g_Font->SetSize(size);
  g_Font->DrawText(text, x + 1, y + 1, 1, 30, 16, 8, 255);
  g_Font->DrawText(text, x, y, 1, r, g, b, 255);
}

// What a square pays, under its name: the amount, or the grade as a badge or stars.
void DrawSquareValue(int kind, int value, int x, int y) {
  char text[16];
  switch (kind) {
    case kSquareItem:
      // There are badges for grades 0..4 only; another value draws none instead of running into
      // other frames of the sheet.
      if (value >= 0 && value <= 4) g_Grp->SpriteBlt(kSheetSlot, emperor_frame::kGradeFirst + value, x + 20, y + 22);
      return;
    case kSquareGeneral:
      // Grade counts from 0, so value 2 gives three stars, at x - 12, x and x + 12. No more than
      // six are drawn, and a negative value draws none.
      for (int i = 0; i <= value && i < 6; ++i)
        g_Grp->SpriteBlt(kSheetSlot, emperor_frame::kStar, x - 6 * value + 12 * i, y + 27);
      return;
    case kSquareStart: case kSquareJewel: return;
    default: std::snprintf(text, sizeof text, "%d", value); break;
  }
  Text(text, x, y + 25, 12, 255, 240, 200);
}

void DrawSquares() {
  for (int s = 0; s < kBoardSquares; ++s) {
    int x = 0, y = 0;
    DiceSquareCentre(s, &x, &y);
    // A kind outside the known range is pictured as the start square, which keeps the frame inside
    // the square pictures.
    const int kind = g_BoardList[s] >= 0 && g_BoardList[s] <= kSquareGold ? g_BoardList[s] : kSquareStart;
    g_Grp->SpriteBlt(kSheetSlot, emperor_frame::kSquareFirst + kind, static_cast<float>(x), static_cast<float>(y));
  }
  // Values get their own pass after all the squares, so a neighbouring square drawn later cannot
  // cover them.
  for (int s = 0; s < kBoardSquares; ++s) {
    int x = 0, y = 0;
    DiceSquareCentre(s, &x, &y);
    DrawSquareValue(g_BoardList[s], g_BoardValue[s], x, y);
  }
}

void DrawDie() {
  g_Grp->SpriteBlt(kSheetSlot, emperor_frame::kDieShadow, kDieX, kDieY + 34);
  int face = g_DiceValue - 1;
  // Rolling on the ground, the die shows a new face every few frames.
  if (g_DiceState == kDiceThrowing) face = (g_ProcTimer / 3) % 6;
  // Values 1..6 map to faces 0..5. The clamp covers a value outside that range: 0 would give face
  // -1 and shows face 0 instead.
  face = face < 0 ? 0 : face > 5 ? 5 : face;
  // Only the die moves with g_DiceY; its shadow, drawn above, stays in place, which makes the die
  // look airborne.
  g_Grp->SpriteBlt(kSheetSlot, emperor_frame::kDieFirst + face, kDieX, static_cast<float>(kDieY + g_DiceY));
}

void DrawGauge() {
  g_Grp->SpriteBlt(kSheetSlot, emperor_frame::kGaugeBack, kGaugeX + kGaugeWidth / 2, kGaugeY);
  // Converted to float before dividing, so a half full gauge gives 0.5 and a fill 80 pixels wide.
  // An empty gauge draws no fill at all.
  const float part = static_cast<float>(g_DiceGauge) / kDiceGaugeMax;
  if (part > 0)
    g_Grp->SpriteBlt4(kSheetSlot, emperor_frame::kGaugeFill, kGaugeX + kGaugeWidth / 2, kGaugeY, 0, 0,
                      static_cast<int>(kGaugeWidth * part), 16, 255, 0, 0, 0);
}

void DrawBoard(CLobby& lobby) {
  lobby.DrawBaseBackGround(kSheetSlot, emperor_frame::kBackground);
  DrawSquares();
  const EmperorState& s = Emperor();
  g_Grp->SpriteBlt2(kSheetSlot, emperor_frame::kToken, static_cast<int>(g_CurDicePt[0]),
                    static_cast<int>(g_CurDicePt[1]) - 12, 255, 0, 0, s.mirror ? 1 : 0);
  Text("황제의 주사위판", 400, 184, 22, 255, 230, 160);
  char text[24];
  // Limited to 0..99 for the two digit display only; g_DiceCount keeps its real value.
  std::snprintf(text, sizeof text, "주사위 %02d", g_DiceCount < 0 ? 0 : g_DiceCount > 99 ? 99 : g_DiceCount);
  Text(text, 520, 222, 18, 255, 255, 255);
  DrawDie();
  // The buttons show at rest; while charging only the throw button, which is being held.
  CUICtrl* ui = lobby.Ctrl();
  // In the remaining states, such as a die in flight, neither gauge, hint nor button is drawn.
  if (g_DiceState == kDiceCharging) {
    DrawGauge();
    Text("손을 떼면 던집니다", kDieX, 368, 14, 255, 240, 200);
    ui->Draw(kThrow);
  } else if (g_DiceState == kDiceIdle) {
    Text("누르고 있으면 힘이 모입니다", kDieX, 358, 14, 255, 240, 200);
    ui->Draw(kThrow);
    ui->Draw(kBuyDie);
    ui->Draw(kStepBack);
  }
}
}  // namespace

void DrawEmperor(CLobby& lobby) {
  if (!g_Grp) return;
  const EmperorState& s = Emperor();
  if (s.wonUnit >= 0) {
    // DrawReveal's own veil is translucent, so this opaque fill keeps whatever was painted earlier
    // from showing through.
    g_Grp->FillRect(0, 0, 800, 480, 0, 0, 0, 255);
    DrawReveal(s.reveal);
    return;
  }
  DrawBoard(lobby);
}
