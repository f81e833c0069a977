// Repairs of loaded save data: nothing read from a save may index outside its table.
#include "platform/Log.h"
#include "save/Inventory.h"
#include "save/Profile.h"

namespace {
// Clamps `v` into lo..hi; counts and logs a change.
template <typename T>
void Clamp(T& v, int lo, int hi, const char* what, int* repairs) {
  // Both limits must fit T, because the result is cast back to it; 0x7FFF is the largest value a
  // signed 16-bit field takes.
  if (v >= lo && v <= hi) return;
  LOG_DEBUG("INVEN", "loaded %s %d outside %d..%d", what, static_cast<int>(v), lo, hi);
  v = static_cast<T>(v < lo ? lo : hi);
  ++*repairs;
}
// Resets `v` to -1 when it is neither -1 nor within 0..hi.
template <typename T>
void NoneUnless(T& v, int hi, const char* what, int* repairs) {
  // With an empty table hi is -1, so everything but -1 is reset.
  if (v == -1 || (v >= 0 && v <= hi)) return;
  LOG_DEBUG("INVEN", "loaded %s %d outside -1..%d", what, static_cast<int>(v), hi);
  v = static_cast<T>(-1);
  ++*repairs;
}
}  // namespace

int CInventory::CheckLoadedParty() {
  int repairs = 0;
  // The count is repaired first because the later limits derive from it: a loaded 130 becomes 119,
  // and the last valid general is then 118.
  Clamp(m_GetUnitCnt, 0, kGetUnitHardLimit, "general count", &repairs);
  const int last = m_GetUnitCnt - 1;
  for (int& p : m_Party) NoneUnless(p, last, "party place", &repairs);
  for (int& p : m_Select3) NoneUnless(p, last, "selection place", &repairs);
  for (int& p : m_SeizeParty) NoneUnless(p, last, "seize party place", &repairs);
  for (int g = 0; g < m_GetUnitCnt; ++g) {
    _GETUNIT& u = m_GetUnit[g];
    for (auto& e : u.equip) {
      NoneUnless(e, kItemSlotMax - 1, "equipment slot", &repairs);
    }
    // Grade 5 is accepted although the rate tables end at 4; the jail code folds it to the last
    // entry when it looks up a rate.
    Clamp(u.grade, 0, 5, "grade", &repairs);
    Clamp(u.level, 1, 0x7FFF, "level", &repairs);
    Clamp(u.enhance, 0, 0x7FFF, "enhancement", &repairs);
  }
  return repairs;
}

// The first loop runs from the last slot down, so each shift moves only slots that have already
// been checked. Wearers and equipment are tested after it, once slot numbers are final.
int CInventory::CheckLoadedInventory() {
  int repairs = 0;
  // Slots naming no definition are removed; the bag stays packed and wearers follow their items.
  for (int s = kItemSlotMax - 1; s >= 0; --s) {
    const int def = m_ItemIdx[s];
    const bool bad = def != -1 && (def < 0 || def >= m_ItemInfoCnt);
    if (!bad && def != -1) continue;
    if (bad) {
      LOG_DEBUG("INVEN", "loaded item slot %d names definition %d of %d", s, def, m_ItemInfoCnt);
      ++repairs;
    }
    bool later = false;
    // An empty slot with nothing after it is part of the free tail and needs no repair. With slots
    // 0 and 2 filled and 1 empty, slot 2 moves to 1 and an equip value of 2 becomes 1.
    for (int t = s + 1; t < kItemSlotMax; ++t) later = later || m_ItemIdx[t] != -1;
    if (!bad && !later) continue;
    if (!bad) ++repairs;  // a hole in the bag
    for (auto& unit : m_GetUnit) {
      for (auto& e : unit.equip) {
        if (e == s) {
          e = -1;
        } else if (e > s) {
          --e;
        }
      }
    }
    ShiftItemsDown(s);
  }
  for (int s = 0; s < kItemSlotMax; ++s) {
    if (m_ItemIdx[s] == -1) continue;
    NoneUnless(m_ItemEquip[s], m_GetUnitCnt - 1, "wearer", &repairs);
    if (m_ItemLv[s] < 1) {
      m_ItemLv[s] = 1;
      ++repairs;
    }
  }
  // Generals wear only items that exist.
  for (int g = 0; g < kGetUnitMax; ++g) {
    for (auto& e : m_GetUnit[g].equip) {
      NoneUnless(e, kItemSlotMax - 1, "equipment slot", &repairs);
      if (e >= 0 && m_ItemIdx[e] == -1) {
        LOG_DEBUG("INVEN", "loaded equipment slot %d is empty", static_cast<int>(e));
        e = -1;
        ++repairs;
      }
    }
  }
  Clamp(m_GetUnitMax, kUnitCapacityStart, kUnitCapacityMax, "general capacity", &repairs);
  Clamp(m_BuyCapacityCnt, 1, 1000, "purchase counter", &repairs);
  return repairs;
}

int CInventory::CheckLoadedArrange() {
  int repairs = 0;
  // The count bounds both the list walk and the choices, so a count of 0 resets each choice to -1.
  Clamp(m_ArrangeCnt, 0, kArrangeMax, "formation count", &repairs);
  for (int i = 0; i < m_ArrangeCnt; ++i) Clamp(m_Arrange[i], 1, kArrangeMax, "formation number", &repairs);
  for (int& c : m_ArrangeChoice) NoneUnless(c, m_ArrangeCnt - 1, "chosen formation", &repairs);
  Clamp(g_SelectFormationIdx, 0, kArrangeChosen - 1, "formation place", &repairs);
  return repairs;
}

int CInventory::CheckLoadedJail() {
  int repairs = 0;
  // A count of 120, a full jail, is valid; CaptureUnit then refuses to jail anyone else.
  Clamp(m_JailCnt, 0, kJailMax, "jail count", &repairs);
  for (int i = 0; i < m_JailCnt; ++i) Clamp(m_JailUnit[i].grade, 0, 5, "jail grade", &repairs);
  return repairs;
}
