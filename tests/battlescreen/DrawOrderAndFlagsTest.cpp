// The battle screen's draw order of the field's units, and the battle entry's flags.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Flags.h"
#include "battle/BattleUnit.h"
#include "battlescreen/BattleOutcome.h"
#include "battlescreen/DepthOrder.h"

namespace {
// One battlefield in its plain arrays: Put fills a unit slot, the tests write the wave lists
// directly, and Order returns the slot numbers in the order they are drawn.
struct Field {
  _BATTLEUNIT units[kBattleSlots] = {};
  int waveSlots[kWaveCount][kWaveSize] = {};
  int waveCounts[kWaveCount] = {};
  Field() {
    // Zeroed units would carry id 0; the tests take -1 as the mark of an empty slot.
    for (auto& u : units) u.id = -1;
  }
  void Put(int slot, int y) {
    units[slot].id = 100;
    units[slot].y = static_cast<int16_t>(y);
  }
  std::vector<int> Order(int wave) {
    int order[kDrawOrderMax];
    // Only the first n places of order are filled, so the copy must stop there.
    const int n = BuildDrawOrder(units, wave, waveSlots, waveCounts, order);
    return std::vector<int>(order, order + n);
  }
};

TEST(DrawOrderTest, LowerUnitsComeLaterAndEqualHeightsKeepTheSlotList) {
  Field f;
  f.Put(0, 300);
  f.Put(1, 210);
  f.Put(3, 300);  // same height as slot 0: stays after it
  f.Put(12, 210);  // an enemy of wave 1 at a player's height: after the players
  f.Put(13, 390);
  f.Put(7, 100);   // wave 0: not drawn while wave 1 fights
  f.waveSlots[0][0] = 7;
  f.waveCounts[0] = 1;
  f.waveSlots[1][0] = 12;
  f.waveSlots[1][1] = 13;
  f.waveCounts[1] = 2;
  // By height: 210 gives slots 1 and 12, 300 gives 0 and 3, 390 gives 13. Slot 7 at height 100
  // would lead the list if wave 0 were drawn too.
  EXPECT_EQ(f.Order(1), (std::vector<int>{1, 12, 0, 3, 13}));
  // The slots themselves are untouched.
  EXPECT_EQ(f.units[0].y, 300);
  EXPECT_EQ(f.units[12].y, 210);
}

TEST(DrawOrderTest, EmptyPlacesAndBadWaveValuesDrawNothingExtra) {
  Field f;
  f.Put(2, 200);
  f.waveSlots[0][0] = 40;  // outside the slots
  f.waveSlots[0][1] = 9;   // an empty slot
  // The list places not set above hold 0, and slot 0 is empty here, so they add nothing either.
  f.waveCounts[0] = 9;     // more than a wave holds
  EXPECT_EQ(f.Order(0), (std::vector<int>{2}));
  // A wave number outside the arrays drops the enemies, but the player unit in slot 2 is still
  // drawn.
  EXPECT_EQ(f.Order(-1), (std::vector<int>{2}));
  EXPECT_EQ(f.Order(7), (std::vector<int>{2}));
  int order[kDrawOrderMax];
  EXPECT_EQ(BuildDrawOrder(nullptr, 0, f.waveSlots, f.waveCounts, order), 0);
}

// The arguments come in by value because argv needs writable characters that stay alive until
// ParseFlags returns. The first place holds the program name, as in main.
bool Parse(std::vector<std::string> args, Flags* flags, std::string* error) {
  std::vector<char*> argv = {const_cast<char*>("stoneharbors")};
  for (std::string& a : args) argv.push_back(a.data());
  return ParseFlags(static_cast<int>(argv.size()), argv.data(), flags, error);
}

TEST(BattleFlagsTest, ReadsTheBattleEntry) {
  Flags f;
  std::string error;
  // A party item reads id:grade:level:enhance. The second item gives only its id, so its grade
  // stays -1 and its level 1.
  ASSERT_TRUE(Parse({"--headless", "--battle", "stage:battledata/world2/hard/4.btl", "--party", "100:3:12:2,202",
                     "--formation", "5", "--auto", "--speed", "2", "--cursor", "17", "--food", "9"},
                    &f, &error))
      << error;
  EXPECT_TRUE(f.headless);
  const BattleFlags& b = f.battle;
  EXPECT_TRUE(b.enabled);
  EXPECT_EQ(b.kind, "stage");
  EXPECT_EQ(b.path, "battledata/world2/hard/4.btl");
  ASSERT_EQ(b.party.size(), 2u);
  EXPECT_EQ(b.party[0].id, 100);
  EXPECT_EQ(b.party[0].grade, 3);
  EXPECT_EQ(b.party[0].level, 12);
  EXPECT_EQ(b.party[0].enhance, 2);
  EXPECT_EQ(b.party[1].id, 202);
  EXPECT_EQ(b.party[1].grade, -1);
  EXPECT_EQ(b.party[1].level, 1);
  EXPECT_EQ(b.formation, 5);
  EXPECT_EQ(b.autoMode, 1);
  EXPECT_EQ(b.speed, 2);
  EXPECT_EQ(b.cursor, 17);
  EXPECT_EQ(b.food, 9);
  EXPECT_TRUE(b.problems.empty());
}

TEST(BattleFlagsTest, UnreadableValuesAreNotedAndMissingOnesRefused) {
  Flags f;
  std::string error;
  // Bad values do not fail the parse: the speed keeps -1, only unit 100 joins the party, and the
  // faults are collected in problems.
  ASSERT_TRUE(Parse({"--battle", "stage", "--speed", "fast", "--party", "100,,abc"}, &f, &error)) << error;
  EXPECT_EQ(f.battle.path, "");
  EXPECT_EQ(f.battle.speed, -1);
  EXPECT_EQ(f.battle.party.size(), 1u);
  EXPECT_EQ(f.battle.problems.size(), 3u);
  Flags g;
  EXPECT_FALSE(Parse({"--cursor"}, &g, &error));
  EXPECT_NE(error.find("--cursor"), std::string::npos);
  // A longer name that merely begins with a known flag is refused as well.
  EXPECT_FALSE(Parse({"--battles", "x"}, &g, &error));
}

TEST(BattleOutcomeTest, TheResultLineNamesEveryField) {
  BattleOutcome o;
  o.kind = 0;
  o.result = "lose";
  o.stars = 0;
  o.frames = 899;
  o.turns = 3;
  o.cursor = 12;
  o.hash = 0x30d008f39df32445ULL;
  char line[160];
  EXPECT_STREQ(FormatBattleEnd(o, line, sizeof line),
               "BATTLE END kind=0 result=lose stars=0 frames=899 turns=3 cursor=12 hash=30d008f39df32445");
}
}  // namespace
