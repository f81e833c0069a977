// The thirty battle slots and the unit pictures of each unit type (loaded through the rules' picture
// loader, so nothing is loaded in runs without a screen).
#include <cstdio>
#include <cstring>

#include "battle/BattleGlobals.h"
#include "battle/UnitCtrl.h"
#include "core/Presentation.h"
#include "platform/Log.h"
#include "save/RandTable.h"

namespace {
constexpr int kFallbackUnit = 100;
constexpr int kCreatedUnitFirst = 600;  // generals created by the player draw with their graphics id

void ClearSlot(_BATTLEUNIT* b) {
  std::memset(b, 0, sizeof(*b));
  b->id = -1;
  b->nextAction = -1;
  for (int16_t& k : b->effKind) k = -1;
  for (int32_t& p : b->effPic) p = -1;
}

void LoadPictureSet(int set, int picture) {
  char name[64];
  snprintf(name, sizeof name, "unit/%d/%d_stand", picture, picture);
  Pictures().LoadSprite(kPicStandSlot + set, name);
  snprintf(name, sizeof name, "unit/%d/%d_attack", picture, picture);
  Pictures().LoadSprite(kPicAttackSlot + set, name);
  snprintf(name, sizeof name, "unit/%d/%d_damage", picture, picture);
  Pictures().LoadSprite(kPicDamageSlot + set, name);
}
}  // namespace

void CUnitCtrl::Init() {
  for (_BATTLEUNIT& b : m_Unit) ClearSlot(&b);
  m_PicSets.Reset();
  Free();
  std::memset(m_Guard, 0, sizeof(m_Guard));
  m_GuardCnt = 0;
}

void CUnitCtrl::Free() {
  for (int s = kPicStandSlot; s < kPicDamageSlot + kPicSetMax; ++s) Pictures().UnloadSprite(s);
}

_BATTLEUNIT* CUnitCtrl::GetBattleUnit(int slot) {
  if (slot < 0 || slot >= kBattleSlots) return nullptr;
  return &m_Unit[slot];
}

int CUnitCtrl::Load(int slot, int id) {
  _BATTLEUNIT* b = GetBattleUnit(slot);
  if (!b) {
    LOG_DEBUG("UNIT", "battle slot %d outside 0..29", slot);
    return 0;
  }
  ClearSlot(b);
  int idx = FindUnitInfoSlot(id);
  if (idx < 0) {
    LOG_DEBUG("UNIT", "unit %d not in the unit table, using unit %d", id, kFallbackUnit);
    idx = FindUnitInfoSlot(kFallbackUnit);
    if (idx < 0) {
      LOG_DEBUG("UNIT", "unit %d missing too, slot %d left empty", kFallbackUnit, slot);
      return 0;
    }
  }
  const _UNITINFO& info = m_UnitInfo[idx];
  int loaded = 0;
  if (m_PicSets.set[idx] < 0) {
    if (m_PicSets.count < kPicSetMax) {
      m_PicSets.set[idx] = static_cast<int16_t>(m_PicSets.count++);
      LoadPictureSet(m_PicSets.set[idx], info.id < kCreatedUnitFirst ? info.id : info.graphicsId);
      loaded = 1;
    } else {
      LOG_DEBUG("UNIT", "no picture set left for unit %d", info.id);
    }
  }
  static_cast<_UNITINFO&>(*b) = info;
  b->picSet = m_PicSets.set[idx];
  b->startId = info.id;
  b->maxHp = info.hp;
  // The idle pose only keeps idle units from moving in step: a cosmetic draw, not the shared table.
  b->frame = CosmeticRand(4);
  if (g_PassStar) {
    b->skillCoolCnt[0] = b->skillCoolTime[0];
    b->skillReady[0] = 1;
  } else {
    b->skillReady[0] = 0;
  }
  return loaded;
}
