// The campaign through the real program: from the town onto the stage map, a stage's detail and
// battle popup, the start, and what the map and the files hold after a victory, a defeat and a quit.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "PlayerScenario.h"
#include "SaveFields.h"

namespace {
std::string Tap(int x, int y, int after) {
  const std::string xy = std::to_string(x) + " " + std::to_string(y);
  return "+" + std::to_string(after) + " down " + xy + "\n+2 up " + xy + "\n";
}

const char* const kToTown = kTitleToTown;

class CampaignScenario : public ReturningPlayerScenario {
 protected:
  // Every test's returning player plays automatically at double speed.
  void SetUp() override {
    ReturningPlayerScenario::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(LoggedCentre(ChoiceLog(), 100, &mapX, &mapY));
    const int32_t option[6] = {1, 0, 0, 0, 2, 1};  // notices, music, effects, vibration, speed 2, automatic
    std::ofstream(dir + "/data/option", std::ios::binary).write(reinterpret_cast<const char*>(option), sizeof option);
    startData = File("data");
  }
  ProgramResult RunScript(const std::string& script) const {
    return Run({"--input", Script("input.txt", script)});
  }
  // The town's map button, a stage's icon, the detail panel's button and the popup's start.
  std::string ToBattle(int iconX, int iconY) const {
    return std::string(kToTown) + "+0 wait-log LOBBY: mode 0 (town)\n" + Tap(mapX, mapY - 40, 10) +
           "+0 wait-log LOBBY: mode 100\n" + Tap(iconX, iconY, 4) + Tap(400, 362, 6) + Tap(690, 420, 6) +
           "+0 wait-log SCREEN: show battle\n";
  }

  int mapX = 0, mapY = 0;
  std::string startData;  // the data file the test started with
};

TEST_F(CampaignScenario, WinningStageOneOpensStageTwoAndKeepsStarsCoinsAndExperience) {
  // The stage's story opens with a dialogue: its skip box lets the rest go by.
  const std::string script = ToBattle(70, 173) + "+0 wait-log SCRIPT: dialogue\n" + Tap(730, 290, 10) +
                             "+0 wait-log screen state 3 -> 7\n" + Tap(260, 428, 40) +
                             "+0 wait-log LOBBY: mode 100\n+5 quit\n";
  ProgramResult won = RunScript(script);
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
  EXPECT_NE(Field(data, 5), Field(startData, 5));  // the brass coins paid
  EXPECT_EQ(Field(File("party"), 134 + 3), "20");  // the first general's experience
}

TEST_F(CampaignScenario, ADefeatAndAQuitPayNothingAndTheFoodStaysSpent) {
  // World 6's last stage open and selected: far too strong for the level-1 starters.
  const std::string start = ReadText(dir + "/data/data");
  std::ofstream(dir + "/data/data") << WithField(WithField(WithField(start, 15 + 59, "1"), 315, "5"), 316, "9");
  const std::string lost = ToBattle(700, 271) + "+0 wait-log screen state 0 -> 4\n+30 down 400 300\n+2 up 400 300\n" +
                           "+0 wait-log LOBBY: mode 100\n+5 quit\n";
  ProgramResult defeat = RunScript(lost);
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
  ProgramResult quitted = RunScript(ToBattle(700, 271) + Tap(pauseX, pauseY, 20) + Tap(quitX, quitY, 10) +
                                    "+0 wait-log LOBBY: mode 100\n+5 quit\n");
  ASSERT_EQ(quitted.exitCode, 0) << quitted.output;
  EXPECT_NE(quitted.output.find("result=quit"), std::string::npos) << quitted.output;
  data = File("data");
  EXPECT_EQ(Field(data, 0), "0");
  EXPECT_EQ(Field(data, 15 + 59), "1");
  EXPECT_EQ(Field(data, 330 + 59), "0");
  EXPECT_NE(Field(data, 3), Field(before, 3)) << "the food stays spent";
}
}  // namespace
