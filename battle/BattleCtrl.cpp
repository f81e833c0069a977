/*
 * Reads a battle file into a BATTLEINFO and writes one back in the same field order. Load clears
 * the record, reads the fields, adjusts levels or units for certain paths, and lets CheckWaves
 * repair what is out of range. The format has no field names here, only order, so a field added or
 * moved in Load must change the same way in WriteBattleInfo.
 */
#include "battle/BattleCtrl.h"

#include <cstdio>
#include <cstring>

#include "battle/Formation.h"
#include "battle/UnitCtrl.h"
#include "data/DataFileCtrl.h"
#include "data/DataFileWriter.h"
#include "platform/Log.h"


// How many entries of each g_ItemGroup row are in use. Shorter rows are filled up with zeros, so a
// reader must stop at this count: row 5 ends after 515.
const int g_ItemGroupCnt[kItemGroupCount] = {15, 15, 15, 15, 21, 4, 4, 4, 4, 4};
const int g_ItemGroup[kItemGroupCount][kItemGroupMax] = {
    {1, 2, 3, 4, 5, 100, 101, 102, 103, 104, 200, 201, 202, 203, 204},
    {6, 7, 8, 9, 10, 105, 106, 107, 108, 109, 205, 206, 207, 208, 209},
    {11, 12, 13, 14, 15, 110, 111, 112, 113, 114, 210, 211, 212, 213, 214},
    {16, 17, 18, 19, 20, 115, 116, 117, 118, 119, 215, 216, 217, 218, 219},
    {21, 22, 23, 24, 25, 26, 27, 120, 121, 122, 123, 124, 125, 126, 220, 221, 222, 223, 224, 225, 226},
    {500, 505, 510, 515},
    {501, 506, 511, 516},
    {502, 507, 512, 517},
    {503, 508, 513, 518},
    {504, 509, 514, 519},
};

namespace {
// Compares the whole path, so exactly ten spellings match, from 1.btl to 10.btl.
bool IsEarlyTutorial(const char* path) {
  char name[64];
  for (int n = 1; n <= 10; ++n) {
    snprintf(name, sizeof name, "battledata/world1/easy/%d.btl", n);
    if (std::strcmp(path, name) == 0) return true;
  }
  return false;
}

// "battledata/" is 11 characters long, so path + 11 is what follows the folder, as in
// "battledata/mtm...". The length test (11 + 3) keeps the comparison inside the string; the first
// 11 characters themselves are not compared.
bool IsOneVsOne(const char* path) { return std::strlen(path) >= 14 && std::strncmp(path + 11, "mtm", 3) == 0; }

int16_t Clamp16(int v, int lo, int hi) { return static_cast<int16_t>(v < lo ? lo : (v > hi ? hi : v)); }

// Brings every wave value into its table; names the file in a debug line for each repair.
void CheckWaves(BATTLEINFO* info, const char* path) {
  for (int w = 0; w < kWaveCount; ++w) {
    // A bad formation falls back to 0, while a bad grade moves to the nearest limit: formation 20
    // becomes 0, grade 9 becomes 5.
    if (info->formation[w] < 0 || info->formation[w] >= kFormationCount) {
      LOG_DEBUG("BATTLE", "%s: wave %d formation %d outside 0..15, using 0", path, w, info->formation[w]);
      info->formation[w] = 0;
    }
    if (info->grade[w] < 0 || info->grade[w] >= kGradeCount) {
      LOG_DEBUG("BATTLE", "%s: wave %d grade %d outside 0..5", path, w, info->grade[w]);
      info->grade[w] = Clamp16(info->grade[w], 0, kGradeCount - 1);
    }
    for (int p = 0; p < kWaveSize; ++p) {
      const int id = info->unitId[w][p];
      if (id == 0) continue;
      // Without a unit table the ids cannot be checked and stay as read; their levels are still
      // clamped.
      if (g_UnitCtrl && g_UnitCtrl->FindUnitInfoSlot(id) < 0) {
        LOG_DEBUG("BATTLE", "%s: wave %d place %d unit %d not in the unit table, place left empty", path, w, p, id);
        info->unitId[w][p] = 0;
        info->unitLv[w][p] = 0;
        // Skips the level check, which would raise the level of the emptied place from 0 to 1.
        continue;
      }
      if (info->unitLv[w][p] < 1 || info->unitLv[w][p] > kUnitLevelMax) {
        LOG_DEBUG("BATTLE", "%s: wave %d place %d level %d outside 1..%d", path, w, p, info->unitLv[w][p],
                  kUnitLevelMax);
        info->unitLv[w][p] = Clamp16(info->unitLv[w][p], 1, kUnitLevelMax);
      }
    }
  }
}
}  // namespace

void CBattleCtrl::Load(BATTLEINFO* info, const char* path) {
  if (!info) return;
  // Load returns nothing, so a null path or a missing file shows only as this all-zero record,
  // with no units in any wave.
  std::memset(info, 0, sizeof(*info));
  if (!path) return;
  // Set before the file is opened, so it changes even when the file is missing. A null path leaves
  // the earlier value.
  g_istu = IsEarlyTutorial(path) ? 1 : 0;
  DataFileCtrl f;
  if (!f.Open(path)) {
    LOG_DEBUG("BATTLE", "%s: no such battle file", path);
    return;
  }
  ReadStringField(f, info->title, kBattleTitleSize);
  info->map = f.ReadShort();
  info->food = f.ReadShort();
  ReadStringField(f, info->desc, kBattleDescSize);
  for (int i = 0; i < kCaptureCount; ++i) info->captureId[i] = f.ReadShort();
  for (int i = 0; i < kCaptureCount; ++i) info->captureWeight[i] = f.ReadShort();
  info->exp = f.ReadShort();
  info->coin = f.ReadShort();
  for (int i = 0; i < kDropCount; ++i) {
    info->itemGroup[i] = f.ReadShort();
    info->itemWeight[i] = f.ReadShort();
  }
  for (int w = 0; w < kWaveCount; ++w) {
    info->formation[w] = f.ReadShort();
    for (int p = 0; p < kWaveSize; ++p) {
      info->unitId[w][p] = f.ReadShort();
      int lv = f.ReadShort();
      if (g_istu) {
        // Two thirds, rounded down, but at least 1: level 10 becomes 6, and 1 becomes 0 and then
        // 1. Empty places pass through here too, so their level 0 ends as 1.
        lv = (lv * 2) / 3;
        if (lv < 1) lv = 1;
      }
      info->unitLv[w][p] = static_cast<int16_t>(lv);
    }
  }
  // Has to come after the waves are read, which would overwrite it, and before CheckWaves, which
  // then checks these units as well. Opponent unit w takes the first place of wave w; the other
  // places keep the file's units.
  if (IsOneVsOne(path)) {
    if (g_MtomSlot >= 0 && g_MtomSlot < kVsInfoCount) {
      const _VSINFO& vs = g_VSInfo[g_MtomSlot];
      for (int w = 0; w < kVsUnits; ++w) {
        info->unitId[w][0] = static_cast<int16_t>(vs.unitNum[w]);
        info->unitLv[w][0] = static_cast<int16_t>(vs.level[w]);
      }
    } else {
      LOG_DEBUG("BATTLE", "%s: 1 vs 1 opponent %d outside 0..%d, file units kept", path, g_MtomSlot, kVsInfoCount - 1);
    }
  }
  info->rounds = f.ReadShort();
  for (int w = 0; w < kWaveCount; ++w) info->sameRound[w] = f.ReadShort();
  for (int w = 0; w < kWaveCount; ++w) info->grade[w] = f.ReadShort();
  for (int w = 0; w < kWaveCount; ++w) info->passive[w] = f.ReadShort();
  // Comes last because the grades it checks are read after the waves.
  CheckWaves(info, path);
}

// Writes the record as it stands, without checks. Levels that Load reduced or repaired go out in
// that form, not as they were in the file.
void WriteBattleInfo(DataFileWriter& w, const BATTLEINFO& info) {
  w.WriteStringField(info.title, kBattleTitleSize);
  w.WriteShort(info.map);
  w.WriteShort(info.food);
  w.WriteStringField(info.desc, kBattleDescSize);
  for (int i = 0; i < kCaptureCount; ++i) w.WriteShort(info.captureId[i]);
  for (int i = 0; i < kCaptureCount; ++i) w.WriteShort(info.captureWeight[i]);
  w.WriteShort(info.exp);
  w.WriteShort(info.coin);
  for (int i = 0; i < kDropCount; ++i) {
    w.WriteShort(info.itemGroup[i]);
    w.WriteShort(info.itemWeight[i]);
  }
  // Empty places are written too, as id and level pairs, because Load reads kWaveSize pairs for
  // each wave whatever they hold.
  for (int wave = 0; wave < kWaveCount; ++wave) {
    w.WriteShort(info.formation[wave]);
    for (int p = 0; p < kWaveSize; ++p) {
      w.WriteShort(info.unitId[wave][p]);
      w.WriteShort(info.unitLv[wave][p]);
    }
  }
  w.WriteShort(info.rounds);
  for (int i = 0; i < kWaveCount; ++i) w.WriteShort(info.sameRound[i]);
  for (int i = 0; i < kWaveCount; ++i) w.WriteShort(info.grade[i]);
  for (int i = 0; i < kWaveCount; ++i) w.WriteShort(info.passive[i]);
}
