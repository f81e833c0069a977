/*
 * Turns a unit's catalogue values into the numbers it fights with or shows on a hero screen. For
 * owned generals, ComputeGeneralAbility applies enhancement, then grade and level, then flat
 * equipment, then jewel percentages; LoadPlayerUnit and GetTotalAbility both take their results
 * from it. LoadEnemyUnit applies the grade tables straight to the catalogue values. Both loaders
 * call Load first, because it clears the slot and copies the catalogue entry, and then overwrite
 * the scaled fields. LoadPlayerUnit also leaves the breakdown of each slot in the g_tmp and g_item
 * arrays.
 */
#include "battle/UnitAbility.h"

#include <cstring>

#include "battle/BattleGlobals.h"
#include "battle/Formation.h"
#include "battle/UnitCtrl.h"
#include "platform/Log.h"
#include "save/Inventory.h"

// The factors multiply the base value before level growth, so growth per level rises with the
// grade too.
const float LV_ATK[kGradeCount] = {1.0f, 1.4f, 2.0f, 2.8f, 3.8f, 5.0f};
const float LV_DEF[kGradeCount] = {1.0f, 1.4f, 2.0f, 2.8f, 3.8f, 5.0f};
const float LV_HP[kGradeCount] = {1.0f, 1.3f, 1.7f, 2.2f, 2.8f, 3.5f};
const float LV_TP[kGradeCount] = {1.0f, 1.3f, 1.6f, 1.9f, 2.2f, 2.5f};
const float LV_CRI[kGradeCount] = {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f};

// Converting a NaN or an out-of-range float to int is undefined in C++, so those cases are
// answered before the cast.
int TruncF(float v) {
  if (!(v == v)) return 0;  // NaN
  // This limit is the largest float below 2 to the power 31; the next one up no longer fits an
  // int.
  if (v >= 2147483520.0f) return 2147483647;
  if (v <= -2147483648.0f) return -2147483647 - 1;
  return static_cast<int>(v);
}

int PercentOf(int value, int percent) {
  // Both factors become floats before the multiplication, so a large product cannot overflow an
  // int.
  return TruncF(static_cast<float>(value) * static_cast<float>(percent) / 100.0f);
}

int ClampGrade(int grade) {
  if (grade >= 0 && grade < kGradeCount) return grade;
  LOG_DEBUG("UNIT", "grade %d outside 0..5", grade);
  return grade < 0 ? 0 : kGradeCount - 1;
}

int ClampLevel(int level) {
  if (level >= 1 && level <= kUnitLevelMax) return level;
  LOG_DEBUG("UNIT", "level %d outside 1..%d", level, kUnitLevelMax);
  // The lowest level is 1, which keeps the level - 1 in GradeLevelScale from going negative.
  return level < 1 ? 1 : kUnitLevelMax;
}

// Each level above 1 adds a fifth of the graded value, and truncation happens once at the end.
// Base 100 at grade 2 and level 6 is 200 + 200 x 0.2 x 5 = 400.
int GradeLevelScale(int base, const float* table, int grade, int level) {
  const float scaled = static_cast<float>(base) * table[ClampGrade(grade)];
  return TruncF(scaled + scaled * 0.2f * static_cast<float>(ClampLevel(level) - 1));
}

// The output is reset first, so without an inventory the caller gets zeros rather than old sums.
void SumEquipment(const _GETUNIT& unit, _EQUIPSUM* out) {
  *out = _EQUIPSUM{};
  if (!g_Inventory) return;
  for (int place = 0; place < 3; ++place) {
    const int slot = unit.equip[place];
    if (slot < 0 || slot >= kItemSlotMax) continue;
    const int def = g_Inventory->m_ItemIdx[slot];
    const _ITEMINFO* item = g_Inventory->GetItemInfo(def);
    if (!item) continue;
    // Item levels 0 and 1 both look up level option 0; level 4 looks up 3.
    const int lv = g_Inventory->m_ItemLv[slot] > 1 ? g_Inventory->m_ItemLv[slot] - 1 : 0;
    const int lvBonus = g_Inventory->GetItemLvOption(def, lv);
    // The level bonus only strengthens values the item already has: attack 12, defence 0 and a
    // bonus of 5 add 17 attack and no defence.
    if (item->num[kItemNumAtk] != 0) out->atk += item->num[kItemNumAtk] + lvBonus;
    if (item->num[kItemNumDef] != 0) out->def += item->num[kItemNumDef] + lvBonus;
    if (item->num[kItemNumHp] != 0) out->hp += item->num[kItemNumHp] + lvBonus;
    const int opt = g_Inventory->m_ItemOption[slot];
    // The option kind is the index into opt, and the range check keeps it inside the array.
    if (opt >= 3 && opt <= 7) out->opt[opt] += g_Inventory->m_ItemOptionValue[slot];
    for (int k = 0; k < kJewelSockets; ++k) {
      const int jewel = g_Inventory->m_ItemJewel[slot][k];
      const int kind = CInventory::GetJewelKind(jewel);
      if (kind >= 0 && kind < 4) out->jewel[kind] += CInventory::GetJewelPercent(jewel);
    }
  }
}

void ComputeGeneralAbility(const _UNITINFO& info, const _GETUNIT& unit, bool tpGrowth, _GENERALABILITY* out) {
  const int g = ClampGrade(unit.grade);
  const int v = ClampLevel(unit.level);
  const int e = unit.enhance;
  int A = info.atk, D = info.def, L = info.hp;
  if (e > 0) {
    // Each enhancement step adds 10 percent, so 250 at enhancement 3 becomes 325. Turn speed and
    // critical rate are not enhanced.
    A = PercentOf(A, 10 * e + 100);
    D = PercentOf(D, 10 * e + 100);
    L = PercentOf(L, 10 * e + 100);
  }
  out->baseAtk = A;
  out->baseDef = D;
  out->baseHp = L;
  out->baseTp = info.tp;
  SumEquipment(unit, &out->equip);
  const _EQUIPSUM& q = out->equip;

  const int atk = GradeLevelScale(A, LV_ATK, g, v);
  const int def = GradeLevelScale(D, LV_DEF, g, v);
  const int hp = GradeLevelScale(L, LV_HP, g, v);
  const int tp = tpGrowth ? GradeLevelScale(info.tp, LV_TP, g, v)
                          : TruncF(static_cast<float>(info.tp) * LV_TP[g]);
  const int cri = TruncF(static_cast<float>(info.cri) * LV_CRI[g]);

  // Flat item values are added before the jewel percentage, so jewels raise them as well: (400 +
  // 50) at 20 percent gives 540.
  out->atk = PercentOf(atk + q.atk, q.jewel[0] + 100);
  out->def = PercentOf(def + q.def, q.jewel[1] + 100);
  out->hp = PercentOf(hp + q.hp, q.jewel[2] + 100);
  // The maximum includes the equipment and jewels, so a fresh unit starts at full life.
  out->maxHp = out->hp;
  // Critical rate grows with the grade but not the level, and takes option kind 3 as a flat
  // addition.
  out->cri = cri + q.opt[3];
  out->tp = PercentOf(tp, q.jewel[3] + 100);
}

namespace {
// A plain cast would wrap on the usual platforms, turning 40000 into -25536.
int16_t Sat16(int v) { return static_cast<int16_t>(v > 32767 ? 32767 : (v < -32768 ? -32768 : v)); }
}  // namespace

int CUnitCtrl::LoadPlayerUnit(int slot, int general) {
  _BATTLEUNIT* b = GetBattleUnit(slot);
  if (!b || slot >= kPlayerSlots) {
    LOG_DEBUG("UNIT", "player slot %d outside 0..4", slot);
    return 0;
  }
  // Marked empty first, so each early return below leaves an empty slot instead of the previous
  // unit.
  b->id = -1;
  _GETUNIT* u = g_Inventory ? g_Inventory->GetUnit(general) : nullptr;
  if (!u) {
    LOG_DEBUG("UNIT", "general %d is not owned, slot %d left empty", general, slot);
    return 0;
  }
  const int idx = FindUnitInfoSlot(u->unitNum);
  // Checked here because Load would put its fallback unit in the slot for an unknown number.
  if (idx < 0) {
    LOG_DEBUG("UNIT", "general %d names unit %d, which is not in the unit table; slot %d left empty", general,
              u->unitNum, slot);
    return 0;
  }
  Load(slot, u->unitNum);
  if (b->id == -1) return 0;
  _GENERALABILITY a;
  ComputeGeneralAbility(m_UnitInfo[idx], *u, false, &a);
  b->atk = Sat16(a.atk);
  b->def = Sat16(a.def);
  b->hp = Sat16(a.hp);
  // Held to the same limit as hp, so a full unit has equal life and maximum.
  b->maxHp = a.maxHp > 32767 ? 32767 : a.maxHp;
  b->tp = Sat16(a.tp);
  b->cri = Sat16(a.cri);
  b->bonusCriDmg = Sat16(a.equip.opt[4]);
  b->bonusAvoid = Sat16(a.equip.opt[5]);
  b->bonusHit = Sat16(a.equip.opt[6]);
  b->bonusCounter = Sat16(a.equip.opt[7]);
  const int g = ClampGrade(u->grade);
  // Kind 0 is SK_NONE, which the trigger scans skip. A grade 4 general keeps its first passive and
  // loses the second.
  if (g < 3) b->skillKind[1] = 0;
  if (g < 5) b->skillKind[2] = 0;
  b->passive1Open = g >= 3 ? 1 : 0;
  b->passive2Open = g >= 5 ? 1 : 0;
  b->level = ClampLevel(u->level);
  b->player = 1;
  b->formPos = slot;
  float x = 0, y = 0;
  GetFormationPos(g_PositionType, slot, false, &x, &y);
  b->x = b->homeX = static_cast<int16_t>(x);
  b->y = b->homeY = static_cast<int16_t>(y);

  g_tmpatk[slot] = a.baseAtk;
  g_tmpdef[slot] = a.baseDef;
  g_tmphp[slot] = a.baseHp;
  g_tmptp[slot] = a.baseTp;
  g_itemATK[slot] = a.equip.atk;
  g_itemDEF[slot] = a.equip.def;
  g_itemHP[slot] = a.equip.hp;
  g_itemCRI[slot] = a.equip.opt[3];
  g_itemCRIDmg[slot] = a.equip.opt[4];
  g_itemAvoid[slot] = a.equip.opt[5];
  g_itemHit[slot] = a.equip.opt[6];
  g_itemReattack[slot] = a.equip.opt[7];
  g_itemATKRate[slot] = a.equip.jewel[0];
  g_itemDefRate[slot] = a.equip.jewel[1];
  g_itemHPRate[slot] = a.equip.jewel[2];
  g_itemTPRate[slot] = a.equip.jewel[3];
  return 1;
}

// Enemies get no enhancement, equipment or jewels. Their passives are opened by the passives
// count, not by the grade.
int CUnitCtrl::LoadEnemyUnit(int slot, int id, int level, int grade, int passives, int formation, int place) {
  _BATTLEUNIT* b = GetBattleUnit(slot);
  if (!b || slot < kEnemySlotFirst) {
    LOG_DEBUG("UNIT", "enemy slot %d outside 5..29", slot);
    return 0;
  }
  b->id = -1;
  const int idx = FindUnitInfoSlot(id);
  if (idx < 0) {
    LOG_DEBUG("UNIT", "enemy unit %d not in the unit table, slot %d left empty", id, slot);
    return 0;
  }
  Load(slot, id);
  if (b->id == -1) return 0;
  const _UNITINFO& info = m_UnitInfo[idx];
  const int u = ClampGrade(grade);
  const int w = ClampLevel(level);
  b->atk = Sat16(GradeLevelScale(info.atk, LV_ATK, u, w));
  b->def = Sat16(GradeLevelScale(info.def, LV_DEF, u, w));
  const int hp = GradeLevelScale(info.hp, LV_HP, u, w);
  b->hp = Sat16(hp);
  // Taken from the clamped life, so both fields agree when the scaled value is beyond 16 bits.
  b->maxHp = b->hp;
  b->tp = Sat16(TruncF(static_cast<float>(info.tp) * LV_TP[u]));
  b->cri = Sat16(TruncF(static_cast<float>(info.cri) * LV_CRI[u]));
  if (passives < 2) b->skillKind[2] = 0;
  if (passives < 1) b->skillKind[1] = 0;
  b->passive1Open = passives >= 1 ? 1 : 0;
  b->passive2Open = passives >= 2 ? 1 : 0;
  b->level = w;
  b->player = 0;
  b->formPos = place;
  float x = 0, y = 0;
  GetFormationPos(formation, place, true, &x, &y);
  b->x = b->homeX = static_cast<int16_t>(x);
  b->y = b->homeY = static_cast<int16_t>(y);
  return 1;
}

int CUnitCtrl::GetTotalAbility(int general, _UNITABILITY* out) {
  if (!out) return 0;
  // Cleared before the lookups, so a failed call leaves zeros in the output.
  std::memset(out, 0, sizeof(*out));
  _GETUNIT* u = g_Inventory ? g_Inventory->GetUnit(general) : nullptr;
  if (!u) return 0;
  const int idx = FindUnitInfoSlot(u->unitNum);
  if (idx < 0) {
    LOG_DEBUG("UNIT", "general %d names unit %d, which is not in the unit table", general, u->unitNum);
    return 0;
  }
  _GENERALABILITY a;
  // Passes true so that turn speed grows with the level, which the battle values from
  // LoadPlayerUnit do not do.
  ComputeGeneralAbility(m_UnitInfo[idx], *u, true, &a);
  out->atk = a.atk;
  out->def = a.def;
  out->hp = a.hp;
  out->cri = a.cri;
  out->criDmg = a.equip.opt[4];
  out->avoid = a.equip.opt[5];
  out->hit = a.equip.opt[6];
  out->counter = a.equip.opt[7];
  out->tp = a.tp;
  return 1;
}
