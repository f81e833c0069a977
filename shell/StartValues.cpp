#include "shell/StartValues.h"

#include <cstring>

int g_StartDay = 0;
int64_t g_DeviceID = 0;
int g_StarRewards[90] = {};
int g_StarValue[90] = {};
int64_t g_TickTime = 0;
int64_t g_BossRaidTime = 0;

void FillStarRewards() {
  // (kind, amount) by difficulty and star count: kind 1 brass coins, 5 promotion stones, 0 gold coins.
  static const int kKind[9] = {1, 5, 0, 1, 5, 0, 1, 5, 0};
  static const int kValue[9] = {5000, 4, 10, 10000, 6, 20, 15000, 8, 30};
  for (int w = 0; w < 6; ++w)
    for (int k = 0; k < 9; ++k) {
      g_StarRewards[9 * w + k] = kKind[k];
      g_StarValue[9 * w + k] = kValue[k];
    }
}

void ResetAdTimers() {
  std::memset(g_UnityAdTimer, 0, sizeof g_UnityAdTimer);
  for (_ADTIMER& t : g_UnityAdTimer) {
    t.count = 1;
    t.maxCount = 1;
    t.coolSeconds = 86400;  // one a day
  }
  g_VungleTimer = {};
  g_VungleTimer.count = 1;
  g_VungleTimer.maxCount = 1;
  g_VungleTimer.coolSeconds = 900;  // fifteen minutes
}
