#pragma once
// The game's countdowns, run once a frame by the frame loop (also while paused) with the
// milliseconds since the previous run, and the day change that runs while the town is up.
#include <cstdint>

#include "save/Profile.h"  // g_WantedTimer, g_SeizeTimer and the other countdowns

extern int g_MinUnityTimerSlot;  // the video record ready first when all are cooling down, else -1
constexpr int64_t kTokenPeriod = 300000;

// Counts every timer down by d milliseconds (d below 0 counts as 0). A long d (a pause, a clock
// jump) ends as many periods as have passed. lobbyCurrent: the town screen is the current screen.
void CountDownTimers(int64_t d, bool lobbyCurrent);
// The day change, when the town is current and the day of month is not the one the run knows:
// the resets and the reward, the notice, and the new day remembered. true when it ran.
bool CheckDayChange(bool lobbyCurrent);
// The start values of the timers above.
void ResetGameTimers();
