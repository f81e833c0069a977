// The balance sweep on a small slice: every battle file is listed with the campaign in its order,
// the workers split the battles without changing a result, and the report holds one row a battle.
#include <gtest/gtest.h>

#include <set>

#include "Sweep.h"
#include "battle/BattleGlobals.h"
#include "battle/RulesReset.h"

// Two tests drive ListSweepBattles and RunSweep on the asset tree. The first pins the layout of
// the list, on which the second relies when it takes the first two entries as stages and searches
// for one BATTLE_MTOM entry. The second runs that slice with one job and with two, compares the
// rows, and passes them to SweepCsv and SweepChart.
TEST(Sweep, ListsEveryBattleWithTheCampaignInItsOrder) {
  const std::vector<SweepBattle> all = ListSweepBattles(STONEHARBORS_ASSETS);
  ASSERT_EQ(all.size(), 215u);
  std::set<int> orders;
  for (size_t i = 0; i < all.size(); ++i) {
    if (all[i].order < 0) continue;
    EXPECT_EQ(all[i].kind, BATTLE_STAGE);
    EXPECT_EQ(all[i].order, static_cast<int>(i)) << all[i].path << ": the campaign comes first, in order";
    orders.insert(all[i].order);
  }
  // Each order equals its index, so 180 distinct orders fill 0 to 179 and leave 35 of the 215
  // battles outside the campaign.
  EXPECT_EQ(orders.size(), 180u);
  EXPECT_EQ(all[0].path, "battledata/world1/easy/1.btl");
  EXPECT_EQ(all[60].path, "battledata/world1/normal/1.btl");
}

TEST(Sweep, WorkersSplitTheBattlesWithoutChangingAResult) {
  std::vector<SweepBattle> slice = ListSweepBattles(STONEHARBORS_ASSETS);
  const SweepBattle duel = *std::find_if(slice.begin(), slice.end(), [](const SweepBattle& b) { return b.kind == BATTLE_MTOM; });
  // The duel is copied before this cut, because resize destroys the element that find_if reached.
  slice.resize(2);
  slice.push_back(duel);
  SweepOptions options;
  options.assets = STONEHARBORS_ASSETS;
  options.cursors = 6;
  std::vector<SweepRow> one, two;
  options.jobs = 1;
  ASSERT_TRUE(RunSweep(options, slice, &one));
  options.jobs = 2;
  ASSERT_TRUE(RunSweep(options, slice, &two));
  ASSERT_EQ(one.size(), 3u);
  for (size_t i = 0; i < one.size(); ++i) {
    EXPECT_EQ(one[i].battle.path, slice[i].path);
    EXPECT_EQ(one[i].cursors, 6);
    EXPECT_EQ(one[i].started, 6) << slice[i].path << ": every battle starts";
    EXPECT_EQ(one[i].wins, two[i].wins) << slice[i].path;
    EXPECT_DOUBLE_EQ(one[i].turns, two[i].turns) << slice[i].path;
  }
  EXPECT_EQ(one[0].WinRate(), 100.0) << "the first stage is won";
  const std::string csv = SweepCsv(one);
  // One header line and three rows, each ended by a newline.
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 4);
  EXPECT_EQ(csv.rfind("battle,kind,difficulty,page,stage,order,party_level", 0), 0u);
  EXPECT_NE(SweepChart(one).find("<polyline"), std::string::npos);
  ResetRulesState();
}
