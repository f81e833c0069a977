// Campaign battles through the real program, entered headless with the battle flags: an automatic
// win with its banners and result panel, a defeat, the retry button with and without the food it
// costs, and the result hash that two runs of the same cursor share.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BattleRun.h"

namespace {
const std::string kFirstStage = "stage:battledata/world1/easy/1.btl";

Shot Load(const std::string& path) {
  Shot s = LoadShot(path);
  EXPECT_GT(s.w, 0) << path;
  return s;
}

TEST(BattleScenarioTest, AutomaticWinOfTheSecondStageShowsBannersStrikeAndResult) {
  const std::string dir = MakeTempDir("battle-win");
  // The second stage: the first one's story strikes first and holds the round banner.
  const std::vector<std::string> battle = {"--battle", "stage:battledata/world1/easy/2.btl", "--party", "100,202,204",
                                           "--auto", "--cursor", "0"};
  // A first run finds the frames the pictures are taken at.
  ProgramResult probe = Battle(dir, battle);
  ASSERT_EQ(probe.exitCode, 0) << probe.output;
  // The first hit on an enemy (slots 5 and up; the first wave has at most five).
  int hit = -1;
  for (int n = 0; hit < 0 && n < 5; ++n)
    hit = NumberAfter(probe.output, "program frame ", {"slot " + std::to_string(5 + n) + " takes"});
  const int victory = NumberAfter(probe.output, "program frame ", {"screen state ", " -> 3,"});
  const int result = NumberAfter(probe.output, "program frame ", {"screen state 3 -> 7,"});
  ASSERT_GT(hit, 0) << probe.output;
  ASSERT_GT(victory, hit);
  ASSERT_GT(result, victory);

  std::vector<std::string> args = battle;
  for (auto [frame, name] : std::vector<std::pair<int, std::string>>{{45, "field"},
                                                                     {80, "round"},
                                                                     {hit + 6, "strike"},
                                                                     {victory + 15, "victory"},
                                                                     {result + 40, "result"}}) {
    args.push_back("--screenshot");
    args.push_back(std::to_string(frame) + ":" + dir + "/" + name + ".png");
  }
  ProgramResult r = Battle(dir, args);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const std::vector<std::string> lines = ResultLines(r.output);
  ASSERT_EQ(lines.size(), 1u) << r.output;
  EXPECT_EQ(Field(lines[0], "kind"), "0");
  EXPECT_EQ(Field(lines[0], "result"), "win");
  EXPECT_EQ(Field(lines[0], "stars"), "3");
  EXPECT_EQ(Field(lines[0], "cursor"), "0");
  EXPECT_EQ(Field(lines[0], "hash").size(), 16u);
  EXPECT_NE(r.output.find("[INFO] BATTLE: " + lines[0]), std::string::npos) << "the result line is also logged";

  const Shot field = Load(dir + "/field.png"), round = Load(dir + "/round.png"), strike = Load(dir + "/strike.png");
  const Shot win = Load(dir + "/victory.png"), panel = Load(dir + "/result.png");
  // The round banner darkens the field round its words; the strike shows the field again.
  EXPECT_LT(round.Mean(0, 100, 800, 380), field.Mean(0, 100, 800, 380) - 10);
  EXPECT_GT(strike.Mean(0, 100, 800, 380), round.Mean(0, 100, 800, 380));
  // The red damage number rises over the struck enemy's side of the field.
  EXPECT_GT(std::abs(strike.Mean(420, 120, 620, 260) - field.Mean(420, 120, 620, 260)), 2.0);
  // Victory: the veil over the field with the banner in the middle, brighter than the veil.
  EXPECT_LT(win.Mean(0, 330, 800, 380), field.Mean(0, 330, 800, 380) - 40);
  EXPECT_GT(win.Mean(330, 200, 470, 280), win.Mean(0, 330, 800, 380) + 30);
  // The result panel (brown, not the field) fills the middle; its buttons sit below it.
  EXPECT_LT(panel.GreyShare(160, 160, 640, 300, 12), 0.6);
  EXPECT_GT(std::abs(panel.Mean(196, 410, 324, 446) - win.Mean(196, 410, 324, 446)), 10.0);
  std::filesystem::remove_all(dir);
}

TEST(BattleScenarioTest, DefeatOnTheLastHardStageGreysTheFieldAndATouchLeavesForTheTown) {
  const std::string dir = MakeTempDir("battle-lose");
  const std::vector<std::string> battle = {"--battle", "stage:battledata/world6/hard/10.btl", "--party",
                                           "100,202,204", "--auto", "--cursor", "0"};
  ProgramResult probe = Battle(dir, battle);
  ASSERT_EQ(probe.exitCode, 0) << probe.output;
  const int defeat = NumberAfter(probe.output, "program frame ", {"screen state ", " -> 4,"});
  ASSERT_GT(defeat, 0) << probe.output;
  const std::vector<std::string> lines = ResultLines(probe.output);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(Field(lines[0], "result"), "lose");
  EXPECT_EQ(Field(lines[0], "stars"), "0");

  const std::string input = dir + "/input.txt";
  std::ofstream(input) << defeat + 20 << " down 400 300\n" << defeat + 21 << " up 400 300\n";
  std::vector<std::string> args = battle;
  args.insert(args.end(), {"--input", input, "--screenshot", std::to_string(defeat + 10) + ":" + dir + "/defeat.png",
                           "--screenshot", std::to_string(defeat + 200) + ":" + dir + "/late.png"});
  ProgramResult r = Battle(dir, args);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const Shot shot = Load(dir + "/defeat.png");
  EXPECT_GT(shot.GreyShare(0, 70, 800, 380, 8), 0.9) << "the field is drawn grey under the veil";
  // The touch leaves the battle for the town, which the late shot shows.
  EXPECT_NE(r.output.find("SCREEN: show lobby"), std::string::npos) << r.output;
  EXPECT_TRUE(std::filesystem::exists(dir + "/late.png"));
  std::filesystem::remove_all(dir);
}

// Retry (button 13) on the result panel, with exactly the food the stage costs and with one less.
TEST(BattleScenarioTest, RetryStartsAgainWithTheFoodItCostsAndAsksToBuyBelowIt) {
  const std::string dir = MakeTempDir("battle-retry");
  const std::vector<std::string> battle = {"--battle", kFirstStage, "--auto", "--cursor", "0"};
  ProgramResult probe = Battle(dir, battle);
  ASSERT_EQ(probe.exitCode, 0) << probe.output;
  const int result = NumberAfter(probe.output, "program frame ", {"screen state 3 -> 7,"});
  const int cost = NumberAfter(probe.output, "of cost ");
  ASSERT_GT(result, 0);
  ASSERT_GT(cost, 0);
  const std::string input = dir + "/input.txt";
  std::ofstream(input) << result + 30 << " down 410 428\n" << result + 31 << " up 410 428\n";

  for (const int food : {cost, cost - 1}) {
    std::vector<std::string> args = battle;
    args.insert(args.end(), {"--food", std::to_string(food), "--input", input, "--frames",
                             std::to_string(result + 200), "--screenshot",
                             std::to_string(result + 60) + ":" + dir + "/after.png"});
    ProgramResult r = Battle(dir, args);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("click id 13"), std::string::npos) << r.output;
    if (food == cost) {
      // The battle loads again: a second loading of the battle, no popup.
      EXPECT_GE(NumberAfter(r.output, "show battle frame ", {}, 1), result + 30) << r.output;
      EXPECT_EQ(r.output.find("POPUP: open code 3"), std::string::npos);
    } else {
      // Not enough food: the popup asks to buy, and the result panel stays.
      EXPECT_NE(r.output.find("POPUP: open code 3 style 1"), std::string::npos) << r.output;
      EXPECT_EQ(NumberAfter(r.output, "show battle frame ", {}, 1), -1) << r.output;
      const Shot popup = Load(dir + "/after.png");
      EXPECT_GT(popup.w, 0);
    }
  }
  std::filesystem::remove_all(dir);
}

TEST(BattleScenarioTest, SameCursorGivesTheSameHashAtEitherSpeed) {
  const std::string dir = MakeTempDir("battle-hash");
  auto hashOf = [&](const std::string& cursor, const std::string& speed) {
    ProgramResult r = Battle(dir, {"--battle", "stage:battledata/world1/easy/1.btl", "--auto", "--cursor", cursor,
                                   "--speed", speed, "--log", "info"});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    const std::vector<std::string> lines = ResultLines(r.output);
    EXPECT_EQ(lines.size(), 1u) << r.output;
    return lines.empty() ? std::string() : Field(lines[0], "hash");
  };
  const std::string first = hashOf("7", "1");
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(hashOf("7", "1"), first);
  EXPECT_EQ(hashOf("7", "2"), first);
  std::filesystem::remove_all(dir);
}

TEST(BattleScenarioTest, BadBattleValuesAreLoggedAndReplaced) {
  const std::string dir = MakeTempDir("battle-bad");
  ProgramResult r = Battle(dir, {"--battle", "duel:battledata/world1/easy/1.btl", "--party", "100,9999,x:1",
                                 "--speed", "7", "--cursor", "5000", "--formation", "44", "--auto"});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  for (const char* text : {"battle kind 'duel' unknown", "general 9999 is not in the unit table",
                           "--party member 'x:1' cannot be read", "speed 7 outside 1..2", "cursor 5000 outside 0..999",
                           "formation 44 outside 0..15"})
    EXPECT_NE(r.output.find(text), std::string::npos) << text << "\n" << r.output;
  const std::vector<std::string> lines = ResultLines(r.output);
  ASSERT_EQ(lines.size(), 1u) << r.output;
  EXPECT_EQ(Field(lines[0], "cursor"), "0");

  // A battle file that names no enemy does not start: no stars, back at once.
  ProgramResult empty = Battle(dir, {"--battle", "stage:battledata/world1/easy/missing.btl", "--auto"});
  ASSERT_EQ(empty.exitCode, 0) << empty.output;
  const std::vector<std::string> none = ResultLines(empty.output);
  ASSERT_EQ(none.size(), 1u) << empty.output;
  EXPECT_EQ(Field(none[0], "stars"), "0");
  EXPECT_NE(Field(none[0], "result"), "win");
  std::filesystem::remove_all(dir);
}
}  // namespace

namespace {
// The battle the program fights with its screen and the one the simulator fights with the rules
// alone are the same battle: the same frames, turns and rule-state hash for the same cursor.
TEST(BattleScenarioTest, TheProgramAndTheSimulatorFightTheSameBattle) {
  const std::string dir = MakeTempDir("battle-sim");
  struct Case {
    const char* file;
    const char* cursor;
  } cases[] = {{"battledata/world1/easy/1.btl", "5"}, {"battledata/world6/hard/10.btl", "42"}};
  for (const Case& c : cases) {
    ProgramResult shown = Battle(dir, {"--battle", std::string("stage:") + c.file, "--auto", "--cursor", c.cursor});
    ASSERT_EQ(shown.exitCode, 0) << shown.output;
    const std::vector<std::string> lines = ResultLines(shown.output);
    ASSERT_EQ(lines.size(), 1u) << shown.output;
    ProgramRun sim;
    sim.binary = STONEHARBORS_BATTLESIM;
    sim.args = {"--battle", c.file, "--cursor", c.cursor};
    ProgramResult rules = RunProgramWith(sim);
    ASSERT_EQ(rules.exitCode, 0) << rules.output;
    for (const char* key : {"frames", "turns", "hash"})
      EXPECT_NE(rules.output.find(std::string(key) + "=" + Field(lines[0], key)), std::string::npos)
          << c.file << " " << key << "\n" << lines[0] << "\n" << rules.output;
  }
  std::filesystem::remove_all(dir);
}
}  // namespace
