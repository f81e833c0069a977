// Item pictures: one loose image per distinct picture number, shared by the items that use it.
#include <cstdio>

#include "gfx/Graphics.h"
#include "platform/Log.h"
#include "save/Inventory.h"

CInventory::~CInventory() { ReleaseItemPictures(); }

void CInventory::ReleaseItemPictures() {
  for (int i = 0; i < kItemInfoMax; ++i) {
    if (m_ItemImage[i] != nullptr && g_Grp != nullptr) g_Grp->UnloadImage(m_ItemImage[i]);
    m_ItemImage[i] = nullptr;
  }
  m_ItemImageCnt = 0;
  // The next load numbers slots from 0 again, so an old entry would lead to a different picture.
  for (auto& e : m_ItemImageMap) e = -1;
}

// Expects the map and count as ReleaseItemPictures leaves them. Items with pictures 7, 9 and 7 get
// image slots 0, 1 and 0 from two loads.
void CInventory::LoadItemPictures() {
  bool reported = false;
  for (int i = 0; i < m_ItemInfoCnt; ++i) {
    _ITEMINFO& item = m_ItemInfo[i];
    const int picture = item.num[kItemNumImage];
    if (picture < 0 || picture >= kItemPictureMapSize) {
      // Only the first bad picture number of a load is logged; each such item still gets imgSlot
      // -1.
      if (!reported) {
        LOG_DEBUG("DATA", "item %d: picture number %d outside 0..%d, no picture", item.num[kItemNumId], picture,
                  kItemPictureMapSize - 1);
        reported = true;
      }
      item.imgSlot = -1;
      continue;
    }
    if (m_ItemImageMap[picture] < 0) {
      if (m_ItemImageCnt >= kItemInfoMax) {
        item.imgSlot = -1;
        continue;
      }
      const int slot = m_ItemImageCnt++;
      // Without g_Grp the slot is still assigned but its image stays null, which DrawItem skips.
      if (g_Grp != nullptr) {
        char name[32];
        std::snprintf(name, sizeof(name), "item/%d", picture);
        m_ItemImage[slot] = g_Grp->LoadImage(name);
      }
      m_ItemImageMap[picture] = static_cast<int16_t>(slot);
    }
    item.imgSlot = m_ItemImageMap[picture];
  }
}

void CInventory::DrawItem(int itemNum, int x, int y, float scale, int flag1, int flag2) {
  if (g_Grp == nullptr) return;
  const int def = FindItemInfo(itemNum);
  if (def < 0) return;
  const int slot = m_ItemInfo[def].imgSlot;
  if (slot < 0 || slot >= kItemInfoMax || m_ItemImage[slot] == nullptr) return;
  Sprite* image = m_ItemImage[slot];
  // Exactly 1.0 selects the calls without scale arguments.
  const bool scaled = scale != 1.0f;
  // flag2 takes effect only when flag1 is non-zero; otherwise the calls below carry neither flag.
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
