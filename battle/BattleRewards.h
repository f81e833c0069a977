#pragma once
// The rewards a battle offers, chosen when it starts and paid at victory: at most one captured
// general (with the grade it would join at) and at most one item, into g_Battle.rewards.
//
// The capture grades, the item picked inside each drop group and the two 50 % rolls come from the
// module generator (g_Rand48); the two picks by weight draw from the shared table, so a replay that
// starts from the same cursor and generator state offers the same rewards.

// The grade a captured general joins at, from a roll r of 0..99 and the difficulty (0..2).
int CaptureGrade(int unitId, int difficulty, int roll);
// Chooses g_Battle.rewards from g_BattleInfo (nothing in a real-time match or the tutorial).
void ChooseBattleRewards();
