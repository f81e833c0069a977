#pragma once
// The shared list of other players' rows (friends, recommendations, requests; rankings use it
// too) and the fixed sample rows the friend window shows: no server is asked.
#include <cstdint>

constexpr int kFriendMax = 50;

struct _FRIENDINFO {
  char name[32];
  int leader;       // the leader's unit number
  int level;
  int star;         // stars lit
  int score;
  int gift;         // honour can be sent
  int16_t request;  // a friend request can be sent
  int16_t asked;    // this player asked to be a friend
};

extern _FRIENDINFO g_FriendInfo[kFriendMax];
extern int g_FriendCnt;

// The sample rows of a tab: 0 friends (5), 1 recommended (6), 2 requests (4).
void FillFriendSamples(int tab);
// Removes row i; the rows after it move up one place.
void DeleteFriend(int i);
