#include "battle/BattleGlobals.h"

BattleState g_Battle;
