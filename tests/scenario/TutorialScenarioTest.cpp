// The tutorial battle and a hand-played stage through the real program. The tutorial is played
// along its script: automatic play and quitting are refused, the pointed-at enemy is attacked, the
// gated skill button is pressed, and the victory pays the tutorial's item and sets its switches.
// The stage battle is played by touch: combo taps during the strikes and a formation change.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BattleRun.h"
#include "TutorialInput.h"

namespace {
std::string Write(const std::string& dir, const std::string& name, const std::string& text) {
  const std::string path = dir + "/" + name;
  std::ofstream(path) << text;
  return path;
}

TEST(TutorialScenarioTest, TheTutorialRefusesAutoAndQuitPointsAtTheEnemyAndTheSkillAndPays) {
  const std::string dir = MakeTempDir("tutorial");
  const std::string input = Write(dir, "tutorial.txt", "1 wait-log SCREEN: show battle\n" + tutorial_input::Play(true));
  const std::vector<std::string> base = {"--battle", "tutorial:battledata/tuto0.btl", "--speed", "2", "--input", input};
  std::vector<std::string> whole = base;
  whole.insert(whole.end(), {"--exit-on", "BATTLE END"});
  ProgramResult probe = Battle(dir, whole);
  ASSERT_EQ(probe.exitCode, 0) << probe.output;
  const std::string& out = probe.output;
  EXPECT_NE(out.find("POPUP: open code -1 style 2: <R>  <R>          튜토리얼중에는 자동으로 하실수 없습니다!"),
            std::string::npos);
  EXPECT_NE(out.find("POPUP: open code -1 style 2: <R>  <R>                튜토리얼중에는 나가실수 없습니다!"),
            std::string::npos);
  EXPECT_NE(out.find("SCRIPT: entry 2 (condition 11) fires"), std::string::npos) << "the chief was picked by touch";
  EXPECT_NE(out.find("SCRIPT: control 0 refused: only control -100 may be pressed"), std::string::npos);
  EXPECT_NE(out.find("SCRIPT: gated control 3 pressed"), std::string::npos);
  EXPECT_NE(out.find("slot 0 uses its active skill by hand"), std::string::npos);
  EXPECT_NE(out.find("SCRIPT: switch 0 = 3"), std::string::npos);
  EXPECT_NE(out.find("SCRIPT: switch 1 = 1"), std::string::npos);
  EXPECT_NE(out.find("BATTLE END kind=9 result=win"), std::string::npos) << out;
  EXPECT_NE(out.find("tutorial reward: item 1"), std::string::npos);

  // Pictures: the opening dialogue with its portrait, the hand over the chief, a refusal notice.
  const int talk = NumberAfter(out, "program frame ", {"SCRIPT: dialogue of 100: 황건적"});
  const int hand = NumberAfter(out, "program frame ", {"SCRIPT: dialogue of 202: 손가락"});
  const int refused = NumberAfter(out, "seen in frame ", {"\"POPUP: open code -1\""});
  ASSERT_GT(talk, 0);
  ASSERT_GT(hand, talk);
  ASSERT_GT(refused, talk);
  // The pictures come from a second run up to the attack on the chief.
  std::vector<std::string> args = base;
  args.insert(args.end(), {"--exit-on", "SCRIPT: entry 2 (condition 11)"});
  for (auto [frame, name] : std::vector<std::pair<int, std::string>>{
           {talk + 40, "talk"}, {hand + 30, "hand"}, {talk - 1, "field"}, {refused + 5, "refused"}}) {
    args.push_back("--screenshot");
    args.push_back(std::to_string(frame) + ":" + dir + "/" + name + ".png");
  }
  ProgramResult shot = Battle(dir, args);
  ASSERT_EQ(shot.exitCode, 0) << shot.output;
  EXPECT_EQ(shot.output.find("BATTLE END"), std::string::npos) << "the second run stops at the attack";
  const Shot talkShot = LoadShot(dir + "/talk.png"), handShot = LoadShot(dir + "/hand.png");
  const Shot field = LoadShot(dir + "/field.png"), notice = LoadShot(dir + "/refused.png");
  // The dialogue window covers the bottom of the field; the portrait stands at its left.
  EXPECT_GT(std::abs(talkShot.Mean(240, 380, 760, 470) - field.Mean(240, 380, 760, 470)), 10.0) << dir;
  EXPECT_GT(std::abs(talkShot.Mean(40, 300, 180, 470) - field.Mean(40, 300, 180, 470)), 10.0) << dir;
  // The hand above the chief's head.
  EXPECT_GT(handShot.MeanDifference(field, 475, 95, 505, 135), 10.0) << dir;
  // The notice darkens the field around its box.
  EXPECT_GT(std::abs(notice.Mean(0, 100, 200, 200) - field.Mean(0, 100, 200, 200)), 10.0) << dir;
  if (!HasFailure()) std::filesystem::remove_all(dir);
}

TEST(TutorialScenarioTest, AStageByHandCombosItsStrikeAndChangesFormationAtAPick) {
  const std::string dir = MakeTempDir("manual-stage");
  const std::vector<std::string> base = {"--battle", "stage:battledata/world1/easy/2.btl", "--manual", "--speed", "2",
                                         "--formations", "1,4", "--exit-on", "state 2 -> 0"};
  // The player slows the battle down, picks the first enemy at the first pick and changes formation
  // at the second.
  const std::string pick = "1 wait-log SCREEN: show battle\n+5 down 640 30\n+2 up 640 30\n"
                           "+0 wait-log screen state 0 -> 5\n+5 down 490 180\n+2 up 490 180\n";
  const std::string formation = "+0 wait-log screen state 0 -> 5\n+5 down 610 434\n+2 up 610 434\n";
  std::vector<std::string> plain = base;
  plain.insert(plain.end(), {"--input", Write(dir, "plain.txt", pick + formation)});
  ProgramResult probe = Battle(dir, plain);
  ASSERT_EQ(probe.exitCode, 0) << probe.output;
  const int picked = NumberAfter(probe.output, "program frame ", {"screen state 5 -> 1"});
  const int hit = NumberAfter(probe.output, "program frame ", {"slot 5 takes"});
  const int damage = NumberAfter(probe.output, "slot 5 takes ");
  ASSERT_GT(picked, 0) << probe.output;
  ASSERT_GT(hit, picked + 2);
  EXPECT_NE(probe.output.find("screen state 5 -> 2"), std::string::npos) << "the formation change took the pick";
  EXPECT_NE(probe.output.find("UICTRL: click id 0"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir + "/data/option")) << "the battle entry keeps no options";

  // Again with two taps on the field as the strike lands: the combo raises the hit by a tenth.
  const std::string combo = "+" + std::to_string(hit - picked - 2) + " down 300 100\n+1 up 300 100\n" +
                            "+2 down 300 100\n+1 up 300 100\n";
  std::vector<std::string> tapped = base;
  tapped.insert(tapped.end(), {"--input", Write(dir, "combo.txt", pick + combo + formation)});
  ProgramResult r = Battle(dir, tapped);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("BATTLE: combo 1 at frame"), std::string::npos) << r.output;
  EXPECT_EQ(NumberAfter(r.output, "slot 5 takes "), damage * 11 / 10);
  EXPECT_NE(r.output.find("screen state 5 -> 2"), std::string::npos);
  std::filesystem::remove_all(dir);
}
}  // namespace
