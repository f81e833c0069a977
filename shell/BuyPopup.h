#pragma once
// The currency exchange popups (g_BuyPopup 2 brass coins, 3 food, 4 fine wine): rows of offers paid in
// gold coins, opened by the screens, drawn by the frame loop over the screen and touched before it.

struct BuyOffer {
  int amount;  // what the row gives
  int price;   // gold coins it costs
};

// The offers of popup 2, 3 or 4; count 0 for any other number.
const BuyOffer* BuyOffers(int popup, int* count);

// Frame step: the open popup, if any.
void Draw_BuyPopup();
void Draw_BuyCoin();
void Draw_BuyFood();
void Draw_BuyMiju();
// A finger down while a popup is open: an offer buys (or asks for gold coins), the close button
// closes it, anything else does nothing.
void TouchIn_Buypop(int x, int y);
