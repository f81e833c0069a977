// The emperor's dice board through the real program, from the town's special battles: a die held
// and thrown, the token's walk and the landing square's reward with its notice, a die bought and
// the throw taken back. The virtual clock fixes the generator, so the board and the throw repeat;
// what the game keeps is read back from "seizeopen", "data" and "mission".
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "PlayerScenario.h"
#include "SaveFields.h"

namespace {
std::string Tap(int x, int y, int after) {
  const std::string xy = std::to_string(x) + " " + std::to_string(y);
  return "+" + std::to_string(after) + " down " + xy + "\n+2 up " + xy + "\n";
}
// A press held for `frames` frames before it lets go.
std::string Hold(int x, int y, int frames) {
  const std::string xy = std::to_string(x) + " " + std::to_string(y);
  return "+10 down " + xy + "\n+" + std::to_string(frames) + " up " + xy + "\n";
}

const std::string kToTown = std::string(kTitleToTown) + "+0 wait-log LOBBY: mode 0 (town)\n";
// Where the town, the special battles and the board place their controls.
constexpr int kSpecial[2] = {290, 120}, kCard[2] = {403, 250}, kThrow[2] = {520, 262}, kBuy[2] = {460, 340},
              kStepBack[2] = {590, 340}, kPopupOk[2] = {410, 300};
// Fields of the files: "data" food, gold coins, brass, honour; "mission" daily dice and the dice
// achievement's count; "seizeopen" keeps the dice third from its end.
constexpr int kDataFood = 3, kDataGold = 4, kDataBrass = 5, kDataHonour = 6, kMissionDayDice = 6, kMissionAchDice = 12;

class EmperorBoardScenario : public ReturningPlayerScenario {
 protected:
  // Every run at the same time of day, so the generator repeats.
  ProgramResult Run(const std::string& script, std::vector<std::string> more = {}) const {
    std::vector<std::string> args = {"--clock", "2026-01-05T10:00:13", "--input", Script("script.txt", script),
                                     "--frames", "1200"};
    args.insert(args.end(), more.begin(), more.end());
    return PlayerScenario::Run(args);
  }
  std::vector<std::string> Section(const std::string& name) const { return Fields(File(name)); }
  void SetData(int field, int value) const {
    std::vector<std::string> f = Section("data");
    f.at(field) = Protected(value);
    Write("data", Join(f));
  }
  int Data(int field) const { return Plain(Section("data").at(field)); }
  int Dice() const {
    const std::vector<std::string> f = Section("seizeopen");
    return f.size() < 3 ? -1 : std::stoi(f[f.size() - 3]);
  }
};

TEST_F(EmperorBoardScenario, AThrowPaysItsSquareThenADieIsBoughtAndTheThrowTakenBack) {
  SetData(kDataGold, 20);
  const int food = Data(kDataFood), brass = Data(kDataBrass), honour = Data(kDataHonour), dice = Dice();
  ASSERT_EQ(dice, 5);
  const std::string script = std::string(kToTown) + Tap(kSpecial[0], kSpecial[1], 40) +
                             Wait("LOBBY: overlay 104 open") + Tap(kCard[0], kCard[1], 10) +
                             Wait("LOBBY: overlay 379 open") + Hold(kThrow[0], kThrow[1], 20) +
                             Wait("DICE: square") +
                             // The notice (or a won general) closes; the pause has ended by then.
                             Tap(kPopupOk[0], kPopupOk[1], 70) + Tap(kBuy[0], kBuy[1], 10) + Wait("DICE: a die bought") +
                             Tap(kStepBack[0], kStepBack[1], 10) + Wait("DICE: stepped back") + "+10 quit\n";
  ProgramResult r = Run(script, {"--screenshot", "400:" + dir + "/moving.png"});
  ASSERT_EQ(r.exitCode, 0) << r.output;

  // The landing square, as the board was made and as the throw ended.
  const size_t boardAt = r.output.find("DICE: new board: kinds ");
  ASSERT_NE(boardAt, std::string::npos) << r.output;
  const std::string kinds = r.output.substr(boardAt + 23, 24);
  int face = 0, from = -1, to = -1, square = -1, kind = -1, value = -1;
  const size_t resultAt = r.output.find("DICE: result ");
  ASSERT_NE(resultAt, std::string::npos) << r.output;
  ASSERT_EQ(std::sscanf(r.output.c_str() + resultAt, "DICE: result %d: square %d to %d", &face, &from, &to), 3);
  const size_t paidAt = r.output.find("DICE: square ");
  ASSERT_NE(paidAt, std::string::npos);
  ASSERT_EQ(std::sscanf(r.output.c_str() + paidAt, "DICE: square %d kind %d value %d", &square, &kind, &value), 3);
  EXPECT_EQ(from, 0);
  EXPECT_EQ(to, face);
  EXPECT_EQ(square, to);
  EXPECT_EQ(kind, kinds[static_cast<size_t>(square)] - '0');

  // The notice of the square's kind, with its code, right after the landing.
  struct Notice {
    int code;
    const char* text;
  };
  const Notice notices[9] = {{0, ""},
                             {66, "식량을 획득하였습니다."},
                             {65, "아이템을 획득하였습니다."},
                             {0, ""},
                             {63, "명예를 획득하였습니다."},
                             {65, "보석을 획득하였습니다."},
                             {68, "주사위를 획득하였습니다."},
                             {64, "엽전을 획득하였습니다."},
                             {62, "금화를 획득하였습니다."}};
  ASSERT_GE(kind, 1);
  ASSERT_LE(kind, 8);
  if (kind == 3) {
    EXPECT_TRUE(Has(r.output.substr(paidAt), "DICE: general ")) << "a general square shows the general";
  } else {
    const size_t popup = r.output.find("POPUP: open code ", paidAt);
    ASSERT_NE(popup, std::string::npos);
    const std::string line = r.output.substr(popup, r.output.find('\n', popup) - popup);
    EXPECT_TRUE(Has(line, "code " + std::to_string(notices[kind].code) + " style 2")) << line;
    EXPECT_TRUE(Has(line, notices[kind].text)) << line;
  }
  EXPECT_TRUE(Has(r.output, "DICE: stepped back to square 0"));

  // The die spent and the one bought; the counters; the coins of the die and of the step back.
  EXPECT_EQ(Dice(), dice - 1 + 1 + (kind == 6 ? value : 0));
  const std::vector<std::string> mission = Section("mission");
  ASSERT_GT(mission.size(), static_cast<size_t>(kMissionAchDice));
  EXPECT_EQ(mission[kMissionDayDice], "1");
  EXPECT_EQ(mission[kMissionAchDice], "1");
  EXPECT_EQ(Data(kDataGold), 20 - 10 - 3 + (kind == 8 ? value : 0));
  EXPECT_EQ(Data(kDataBrass), brass + (kind == 7 ? value : 0));
  EXPECT_EQ(Data(kDataFood), food + (kind == 1 ? value : 0));
  EXPECT_EQ(Data(kDataHonour), honour + (kind == 4 ? value : 0));
}
}  // namespace
