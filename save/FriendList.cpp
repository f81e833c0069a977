/*
 * Keeps live rows at the front of one global array, with g_FriendCnt as their number and zeroed
 * rows behind them.
 */
#include "save/FriendList.h"

#include <cstdio>
#include <cstring>

_FRIENDINFO g_FriendInfo[kFriendMax] = {};
int g_FriendCnt = 0;

void FillFriendSamples(int tab) {
  static const char* const kPrefix[3] = {"TEST", "FRIEND", "ACFRI"};
  static const int kRows[3] = {5, 6, 4};
  if (tab < 0 || tab > 2) tab = 0;
  std::memset(g_FriendInfo, 0, sizeof g_FriendInfo);
  g_FriendCnt = kRows[tab];
  for (int i = 0; i < g_FriendCnt; ++i) {
    _FRIENDINFO& f = g_FriendInfo[i];
    std::snprintf(f.name, sizeof f.name, "%s%d", kPrefix[tab], i + 1);
    f.gift = i % 2;
    f.level = 10 + 5 * i;
    f.score = 123456;
    f.star = i + 2;
    f.leader = i + 1;
    if (tab == 1) f.request = static_cast<int16_t>(i % 2);
    if (tab == 2) f.asked = 1;
  }
}

void DeleteFriend(int i) {
  if (i < 0 || i >= g_FriendCnt) return;
  // Once the rows have moved up, the last live row exists twice; the copy is zeroed while
  // g_FriendCnt still has its old value.
  for (int k = i; k + 1 < g_FriendCnt; ++k) g_FriendInfo[k] = g_FriendInfo[k + 1];
  std::memset(&g_FriendInfo[g_FriendCnt - 1], 0, sizeof g_FriendInfo[0]);
  --g_FriendCnt;
}
