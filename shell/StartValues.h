#pragma once
// Globals that start-up sets and no other subsystem owns: the day of the start, the device number,
// the star rewards, the frame-timer base, the boss raid timer, and the advertising cool-downs. The battle
// input style (g_GameType and what it selects) is part of the battle state (battle/BattleGlobals.h).
#include <cstdint>

#include "battle/BattleGlobals.h"
#include "save/AdTimers.h"

extern int g_StartDay;       // day of month at start-up (the day-change check compares with it)
extern int64_t g_DeviceID;   // the host's device number
extern int g_StarRewards[90];  // reward kind per star-reward entry (9 per world)
extern int g_StarValue[90];    // reward amount per entry
extern int64_t g_TickTime;     // tick of the previous timer run, milliseconds
extern int64_t g_BossRaidTime;  // milliseconds until the boss raid refreshes

// The advertising cool-downs (g_UnityAdTimer, g_VungleTimer) live with the saves.



// Fills the star reward table: the same nine entries for each of the six worlds.
void FillStarRewards();
// Resets the advertising cool-downs to their start values.
void ResetAdTimers();
