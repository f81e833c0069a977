// The campaign through the real program: from the town onto the stage map, stage 1's detail and
// battle popup, the start, an automatic victory, and back on the map with the next stage open.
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

TEST(CampaignScenario, WinningStageOneFromTheTownOpensStageTwoAndKeepsStarsAndExperience) {
  AccountServer server({"--banners", MakeTempDir("nobanners")});
  ASSERT_TRUE(server.Running());
  const std::string dir = MakeTempDir("campaign-scenario");
  auto run = [&](const std::string& script, std::vector<std::string> extra) {
    std::ofstream(dir + "/input.txt") << script;
    ProgramRun r;
    r.args = {"--headless", "--data", dir + "/data", "--log", "debug", "--input", dir + "/input.txt"};
    r.args.insert(r.args.end(), extra.begin(), extra.end());
    r.env = {{"STONEHARBORS_ACCOUNT_SERVER_HOST", server.Host()}};
    return RunProgramWith(r);
  };
  // A new player chooses the first country; the tutorial is then marked done and play is automatic.
  ProgramResult first = run(kToTown, {"--exit-on", "LOBBY: mode 663"});
  int cx = 0, cy = 0;
  ASSERT_TRUE(LoggedCentre(first.output, 664, &cx, &cy)) << first.output;
  std::filesystem::remove_all(dir + "/data");
  ProgramResult chosen = run(std::string(kToTown) + "+0 wait-log LOBBY: mode 663\n" + Tap(cx, cy, 2),
                             {"--exit-on", "POPUP: open code 55"});
  ASSERT_EQ(chosen.exitCode, 0) << chosen.output;
  int mx = 0, my = 0;
  ASSERT_TRUE(LoggedCentre(chosen.output, 100, &mx, &my));
  std::ofstream(dir + "/data/gameswitch") << "0;0;0;0;0;0;0;0;0;0;";
  std::ofstream(dir + "/data/tuto") << "0;";
  const int32_t option[6] = {1, 0, 0, 0, 2, 1};  // notices, music, effects, vibration, speed 2, automatic
  std::ofstream(dir + "/data/option", std::ios::binary).write(reinterpret_cast<const char*>(option), sizeof option);

  // Stage 1's icon, the detail panel's start, the popup's start; the result panel's way back.
  const std::string script = std::string(kToTown) + "+0 wait-log LOBBY: mode 0 (town)\n" + Tap(mx, my - 40, 10) +
                             "+0 wait-log LOBBY: mode 100\n" + Tap(70, 173, 4) + Tap(400, 362, 6) + Tap(690, 420, 6) +
                             "+0 wait-log screen state 3 -> 7\n" + Tap(260, 428, 40) +
                             "+0 wait-log LOBBY: mode 100\n+5 quit\n";
  ProgramResult won = run(script, {});
  ASSERT_EQ(won.exitCode, 0) << won.output;
  EXPECT_NE(won.output.find("stage 1-1 difficulty 0 starts: 2 food taken"), std::string::npos) << won.output;
  EXPECT_NE(won.output.find("result=win stars=3"), std::string::npos);
  const size_t back = won.output.find("back from battle 100 (won)");
  ASSERT_NE(back, std::string::npos);
  EXPECT_NE(won.output.find("stage map world 1 difficulty 0 stage 2 newest 2", back), std::string::npos);
  const std::string data = ReadText(dir + "/data/data");
  EXPECT_EQ(Field(data, 0), "20");   // the player's experience
  EXPECT_EQ(Field(data, 15), "2");   // stage 1 cleared
  EXPECT_EQ(Field(data, 16), "1");   // stage 2 open
  EXPECT_EQ(Field(data, 316), "1");  // and selected
  EXPECT_EQ(Field(data, 330), "3");  // three stars
  const std::string party = ReadText(dir + "/data/party");
  EXPECT_EQ(Field(party, 134 + 3), "20");  // the first general's experience
  if (!HasFailure()) std::filesystem::remove_all(dir);
}
}  // namespace
