// Recording a manually played battle and fighting it again from the record: the same calls give the
// same hashes at the recorded speed and at the other one, and a changed call is caught and named.
// The first stage tells a story that is still talking when its last enemy falls, so the call that
// closes the victory must wait for the story at the other speed too.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "BattleRun.h"

namespace {
// Touches that cycle over every place an enemy of the first stages can stand in: a touch on an
// enemy while the player picks is a target pick, any other during a strike a combo touch.
std::string TouchScript() {
  const int places[][2] = {{490, 180}, {490, 360}, {490, 270}, {575, 270}, {575, 180}, {575, 360}, {660, 180}, {660, 360}};
  std::ostringstream out;
  int i = 0;
  for (int frame = 60; frame < 3000; frame += 7, ++i) {
    const int* p = places[i % 8];
    out << frame << " down " << p[0] << " " << p[1] << "\n" << frame + 1 << " up " << p[0] << " " << p[1] << "\n";
  }
  return out.str();
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string Replay(const ProgramResult& r) {
  for (const std::string& line : Lines(r.output))
    if (line.rfind("REPLAY ", 0) == 0) return line;
  return {};
}
}  // namespace

TEST(ReplayScenarioTest, ARecordedBattleReplaysAtEitherSpeedAndAChangedCallIsNamed) {
  const std::string dir = MakeTempDir("replay");
  const std::string record = dir + "/battle.rec", input = dir + "/touches.txt";
  std::ofstream(input) << TouchScript();
  ProgramResult played = Battle(dir, {"--battle", "stage:battledata/world1/easy/1.btl", "--manual", "--speed", "2",
                                      "--cursor", "5", "--input", input, "--exit-on", "BATTLE END", "--record", record});
  ASSERT_EQ(played.exitCode, 0) << played.output;
  const std::vector<std::string> ends = ResultLines(played.output);
  ASSERT_EQ(ends.size(), 1u) << played.output;
  const std::string text = ReadAll(record);
  ASSERT_NE(text.find(" unit "), std::string::npos) << "the touches picked targets:\n" << text;
  ASSERT_NE(text.find("\nend win "), std::string::npos) << text;
  ASSERT_NE(text.find("start built 0 id 100 "), std::string::npos) << "the party as built is in the header";

  for (const char* speed : {"2", "1"}) {
    SCOPED_TRACE(speed);
    ProgramResult again = Battle(dir, {"--replay", record, "--speed", speed});
    EXPECT_EQ(again.exitCode, 0) << again.output;
    EXPECT_EQ(Replay(again).rfind("REPLAY OK actions=", 0), 0u) << again.output;
    const std::vector<std::string> line = ResultLines(again.output);
    ASSERT_EQ(line.size(), 1u);
    EXPECT_EQ(Field(line[0], "hash"), Field(ends[0], "hash"));
  }

  // The first pick aims at another enemy: the replay stops there and names it.
  std::string changed = text;
  const size_t pick = changed.find(" unit ");
  const size_t argAt = pick + 6;
  changed[argAt] = changed[argAt] == '5' ? '6' : '5';
  std::ofstream(dir + "/changed.rec") << changed;
  int actionNo = 0;
  for (size_t p = changed.find("\nact "); p != std::string::npos && p < pick; p = changed.find("\nact ", p + 1)) ++actionNo;
  ProgramResult bad = Battle(dir, {"--replay", dir + "/changed.rec"});
  EXPECT_EQ(bad.exitCode, 4) << bad.output;
  EXPECT_EQ(Replay(bad).rfind("REPLAY DIFFERS at action " + std::to_string(actionNo) + " (", 0), 0u) << bad.output;
  EXPECT_NE(Replay(bad).find(": unit "), std::string::npos) << bad.output;

  ProgramResult missing = Battle(dir, {"--replay", dir + "/none.rec"});
  EXPECT_EQ(missing.exitCode, 2) << "an unreadable record is a bad command line";
  std::filesystem::remove_all(dir);
}
