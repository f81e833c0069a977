/*
 * Turns the weights in g_BattleInfo into a list of captures and a list of items, then rolls
 * whether each kind is offered and picks one entry by weight. Entries without a positive weight
 * stay out of the lists, so a pick has a positive total. Both lists are finished before the offer
 * rolls; the order of the draws must stay as it is, or the same generator state would give other
 * rewards.
 */
#include "battle/BattleRewards.h"

#include "battle/BattleGlobals.h"
#include "battle/BattleInfo.h"
#include "platform/Log.h"
#include "save/RandTable.h"
#include "save/RandTags.h"

namespace {
int Roll100() { return static_cast<int>(Lrand48() % 100); }

struct Candidate {
  int id = 0;
  int grade = 0;
  int weight = 0;
};

// The first candidate whose running weight sum exceeds a table value modulo the total weight.
int PickByWeight(const Candidate* c, int n, RandTag tag) {
  int total = 0;
  for (int i = 0; i < n; ++i) total += c[i].weight;
  if (total <= 0) return -1;
  // Weights 30, 50 and 20 give v from 0 to 99: 0..29 picks the first, 30..79 the second, 80..99
  // the third.
  const int v = g_RandTable.Draw(tag) % total;
  int sum = 0;
  for (int i = 0; i < n; ++i) {
    sum += c[i].weight;
    if (sum > v) return i;
  }
  return n - 1;
}
}  // namespace

int CaptureGrade(int unitId, int difficulty, int r) {
  if (unitId >= 400 && unitId <= 414) {
    switch (difficulty) {
      case 0: return r > 79 ? 2 : 0;
      // Rolls 0..19 give grade 0, 20..84 grade 1 and 85..99 grade 2.
      case 1: return r < 20 ? 0 : (r > 84 ? 2 : 1);
      case 2: return r < 10 ? 0 : (r > 69 ? 2 : 1);
      default: return 0;
    }
  }
  switch (difficulty) {
    case 1: return r < 75 ? 1 : 2;
    case 2: return r > 49 ? 2 : 1;
    default: return 0;
  }
}

void ChooseBattleRewards() {
  g_Battle.rewards = BattleRewards{};
  if (g_Pvp || g_BattleType == BATTLE_TUTORIAL) return;
  const BATTLEINFO& b = g_BattleInfo;

  Candidate captures[kCaptureCount];
  int captureCnt = 0;
  for (int i = 0; i < kCaptureCount; ++i) {
    if (b.captureWeight[i] <= 0) continue;
    Candidate& c = captures[captureCnt++];
    c.id = b.captureId[i];
    c.weight = b.captureWeight[i];
    c.grade = CaptureGrade(c.id, g_SelectLevel, Roll100());
  }

  Candidate items[kDropCount];
  int itemCnt = 0;
  for (int i = 0; i < kDropCount; ++i) {
    if (b.itemWeight[i] <= 0) continue;
    const int group = b.itemGroup[i] - 1;
    if (group < 0 || group >= kItemGroupCount) {
      LOG_DEBUG("BATTLE", "drop %d names item group %d outside 1..%d, no item", i, group + 1, kItemGroupCount);
      continue;
    }
    const int count = g_ItemGroupCnt[group];
    if (count <= 0) continue;
    Candidate& c = items[itemCnt++];
    c.id = g_ItemGroup[group][Lrand48() % count];
    c.weight = b.itemWeight[i];
  }

  if (captureCnt == 0) return;
  if (Roll100() < 50) {
    const int k = PickByWeight(captures, captureCnt, RAND_REWARD_CAPTURE);
    g_Battle.rewards.captureId = captures[k].id;
    g_Battle.rewards.captureGrade = captures[k].grade;
  }
  // The roll comes first in the test, so it is drawn even when there are no items.
  if (Roll100() < 50 && itemCnt > 0) {
    const int k = PickByWeight(items, itemCnt, RAND_REWARD_ITEM);
    g_Battle.rewards.itemId = items[k].id;
  }
}
