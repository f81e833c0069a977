// Item pictures: one loose image per distinct picture number, shared by the items that use it, loaded
// through the rules' picture loader (nothing is loaded in runs without a screen).
#include <cstdio>

#include "core/Presentation.h"
#include "platform/Log.h"
#include "save/Inventory.h"

CInventory::~CInventory() { ReleaseItemPictures(); }

void CInventory::ReleaseItemPictures() {
  for (int i = 0; i < kItemInfoMax; ++i) {
    if (m_ItemImage[i] != nullptr) Pictures().UnloadImage(m_ItemImage[i]);
    m_ItemImage[i] = nullptr;
  }
  m_ItemImageCnt = 0;
  for (auto& e : m_ItemImageMap) e = -1;
}

void CInventory::LoadItemPictures() {
  bool reported = false;
  for (int i = 0; i < m_ItemInfoCnt; ++i) {
    _ITEMINFO& item = m_ItemInfo[i];
    const int picture = item.num[kItemNumImage];
    if (picture < 0 || picture >= kItemPictureMapSize) {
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
      char name[32];
      std::snprintf(name, sizeof(name), "item/%d", picture);
      m_ItemImage[slot] = Pictures().LoadImage(name);
      m_ItemImageMap[picture] = static_cast<int16_t>(slot);
    }
    item.imgSlot = m_ItemImageMap[picture];
  }
}

