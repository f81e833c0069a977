#pragma once
// The order in which the field's units are drawn: the player's five places and the current wave's
// enemies, upper units first (lower units stand in front). Only this index list is sorted; the
// battle slots themselves never move, because the rules walk them in slot order.
#include "battle/BattleUnit.h"

constexpr int kDrawOrderMax = kPlayerSlots + kWaveSize;

// Fills order[] with the drawn slots (occupied ones only) by ascending y; units at the same y keep
// the order of the slot list they came in (players 0..4, then the wave's enemies). Returns the
// count. Wave numbers outside 0..4 draw no enemies.
int BuildDrawOrder(const _BATTLEUNIT* units, int wave, const int waveSlots[kWaveCount][kWaveSize],
                   const int waveCounts[kWaveCount], int order[kDrawOrderMax]);
