/*
 * Provides the storage of the advertising timers, every field zero at first.
 */
#include "save/AdTimers.h"

_ADTIMER g_UnityAdTimer[22] = {};
_ADTIMER g_VungleTimer = {};
