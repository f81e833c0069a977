// The formations' lobby tables: what buying needs, what upgrading costs, and their names.
#include <cstdio>

#include "battle/Formation.h"
#include "lobby/formation/FormationScreen.h"
#include "save/Inventory.h"

const int g_FormationBuyLv[16] = {1, 5, 5, 10, 15, 15, 20, 25, 25, 30, 35, 35, 40, 45, 45, 50};
// Levels stop at 19, so only the first nineteen steps are ever paid.
const int g_FormationUpGold[kFormationLevelMax] = {200,  280,  392,  549,   768,   1076,  1506,  2108,  2952, 4132,
                                                   5785, 8099, 11339, 15874, 22224, 31114, 43559, 60983, 85376};
// Indexed by formation 0 to 15, in the same order as g_FormationBuyLv.
const char g_StrFormType[16][40] = {"무한진", "어린진", "방원진", "추행진", "봉시진", "형액진", "오행진", "구행진",
                                    "인행진", "기행진", "장사진", "수진",   "언월진", "화진",   "학익진", "역행진"};
// Indexed by effect kind, not by formation. The labels end in a space, and entries 13 to 15 are
// empty so that kinds up to 15 still have a string.
const char g_StrFormAttr[16][80] = {"공격력 ", "방어력 ", "생명력 ", "크리확률 ", "크리데미지 ", "회피율 ",
                                    "명중률 ", "반격률 ", "턴속도 ", "속성공격력 ", "회복 ",   "쿨타임 ",
                                    "무적턴 ", "",         "",          ""};

namespace {
// A kind outside the table gives an empty label instead of a read past its end.
const char* AttrName(int kind) { return kind >= 0 && kind < 16 ? g_StrFormAttr[kind] : ""; }
}  // namespace

// The owned list stores k + 1, so formation 0 is held as 1. Without an inventory, or when nothing
// matches, the answer is -1.
int OwnedFormationIndex(int k) {
  if (!g_Inventory) return -1;
  for (int i = 0; i < g_Inventory->m_ArrangeCnt && i < kArrangeMax; ++i)
    if (g_Inventory->m_Arrange[i] == k + 1) return i;
  return -1;
}

// Both buffers must hold at least one byte, because they are emptied before the sizes are used. An
// unknown formation leaves them empty.
void FormationEffectLines(int k, int level, char* first, size_t firstSize, char* second, size_t secondSize) {
  first[0] = second[0] = '\0';
  if (k < 0 || k >= kFormationCount) return;
  if (k == 0) {
    std::snprintf(first, firstSize, "능력치 변동 없음");
    return;
  }
  const _FORMATIONATTR& f = g_FomationAttr[k];
  if (f.kind1 >= 0) {
    // A first effect below 1 is worded as a reduction for the enemy: kind 1 with -10 names defence
    // and prints 10.
    if (f.value1 < 1) {
      std::snprintf(first, firstSize, "적%s %d%%감소", AttrName(f.kind1), -f.value1);
    } else if (level >= 1 && f.cls == f.kind1 + 2) {
      // The upgrade adds one point per level, shown when cls equals kind1 + 2. A value of 10 at
      // level 3 reads 10(+3)%.
      std::snprintf(first, firstSize, "%s %d(+%d)%%증가 ", AttrName(f.kind1), f.value1, level);
    } else {
      std::snprintf(first, firstSize, "%s %d%%증가", AttrName(f.kind1), f.value1);
    }
  }
  if (f.kind2 >= 0) {
    // Kinds 10, 11 and 12 have their own wording, as 11 and 12 count turns rather than percent.
    switch (f.kind2) {
      case 11: std::snprintf(second, secondSize, "%s %d턴감소", AttrName(f.kind2), f.value2); break;
      case 12: std::snprintf(second, secondSize, "%d턴무적", f.value2); break;
      case 10: std::snprintf(second, secondSize, "턴마다 %d%% 체력회복", f.value2); break;
      default:
        if (f.value2 >= 1) {
          std::snprintf(second, secondSize, "%s %d%%증가", AttrName(f.kind2), f.value2);
        } else {
          // The table keeps a weakening of the enemy as a negative value; the line names its size.
          std::snprintf(second, secondSize, "적%s %d%%감소", AttrName(f.kind2), -f.value2);
        }
        break;
    }
  }
}
