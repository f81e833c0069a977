#include "save/RosterRules.h"

#include "data/UnitTable.h"
#include "platform/Log.h"
#include "save/Encryption.h"
#include "save/Inventory.h"
#include "save/Profile.h"
#include "save/SaveCalls.h"

const int g_SellGeneraPrice[6] = {500, 1000, 2000, 5000, 10000, 20000};

int GeneralSellPrice(int grade) { return grade >= 0 && grade <= 5 ? g_SellGeneraPrice[grade] : 0; }

bool InParty(int general) {
  if (!g_Inventory || general < 0) return false;
  for (int p : g_Inventory->m_Party)
    if (p == general) return true;
  return false;
}

int64_t RosterSortValue(int key, const _GETUNIT& u) {
  switch (key) {
    case kSortGrade: return u.grade;
    case kSortLevel: return u.level;
    case kSortAttr: {
      const int slot = g_UnitTable ? g_UnitTable->FindUnitInfoSlot(u.unitNum) : -1;
      return slot >= 0 ? g_UnitTable->m_UnitInfo[slot].attr : 0;
    }
    default: return u.serial;
  }
}

namespace {

// The key a party member gets: above every real value with the flag clear, below with it set.
// Acquisition stamps are clock milliseconds, far above any fixed number: the pin above them is the
// largest unsigned stamp, so the party leads in both directions of every key.
int64_t PinnedKey(int key, int dirFlag) {
  if (dirFlag) return key == kSortAll ? 0 : -1;
  switch (key) {
    case kSortGrade: return 6;
    case kSortAll: return -1;  // all bits set: the largest unsigned stamp
    default: return 999;
  }
}

bool Greater(int key, int64_t a, int64_t b) {
  // Acquisition stamps compare unsigned.
  if (key == kSortAll) return static_cast<uint64_t>(a) > static_cast<uint64_t>(b);
  return a > b;
}
}  // namespace

int SortRoster(int key, int dirFlag, int* order, int capacity) {
  if (!g_Inventory || !order || capacity <= 0) return 0;
  int count = g_Inventory->m_GetUnitCnt;
  if (count > capacity) count = capacity;
  if (count > kGetUnitMax) count = kGetUnitMax;
  int64_t keys[kGetUnitMax];
  for (int i = 0; i < count; ++i) {
    order[i] = i;
    keys[i] = InParty(i) ? PinnedKey(key, dirFlag) : RosterSortValue(key, g_Inventory->m_GetUnit[i]);
  }
  // Selection by exchange, descending; equal keys keep no promised order beyond this.
  for (int i = 0; i < count; ++i) {
    for (int j = i + 1; j < count; ++j) {
      if (!Greater(key, keys[j], keys[i])) continue;
      const int64_t k = keys[i];
      keys[i] = keys[j];
      keys[j] = k;
      const int o = order[i];
      order[i] = order[j];
      order[j] = o;
    }
  }
  if (dirFlag) {
    for (int i = 0, j = count - 1; i < j; ++i, --j) {
      const int o = order[i];
      order[i] = order[j];
      order[j] = o;
    }
  }
  return count;
}

int PlaceInParty(int* party, int place, int general) {
  if (!party || place < 0 || place >= kPartySize) return -1;
  if (party[place] == general) return -1;
  for (int other = 0; other < kPartySize; ++other) {
    if (other == place || party[other] != general) continue;
    party[other] = party[place];
    party[place] = general;
    if (g_SaveCalls) g_SaveCalls->SaveParty();
    return other;
  }
  party[place] = general;
  if (g_SaveCalls) g_SaveCalls->SaveParty();
  return -1;
}

int SellGeneral(int general) {
  if (!g_Inventory || !g_Inventory->GetUnit(general)) {
    LOG_WARN("INVEN", "sale of general %d refused: not owned", general);
    return kSellRefusedParty;
  }
  if (InParty(general)) return kSellRefusedParty;
  const int price = GeneralSellPrice(g_Inventory->m_GetUnit[general].grade);
  if (g_Enc) g_Enc->_ADD(&g_Gold, price);
  g_Inventory->DeleteGetUnit(general);
  if (g_SaveCalls) g_SaveCalls->SaveData();
  return price;
}
