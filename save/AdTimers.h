#pragma once
// The advertising cool-downs: the timer section saves them, start-up gives their start values.
#include <cstdint>

// Available views, maximum views, cool-down length in seconds, three further values, and the
// remaining cool-down in milliseconds.
struct _ADTIMER {
  int count;
  int maxCount;
  int coolSeconds;
  int extra[3];
  int64_t remain;
};
extern _ADTIMER g_UnityAdTimer[22];
extern _ADTIMER g_VungleTimer;
