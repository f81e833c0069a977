/*
 * Draws the three currency exchange popups and carries out their purchases. g_BuyPopup selects
 * both a Layout and an offer table, and drawing and touch handling share these, so the rows on
 * screen and the rows that react stay in step. A touch on an offer closes the popup, then either
 * asks about gold coins or moves the amounts through g_Enc, saves and shows a notice.
 */
#include "shell/BuyPopup.h"

#include <cstdio>

#include "core/FrameGlobals.h"
#include "gfx/Font.h"
#include "gfx/Graphics.h"
#include "gfx/PopupCtrl.h"
#include "platform/Log.h"
#include "save/Encryption.h"
#include "save/Inventory.h"
#include "save/Profile.h"
#include "save/SaveCalls.h"

namespace {
constexpr BuyOffer kCoinOffers[] = {{5000, 5}, {11000, 10}, {55000, 50}, {95000, 80}, {200000, 150}, {350000, 250}};
constexpr BuyOffer kFoodOffers[] = {{10, 1}, {20, 9}, {50, 22}, {99, 40}};
constexpr BuyOffer kWineOffers[] = {{1, 10}, {11, 99}};
constexpr int kFineWineItem = 1001;
constexpr int kRowPitch = 48;
constexpr int kRowHeight = 41;  // a row is hit when top < y <= top + 41

// Screen geometry and texts of one popup. The row and close limits are the touch areas, and
// DrawPopup derives its picture positions from them, so moving a limit moves both. currency points
// at the live balance that a purchase raises.
struct Layout {
  const char* title;
  float boxScaleY;
  int rowTop, rowLeft, rowRight;
  int closeTop, closeBottom;
  const char* success;
  _ENUMBER* currency;
};

const Layout* LayoutOf(int popup) {
  static const Layout kLayouts[] = {
      {"엽전을 구매합니다.", 1.15f, 112, 217, 585, 68, 104,
       "<R>  <R>                      엽전 구매에 성공하였습니다.", &g_Gold},
      {"식량을 구매합니다.", 0.85f, 160, 251, 544, 111, 151,
       "<R>  <R>                      식량 구매에 성공하였습니다.", &g_Token},
      {"미주를 구매합니다.", 0.5f, 218, 251, 544, 169, 209,
       "<R>  <R>                      미주 구매에 성공하였습니다.", &g_MiJu},
  };
  // The table order must follow the popup numbers: popup 3 reads entry 1, the food layout. Other
  // numbers give null, which callers take as no popup open.
  return popup >= 2 && popup <= 4 ? &kLayouts[popup - 2] : nullptr;
}

constexpr int kCloseLeft = 511, kCloseRight = 547;

void DrawNumber(int value, int x, int y) {
  if (g_Grp->GetNumberFont(4)) {
    g_Grp->DrawImageNumber(4, value, x, y, 4);
  } else if (g_Font) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    g_Font->DrawText(text, x, y + 8, 1, 255, 255, 255, 255);
  }
}

// Outside the lobby the icons and buttons are not loaded; the food and wine popups load them.
void LoadLobbyIcons() {
  // Sheet 19 stands for both sheets: when it already has sprites, sheet 20 is not loaded either.
  if (g_Grp->GetSpriteCount(19) > 0) return;
  g_Grp->LoadSprite(19, "lobby/lobbyicon");
  g_Grp->LoadSprite(20, "uicommon/common", "commandcenter/cp_common");
}

void DrawPopup(int popup) {
  const Layout* l = LayoutOf(popup);
  int count = 0;
  const BuyOffer* offers = BuyOffers(popup, &count);
  if (!l || !g_Grp) return;
  g_Grp->FillRectAlpha(0, 0, 800, 480, 0, 0, 0, 175);
  g_Grp->SpriteBlt3(3, 0, 400, 240, 1.0f, l->boxScaleY);
  // The title and the close button share this middle line: for brass coins (68 + 104) / 2 = 86.
  const int closeY = (l->closeTop + l->closeBottom) / 2;
  if (g_Font) {
    // The font is shared, so its size is put back for whatever is drawn next.
    const int size = g_Font->GetSize();
    g_Font->SetSize(20);
    g_Font->DrawText(l->title, 400, closeY + 8, 1, 255, 255, 255, 255);
    g_Font->SetSize(size);
  }
  for (int i = 0; i < count; ++i) {
    // 21 is the middle of the touchable offsets 1 to 41, so the first brass coin row is centred at
    // 112 + 21 = 133.
    const int mid = l->rowTop + kRowPitch * i + 21;
    g_Grp->SpriteBlt(3, 1, 400, static_cast<float>(mid));
    if (popup == 4 && g_Inventory) g_Inventory->DrawItem(kFineWineItem, l->rowLeft + 30, mid, 0.6f, 0, 0);
    DrawNumber(offers[i].amount, l->rowLeft + 110, mid);
    g_Grp->SpriteBlt(19, 23, static_cast<float>(l->rowRight - 110), static_cast<float>(mid));
    DrawNumber(offers[i].price, l->rowRight - 60, mid);
  }
  g_Grp->SpriteBlt(20, 2, static_cast<float>((kCloseLeft + kCloseRight) / 2), static_cast<float>(closeY));
}

void Notice(const char* text, int style, int code) {
  if (!g_PopupCtrl) g_PopupCtrl = new CPopupCtrl();
  g_PopupCtrl->Create(text, 255, 255, 255, 20, style, code, -1);
}
}  // namespace

// count is written on every path, so a loop over the offers of an unknown popup runs zero times
// instead of reading a null table.
const BuyOffer* BuyOffers(int popup, int* count) {
  switch (popup) {
    case 2: *count = 6; return kCoinOffers;
    case 3: *count = 4; return kFoodOffers;
    case 4: *count = 2; return kWineOffers;
    default: *count = 0; return nullptr;
  }
}

void Draw_BuyCoin() { DrawPopup(2); }
void Draw_BuyFood() {
  if (g_Grp) LoadLobbyIcons();
  DrawPopup(3);
}
void Draw_BuyMiju() {
  if (g_Grp) LoadLobbyIcons();
  DrawPopup(4);
}

void Draw_BuyPopup() {
  switch (g_BuyPopup) {
    case 2: Draw_BuyCoin(); break;
    case 3: Draw_BuyFood(); break;
    case 4: Draw_BuyMiju(); break;
    default: break;
  }
}

void TouchIn_Buypop(int x, int y) {
  const int popup = g_BuyPopup;
  const Layout* l = LayoutOf(popup);
  if (!l) return;
  if (kCloseLeft <= x && x <= kCloseRight && l->closeTop <= y && y <= l->closeBottom) {
    LOG_DEBUG("BUY", "popup %d closed", popup);
    g_BuyPopup = 0;
    return;
  }
  int count = 0;
  const BuyOffer* offers = BuyOffers(popup, &count);
  for (int i = 0; i < count; ++i) {
    const int top = l->rowTop + kRowPitch * i;
    // For brass coins the first row takes y from 113 to 153 and the second from 161 to 201. A
    // touch in the gap between them matches no row and leaves the popup open.
    if (x < l->rowLeft || x > l->rowRight || y <= top || y > top + kRowHeight) continue;
    const BuyOffer& o = offers[i];
    // Closed before the balance is looked at, so success and refusal both leave only the notice.
    g_BuyPopup = 0;
    // A missing g_Enc counts as too little money, which lets the lines below use it unchecked. A
    // balance equal to the price is enough.
    if (!g_Enc || g_Enc->GetValue(&g_Jewel) < o.price) {
      LOG_INFO("BUY", "popup %d offer %d: %d gold coins needed, not enough", popup, i, o.price);
      Notice("<R>  <R>                금화가 부족합니다. 구입하시겠습니까? ", 1, 1);
      return;
    }
    // Both balances change before the single save, so it holds the price and the goods together.
    // The second brass coin row takes 10 from g_Jewel and adds 11000 to g_Gold.
    g_Enc->_ADD(&g_Jewel, -o.price);
    g_Enc->_ADD(l->currency, o.amount);
    if (g_SaveCalls) g_SaveCalls->SaveData();
    LOG_INFO("BUY", "popup %d offer %d: %d for %d gold coins", popup, i, o.amount, o.price);
    Notice(l->success, 2, -1);
    return;
  }
}
