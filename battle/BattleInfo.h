#pragma once
// The loaded battle definition (g_BattleInfo, a reference into g_Battle), the item groups that the
// drop entries name, and the 1 vs 1 opponents.
#include "battle/BattleState.h"

inline BATTLEINFO& g_BattleInfo = g_Battle.info;
// Set by CBattleCtrl::Load: the file is one of the first ten easy stages of world 1.
inline int& g_istu = g_Battle.istu;

// Item groups 1..10 (index 0..9): their item numbers and counts.
extern const int g_ItemGroupCnt[kItemGroupCount];
extern const int g_ItemGroup[kItemGroupCount][kItemGroupMax];

inline auto& g_VSInfo = g_Battle.vsInfo;
inline int& g_MtomSlot = g_Battle.mtomSlot;
