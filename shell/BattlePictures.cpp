/*
 * Fills the picture and sound slots of a battle from the map number and the units already placed.
 * LoadMapImages replaces the background, the shadow and the decoration table, while the two skill
 * loaders walk the unit slots and pass each accepted unit to SkillSheetAndSound. Units and wave
 * tables must be set up before the skill loaders run.
 */
#include "shell/BattlePictures.h"

#include <cstdio>

#include "battle/BattleGlobals.h"
#include "battle/UnitCtrl.h"
#include "core/Presentation.h"
#include "gfx/Graphics.h"
#include "shell/LoadHelpers.h"

Sprite* g_ImageMapObj[kMapObjCount] = {};

namespace {
// "map/mapM_R_%d" for 1..count into g_ImageMapObj[first ..].
void MapObjects(int map, int row, int count, int first) {
  char pattern[48];
  // The doubled percent sign survives as "%d": map 4, row 2 gives "map/map4_2_%d", whose pictures
  // 1 to 4 go to entries 10 to 13.
  std::snprintf(pattern, sizeof pattern, "map/map%d_%d_%%d", map, row);
  ReplaceImageRun(&g_ImageMapObj[first], pattern, 1, count);
}

void SkillSheetAndSound(const _BATTLEUNIT& b, int sheet) {
  char name[48];
  if (sheet >= 0) {
    std::snprintf(name, sizeof name, "skill/skillname/%d", b.skillNameImg);
    Pictures().LoadSprite(sheet, name, "skill/skillname/skillname");
  }
  if (b.activeEffect > 0) {
    std::snprintf(name, sizeof name, "skill_%d", b.activeEffect);
    Sounds().Load(b.voiceSlot, name);
  }
}
}  // namespace

void LoadMapImages(int map) {
  char name[32];
  std::snprintf(name, sizeof name, "map/map%d", map);
  ReplaceImage(&g_Image[8], name);
  ReplaceImage(&g_Image[9], "common/effact_shadow_medium");
  // Decorations of an earlier battle's map never show on this one.
  for (Sprite*& s : g_ImageMapObj) DropImage(&s);
  // Rows start at entry 0, 10 or 20, and a block need not match its row number: map 5 puts row 3
  // first.
  switch (map) {
    case 1:
      MapObjects(1, 1, 9, 0);
      MapObjects(1, 2, 9, 10);
      break;
    case 2:
      MapObjects(2, 1, 1, 0);
      MapObjects(2, 2, 9, 10);
      break;
    case 3: MapObjects(3, 1, 9, 0); break;
    case 4:
      MapObjects(4, 1, 9, 0);
      MapObjects(4, 2, 4, 10);
      MapObjects(4, 3, 4, 20);
      break;
    case 5:
      MapObjects(5, 3, 9, 0);
      MapObjects(5, 1, 9, 10);
      MapObjects(5, 2, 9, 20);
      break;
    case 6:
      MapObjects(6, 1, 8, 0);
      MapObjects(6, 2, 4, 10);
      break;
    default: break;
  }
}

void LoadPlayerSkillPictures() {
  if (!g_UnitCtrl) return;
  for (int i = 0; i < kPlayerSlots; ++i) {
    const _BATTLEUNIT& b = g_UnitCtrl->m_Unit[i];
    if (b.id != -1) SkillSheetAndSound(b, 181 + i);
  }
}

void LoadEnemySkillPictures() {
  if (!g_UnitCtrl) return;
  constexpr int kLastSkillNameSheet = 209;  // sheet 210 holds the buff icons
  for (int w = 0; w < kWaveCount; ++w) {
    for (int k = 0; k < g_TurnEnemyUnitSlotCnt[w] && k < kWaveSize; ++k) {
      const int slot = g_TurnEnemyUnitSlot[w][k];
      // Checked before the slot indexes m_Unit or shifts the sheet number below 186.
      if (slot < kEnemySlotFirst || slot >= kBattleSlots) continue;
      const int sheet = 186 + slot - kEnemySlotFirst;
      // Slot 28 gives sheet 186 + 28 - 5 = 209, the last one allowed. Higher slots pass -1, which
      // skips the sheet but still loads the skill sound.
      SkillSheetAndSound(g_UnitCtrl->m_Unit[slot], sheet <= kLastSkillNameSheet ? sheet : -1);
    }
  }
}
