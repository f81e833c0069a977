// The special battle kinds through the real program's battle entry: a 1 vs 1 over three rounds,
// a seize battle and a boss raid, each ending with its own kind and going back without a result
// panel.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "BattleRun.h"

namespace {
const std::vector<std::string> kStrong = {"--party", "100:-1:30,202:-1:30,204:-1:30", "--auto", "--cursor", "3",
                                          "--speed", "2"};

std::vector<std::string> With(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
}  // namespace

TEST(SpecialBattleScenarioTest, EachKindPlaysItsOwnBattle) {
  const std::string dir = MakeTempDir("special-battles");
  struct Case {
    const char* battle;
    const char* kind;
    const char* result;
    int rounds;  // round banners shown, in order from 1
  } cases[] = {
      {"mtom:battledata/mtm/m1.btl", "4", "win", 3},
      {"seize:battledata/seize/s1.btl", "1", "win", 1},
      {"boss:battledata/boss/boss1.btl", "8", "lose", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.battle);
    ProgramResult r = Battle(dir, With({"--battle", c.battle}, kStrong));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::vector<std::string> ends = ResultLines(r.output);
    ASSERT_EQ(ends.size(), 1u) << r.output;
    EXPECT_EQ(Field(ends[0], "kind"), c.kind);
    EXPECT_EQ(Field(ends[0], "result"), c.result);
    EXPECT_EQ(Field(ends[0], "stars"), "0") << "no result panel";
    for (int n = 1; n <= c.rounds; ++n)
      EXPECT_GT(NumberAfter(r.output, "at battle frame ", {"round banner " + std::to_string(n) + " "}), -1) << n;
    EXPECT_EQ(NumberAfter(r.output, "at battle frame ", {"round banner " + std::to_string(c.rounds + 1) + " "}), -1);
    EXPECT_EQ(r.output.find("screen state 3 -> 7"), std::string::npos) << "the victory goes straight back";
  }
  std::filesystem::remove_all(dir);
}
