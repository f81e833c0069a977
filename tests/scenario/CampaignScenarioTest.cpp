// The campaign through the real program: from the town onto the stage map, a stage's detail and
// battle popup, the start, and what the map and the files hold after a victory, a defeat and a quit.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "AccountServer.h"
#include "RunProgram.h"

namespace {
std::string Field(const std::string& text, int i) {
  std::stringstream s(text);
  std::string f;
  for (int k = 0; k <= i && std::getline(s, f, ';'); ++k) {
  }
  return f;
}

std::string WithField(const std::string& text, int i, const std::string& value) {
  std::stringstream s(text);
  std::string f, out;
  for (int k = 0; std::getline(s, f, ';'); ++k) out += (k == i ? value : f) + ";";
  return out;
}

bool LoggedCentre(const std::string& log, int id, int* x, int* y) {
  const std::string head = "UICTRL: image id " + std::to_string(id) + " ";
  const size_t at = log.rfind(head);
  if (at == std::string::npos) return false;
  int l = 0, t = 0, w = 0, h = 0;
  const size_t rect = log.find(" rect ", at);
  if (rect == std::string::npos || std::sscanf(log.c_str() + rect, " rect %d %d %d %d", &l, &t, &w, &h) != 4) return false;
  *x = l + w / 2;
  *y = t + h / 2;
  return true;
}

std::string Tap(int x, int y, int after) {
  const std::string xy = std::to_string(x) + " " + std::to_string(y);
  return "+" + std::to_string(after) + " down " + xy + "\n+2 up " + xy + "\n";
}

const char* const kToTown = "1 wait-log HTTP result :: protocol 1\n+40 down 400 300\n+2 up 400 300\n";

class CampaignScenario : public ::testing::Test {
 protected:
  // One returning player for every test: the first country chosen, the tutorial marked done,
  // automatic play at double speed.
  static void SetUpTestSuite() {
    server = new AccountServer({"--banners", MakeTempDir("nobanners")});
    player = MakeTempDir("campaign-player");
    ProgramResult first = RunIn(player, kToTown, {"--exit-on", "LOBBY: mode 663"});
    int cx = 0, cy = 0;
    ASSERT_TRUE(LoggedCentre(first.output, 664, &cx, &cy)) << first.output;
    std::filesystem::remove_all(player + "/data");
    ProgramResult chosen = RunIn(player, std::string(kToTown) + "+0 wait-log LOBBY: mode 663\n" + Tap(cx, cy, 2),
                                 {"--exit-on", "POPUP: open code 55"});
    ASSERT_EQ(chosen.exitCode, 0) << chosen.output;
    ASSERT_TRUE(LoggedCentre(chosen.output, 100, &mapX, &mapY));
    std::ofstream(player + "/data/gameswitch") << "0;0;0;0;0;0;0;0;0;0;";
    std::ofstream(player + "/data/tuto") << "0;";
    const int32_t option[6] = {1, 0, 0, 0, 2, 1};  // notices, music, effects, vibration, speed 2, automatic
    std::ofstream(player + "/data/option", std::ios::binary).write(reinterpret_cast<const char*>(option), sizeof option);
  }
  static void TearDownTestSuite() {
    delete server;
    server = nullptr;
    std::filesystem::remove_all(player);
  }
  void SetUp() override {
    ASSERT_TRUE(server && server->Running());
    dir = MakeTempDir("campaign-scenario");
    std::filesystem::copy(player + "/data", dir + "/data", std::filesystem::copy_options::recursive);
  }
  void TearDown() override {
    if (!HasFailure()) std::filesystem::remove_all(dir);
  }
  static ProgramResult RunIn(const std::string& where, const std::string& script, std::vector<std::string> extra) {
    std::ofstream(where + "/input.txt") << script;
    ProgramRun r;
    r.args = {"--headless", "--data", where + "/data", "--log", "debug", "--input", where + "/input.txt"};
    r.args.insert(r.args.end(), extra.begin(), extra.end());
    r.env = {{"STONEHARBORS_ACCOUNT_SERVER_HOST", server->Host()}};
    return RunProgramWith(r);
  }
  // The town's map button, a stage's icon, the detail panel's button and the popup's start.
  static std::string ToBattle(int iconX, int iconY) {
    return std::string(kToTown) + "+0 wait-log LOBBY: mode 0 (town)\n" + Tap(mapX, mapY - 40, 10) +
           "+0 wait-log LOBBY: mode 100\n" + Tap(iconX, iconY, 4) + Tap(400, 362, 6) + Tap(690, 420, 6) +
           "+0 wait-log SCREEN: show battle\n";
  }
  std::string File(const std::string& name) const { return ReadText(dir + "/data/" + name); }

  static AccountServer* server;
  static std::string player;
  static int mapX, mapY;
  std::string dir;
};
AccountServer* CampaignScenario::server = nullptr;
std::string CampaignScenario::player;
int CampaignScenario::mapX = 0, CampaignScenario::mapY = 0;

TEST_F(CampaignScenario, WinningStageOneOpensStageTwoAndKeepsStarsCoinsAndExperience) {
  // The stage's story opens with a dialogue: its skip box lets the rest go by.
  const std::string script = ToBattle(70, 173) + "+0 wait-log SCRIPT: dialogue\n" + Tap(730, 290, 10) +
                             "+0 wait-log screen state 3 -> 7\n" + Tap(260, 428, 40) +
                             "+0 wait-log LOBBY: mode 100\n+5 quit\n";
  ProgramResult won = RunIn(dir, script, {});
  ASSERT_EQ(won.exitCode, 0) << won.output;
  EXPECT_NE(won.output.find("stage 1-1 difficulty 0 starts: 2 food taken"), std::string::npos) << won.output;
  EXPECT_NE(won.output.find("result=win stars=3"), std::string::npos);
  const size_t back = won.output.find("back from battle 100 (won)");
  ASSERT_NE(back, std::string::npos);
  EXPECT_NE(won.output.find("stage map world 1 difficulty 0 stage 2 newest 2", back), std::string::npos);
  const std::string data = File("data");
  EXPECT_EQ(Field(data, 0), "20");   // the player's experience
  EXPECT_EQ(Field(data, 15), "2");   // stage 1 cleared
  EXPECT_EQ(Field(data, 16), "1");   // stage 2 open
  EXPECT_EQ(Field(data, 316), "1");  // and selected
  EXPECT_EQ(Field(data, 330), "3");  // three stars
  EXPECT_NE(Field(data, 5), Field(ReadText(player + "/data/data"), 5));  // the brass coins paid
  EXPECT_EQ(Field(File("party"), 134 + 3), "20");  // the first general's experience
}

TEST_F(CampaignScenario, ADefeatAndAQuitPayNothingAndTheFoodStaysSpent) {
  // World 6's last stage open and selected: far too strong for the level-1 starters.
  const std::string start = ReadText(dir + "/data/data");
  std::ofstream(dir + "/data/data") << WithField(WithField(WithField(start, 15 + 59, "1"), 315, "5"), 316, "9");
  const std::string lost = ToBattle(700, 271) + "+0 wait-log screen state 0 -> 4\n+30 down 400 300\n+2 up 400 300\n" +
                           "+0 wait-log LOBBY: mode 100\n+5 quit\n";
  ProgramResult defeat = RunIn(dir, lost, {});
  ASSERT_EQ(defeat.exitCode, 0) << defeat.output;
  EXPECT_NE(defeat.output.find("stage 6-10 difficulty 0 starts:"), std::string::npos) << defeat.output;
  EXPECT_NE(defeat.output.find("back from battle 100 (not won)"), std::string::npos);
  std::string data = File("data");
  EXPECT_EQ(Field(data, 0), "0");
  EXPECT_EQ(Field(data, 15 + 59), "1") << "not cleared";
  EXPECT_EQ(Field(data, 330 + 59), "0") << "no stars";
  EXPECT_NE(Field(data, 3), Field(start, 3)) << "the food stays spent";

  // Pause, then quit at once: the map again, with nothing paid.
  int pauseX = 0, pauseY = 0, quitX = 0, quitY = 0;
  ASSERT_TRUE(LoggedCentre(defeat.output, 2, &pauseX, &pauseY));
  ASSERT_TRUE(LoggedCentre(defeat.output, 15, &quitX, &quitY));
  const std::string before = File("data");
  ProgramResult quitted = RunIn(dir, ToBattle(700, 271) + Tap(pauseX, pauseY, 20) + Tap(quitX, quitY, 10) +
                                         "+0 wait-log LOBBY: mode 100\n+5 quit\n", {});
  ASSERT_EQ(quitted.exitCode, 0) << quitted.output;
  EXPECT_NE(quitted.output.find("result=quit"), std::string::npos) << quitted.output;
  data = File("data");
  EXPECT_EQ(Field(data, 0), "0");
  EXPECT_EQ(Field(data, 15 + 59), "1");
  EXPECT_EQ(Field(data, 330 + 59), "0");
  EXPECT_NE(Field(data, 3), Field(before, 3)) << "the food stays spent";
}
}  // namespace
