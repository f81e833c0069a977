#pragma once
// The rules that only some battle kinds have: the seize battle's carried lives and death marks, the
// 1 vs 1 elimination with the next general walking up, and the boss raid's damage total (counted
// where the damage is dealt). The engine calls these at the moments they belong to.

// A player unit in `slot` (0..4) has fallen for good (no revive). Seize: the general is marked
// fallen in the inventory, its carried life becomes 0 and it leaves the seize party. 1 vs 1: the
// unit is eliminated; when it stood in slot 0 or 1 the next slot's general walks up to the duel
// place, g_MState counts the round and the round banner shows the next one (returns true then).
bool PlayerUnitFell(int slot, const int team[5]);

// The victory of a seize battle: every player general's life (not below 0) is carried into its
// seize life, each enemy's life into g_enemyLife of the city (0 for a fallen one), and the city's
// state 1 (open) becomes 2 (won). The seize sections are saved.
void StoreSeizeVictory(const int team[5]);

// The x the next 1 vs 1 general walks to: the duel place (formation 0, place 2).
int DuelPlaceX();
