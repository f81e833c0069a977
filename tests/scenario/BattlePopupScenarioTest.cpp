// The battle popup through the real program: arranging the party by touch and sorting its list on
// the stage map, the town patrol sent into its battle from the town office, and retry and next on
// a stage's result panel with the food at and below the stage's cost.
#include <gtest/gtest.h>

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
constexpr int kFoodField = 3, kGoldField = 4, kStageCost = 2;
// The popup's party list: rows 68 pixels apart from y 156, the start button, the sort buttons.
constexpr int kRowX = 585, kRowY = 190, kRowStep = 68, kStartX = 690, kStartY = 420;

class BattlePopupScenario : public ReturningPlayerScenario {
 protected:
  // A returning player (the first country chosen, the tutorial marked done) with automatic play
  // at double speed; the town's buttons are where the country's choice logged them.
  void SetUp() override {
    ReturningPlayerScenario::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(LoggedCentre(ChoiceLog(), 100, &mapX, &mapY)) << ChoiceLog();
    ASSERT_TRUE(LoggedCentre(ChoiceLog(), 103, &officeX, &officeY)) << ChoiceLog();
    const int32_t option[6] = {1, 0, 0, 0, 2, 1};  // notices, music, effects, vibration, speed 2, automatic
    std::ofstream(dir + "/data/option", std::ios::binary).write(reinterpret_cast<const char*>(option), sizeof option);
  }
  ProgramResult RunScript(const std::string& script) const { return Run({"--input", Script("input.txt", script)}); }
  // The town's map button, stage 1's icon and the detail panel's button: the battle popup.
  std::string ToStagePopup() const {
    return std::string(kToTown) + "+0 wait-log LOBBY: mode 0 (town)\n" + Tap(mapX, mapY - 40, 10) +
           "+0 wait-log LOBBY: mode 100\n" + Tap(70, 173, 4) + Tap(400, 362, 6) +
           "+0 wait-log LOBBY: battle popup place 4\n";
  }
  void SetFood(int food) const { Write("data", WithField(File("data"), kFoodField, Protected(food))); }

  int mapX = 0, mapY = 0, officeX = 0, officeY = 0;
};

std::string Party(const std::string& party) {
  std::string places;
  for (int i = 0; i < 5; ++i) places += Field(party, i) + ";";
  return places;
}

TEST_F(BattlePopupScenario, TouchesArrangeThePartyAndTheSortButtonsReverseTheirOrder) {
  // The starters stand in places 0..2. A row then a place, a place then a row, then a place's
  // remove button; the list keeps filled places first, so row 0 then shows place 1.
  ASSERT_EQ(Party(File("party")), "0;1;2;-1;-1;");
  // Touches are handled in the frame they arrive in: the script needs no waits between them.
  const std::string script = ToStagePopup() + Tap(kRowX, kRowY, 4) + Tap(116, 160, 6) + Tap(116, 322, 6) +
                             Tap(kRowX, kRowY, 6) + Tap(192, 240, 6) + Tap(212, 262, 6) + Tap(485, 128, 6) +
                             Tap(485, 128, 6) + Tap(kRowX, kRowY, 6) + "+2 quit\n";
  ProgramResult r = RunScript(script);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(Party(File("party")), "-1;-1;-1;0;1;");
  const size_t sorted = r.output.find("sorted by button 316, highest first");
  ASSERT_NE(sorted, std::string::npos) << r.output;
  EXPECT_NE(r.output.find("image id 316 slot 28 frame 13", sorted - 200), std::string::npos) << "marked as chosen";
  EXPECT_NE(r.output.find("sorted by button 316, lowest first", sorted), std::string::npos);
  EXPECT_EQ(r.output.find("stage 1-1 difficulty 0 starts"), std::string::npos) << "arranging starts nothing";
}

TEST_F(BattlePopupScenario, ARunningPatrolFoughtAndWonPaysItsGoldOnce) {
  // The patrol starts at the office (its start button), then its tile offers the battle.
  const std::string before = File("data");
  const std::string script = std::string(kToTown) + "+0 wait-log LOBBY: mode 0 (town)\n" + Tap(officeX, officeY, 10) +
                             "+0 wait-log TOWN: office open\n" + Tap(711, 260, 4) + Tap(653, 182, 10) +
                             "+0 wait-log LOBBY: battle popup place 4\n" + Tap(kStartX, kStartY, 4) +
                             "+0 wait-log screen state 3 -> 7\n" + Tap(260, 428, 40) +
                             "+0 wait-log POPUP: open code 62\n+5 quit\n";
  ProgramResult r = RunScript(script);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("battle kind 2 from battledata/t1.btl"), std::string::npos);
  ASSERT_NE(r.output.find("BATTLE END kind=2 result=win"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("back from battle 102 (won)"), std::string::npos);
  const std::string data = File("data");
  EXPECT_EQ(Plain(Field(data, kGoldField)) - Plain(Field(before, kGoldField)), 6) << "the patrol's gold";
  EXPECT_EQ(Field(data, kFoodField), Field(before, kFoodField)) << "a patrol costs no food";
}

// Retry and next on a won stage's result panel: with one food less than the stage costs the popup
// offers food and nothing starts; once the clock has brought one more (exactly the cost), the same
// button starts the battle and takes the food. One battle per case: each case is its own run.
struct ResultButton {
  const char* name;
  int x;
  const char* starts;  // the battle loading names the stage's script
};

class ResultButtonFood : public BattlePopupScenario, public ::testing::WithParamInterface<ResultButton> {};

TEST_P(ResultButtonFood, NeedsTheStagesCostInFood) {
  const ResultButton& c = GetParam();
  SetFood(kStageCost + kStageCost - 1);  // the start takes the cost: one less than it is left
  const std::string script = ToStagePopup() + Tap(kStartX, kStartY, 4) + "+0 wait-log SCRIPT: dialogue\n" +
                             Tap(730, 290, 10) + "+0 wait-log screen state 3 -> 7\n" + Tap(c.x, 428, 40) +
                             "+0 wait-log POPUP: open code 3\n" + Tap(478, 300, 10) + "+0 clock +290\n" +
                             Tap(c.x, 428, 10) + "+0 wait-log SCREEN: show battle\n+2 quit\n";
  ProgramResult r = RunScript(script);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const size_t refused = r.output.find("POPUP: open code 3");
  ASSERT_NE(refused, std::string::npos) << r.output;
  const size_t again = r.output.find("SCREEN: show battle frame", refused);
  ASSERT_NE(again, std::string::npos) << r.output;
  EXPECT_LT(r.output.find(c.starts, refused), again) << r.output.substr(refused);
  EXPECT_EQ(Plain(Field(File("data"), kFoodField)), 0) << "the cost taken from exactly the cost";
}

INSTANTIATE_TEST_SUITE_P(Panel, ResultButtonFood,
                         ::testing::Values(ResultButton{"retry", 410, "battledata/world1/easy/1_"},
                                           ResultButton{"next", 560, "battledata/world1/easy/2_"}),
                         [](const ::testing::TestParamInfo<ResultButton>& i) { return std::string(i.param.name); });
}  // namespace
