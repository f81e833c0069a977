/*
 * Paints the hotel from the state it is given and changes none of it. DrawHotel puts down the
 * background and the list box, draws the row buttons and their texts under one clip, then the top
 * bar, and the reveal last so that it covers the rest. HotelScrollOffset turns the sling's
 * position into the row offset used for the texts here and for placing the buttons, which keeps
 * both together.
 */
#include "lobby/hotel/HotelDraw.h"

#include <algorithm>
#include <cstdio>

#include "data/UnitTable.h"
#include "gfx/Font.h"
#include "gfx/Graphics.h"
#include "gfx/UICtrl.h"
#include "lobby/Lobby.h"
#include "lobby/LobbyIds.h"
#include "lobby/hotel/Hotel.h"
#include "save/Encryption.h"
#include "save/Inventory.h"
#include "save/Profile.h"
#include "save/SummonRules.h"
#include "save/Util.h"

namespace {

struct RowCost {
  int id;
  const char* cost;
};
constexpr RowCost kCosts[] = {{362, "금화 30"}, {363, "금화 270"}, {364, "명예 200"},
                              {365, "금화 20"}, {366, "금화 10"},  {689, "금화 99"}};

// The base positions must match those of the buttons. Unscrolled, row 362 gives 240 - 94 = 146 and
// row 689 gives 800 - 94 = 706.
int RowMiddle(int id, int offset) {
  const int y = id == 689 ? 800 : 240 + 112 * (id - 362);
  return y - offset - 94;
}

void DrawRowTexts(int offset) {
  g_Font->SetSize(18);
  for (const RowCost& c : kCosts) {
    const int y = RowMiddle(c.id, offset);
    // Texts whose row middle is outside this band are skipped; the clip cuts those near its edges.
    if (y < 60 || y > 480) continue;
    const bool free = c.id == 362 && g_GetChaTimer == 0;
    g_Font->DrawText(free ? "무료" : c.cost, 722, y + 6, 2, 90, 40, 10, 255);
  }
  // What the honour draw and the wine rows spend or add, as held now.
  char text[48];
  g_Font->SetSize(14);
  const int honourY = RowMiddle(364, offset), wineY = RowMiddle(366, offset);
  // The held amount is read through g_Enc and shown as 0 when that is missing.
  std::snprintf(text, sizeof text, "보유 명예 %d", g_Enc ? g_Enc->GetValue(&g_HonnerPoint) : 0);
  if (honourY >= 60 && honourY <= 480) g_Font->DrawText(text, 722, honourY + 32, 2, 60, 60, 90, 255);
  std::snprintf(text, sizeof text, "보유 미주 %d", g_Enc ? g_Enc->GetValue(&g_MiJu) : 0);
  if (wineY >= 60 && wineY <= 480) g_Font->DrawText(text, 722, wineY + 32, 2, 90, 50, 20, 255);
  // The free summon's countdown under the first row's price.
  if (g_GetChaTimer == 0) return;
  const int y = RowMiddle(362, offset);
  int h = 0, m = 0, s = 0;
  if (g_Util) g_Util->MakeTimeFormat(g_GetChaTimer, &h, &m, &s);
  // The hours wrap at 100 to keep two digits.
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", h % 100, m, s);
  g_Font->SetSize(16);
  // Outlined in brown, white inside.
  for (int d = 0; d < 4; ++d) g_Font->DrawText("무료", 559 + (d & 1) * 2, y + 32 + (d >> 1) * 2, 1, 110, 60, 20, 255);
  g_Font->DrawText("무료", 560, y + 33, 1, 255, 255, 255, 255);
  g_Font->DrawText(text, 640, y + 34, 1, 40, 90, 30, 255);
}

// What a ten-draw still owes, over the reveal.
void DrawOwed(const HotelState& s) {
  // The count waits until frame 25 of the reveal.
  if (s.owed <= 0 || s.reveal.frame < 25) return;
  char text[32];
  std::snprintf(text, sizeof text, "남은 모집 %d", s.owed);
  g_Font->SetSize(16);
  g_Font->DrawText(text, 760, 460, 2, 255, 214, 90, 255);
}
}  // namespace

int HotelScrollOffset(CLobby& lobby) {
  // The sling's sign is turned round. The clamp leaves 40 beyond either end of the 0 to 324
  // travel, so a pull past the end still moves the rows.
  return std::clamp(static_cast<int>(-lobby.Ctrl()->GetSlingPos(367, 1)), -40, 364);
}

void DrawHotel(CLobby& lobby, const HotelState& s) {
  if (!g_Grp) return;
  lobby.DrawBaseBackGround(-1, 0);
  g_Grp->SpriteBlt(lobby_slot::kHotel, 3, 400, 240);
  g_Grp->FillRectAlpha(20, 90, 750, 360, 0, 0, 0, 175);
  g_Grp->DrawRect(20, 90, 750, 360, 250, 220, 60, 2);
  const int offset = HotelScrollOffset(lobby);
  CUICtrl* ui = lobby.Ctrl();
  g_Grp->SetClip(40, 90, 710, 360);
  for (int id = 362; id <= 366; ++id) ui->Draw(id);
  ui->Draw(689);
  if (g_Font) DrawRowTexts(offset);
  g_Grp->EndClip();
  lobby.DrawTop(105);
  if (!s.resultShown) return;
  DrawReveal(s.reveal);
  if (g_Font) DrawOwed(s);
}
