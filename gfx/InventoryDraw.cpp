// Drawing an item's picture.
#include "gfx/Graphics.h"
#include "save/Inventory.h"

// Finds the item's record by number, takes its image slot and draws that sprite, quietly drawing
// nothing if any step fails.
void CInventory::DrawItem(int itemNum, int x, int y, float scale, int flag1, int flag2) {
  if (g_Grp == nullptr) return;
  const int def = FindItemInfo(itemNum);
  if (def < 0) return;
  const int slot = m_ItemInfo[def].imgSlot;
  if (slot < 0 || slot >= kItemInfoMax || m_ItemImage[slot] == nullptr) return;
  Sprite* image = m_ItemImage[slot];
  const bool scaled = scale != 1.0f;
  // With flag1 at 0 the plain calls are used and flag2 is ignored; a scale of exactly 1 takes the
  // unscaled calls.
  if (flag1 != 0) {
    if (scaled) {
      g_Grp->DrawImage3(image, x, y, scale, scale, 255, flag1, flag2, 0, 4);
    } else {
      g_Grp->DrawImage2(image, x, y, 255, flag1, flag2, 0, 4);
    }
  } else if (scaled) {
    g_Grp->DrawImage3(image, x, y, scale, scale, 0, 4);
  } else {
    g_Grp->DrawImage(image, x, y, 0, 4);
  }
}
