#pragma once
// The shop (mode 107): twelve offers in a 4 x 3 grid, the selected offer's lines, buying, the paid
// refresh and the countdown to the six-hourly rebuild. The rules are in save/ShopRules.h.
struct LobbyScreen;

struct ShopState {
  int selected = 0;  // slot 0..11
};

extern const LobbyScreen kShopScreen;
ShopState& ShopScreenState();
// The slot a tap at (x, y) selects, or -1 outside the grid.
int ShopSlotAt(int x, int y);
