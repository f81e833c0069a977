// The town office through the real program on the virtual clock: an upgrade refused for want of
// brass, a market job started, four hours passed and collected, the upgrade then paid, and a farm
// job that finishes while the game is closed and is collected after the relaunch.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "PlayerScenario.h"
#include "SaveFields.h"

namespace {
std::string Tap(int x, int y, int after = 4) {
  const std::string xy = std::to_string(x) + " " + std::to_string(y);
  return "+" + std::to_string(after) + " down " + xy + "\n+2 up " + xy + "\n";
}

const std::string kToTown = std::string(kTitleToTown) + "+0 wait-log LOBBY: mode 0 (town)\n";
// The office's button in the town, the popups' buttons, and the office's controls: tiles in two
// rows of three from (32, 90), the upgrade and start buttons under each tile.
const std::string kOpenOffice = Tap(140, 310) + Wait("TOWN: office open");
const std::string kYes = Tap(320, 300, 6), kNo = Tap(478, 300, 6), kNoticeOk = Tap(410, 300, 6),
                  kRewardOk = Tap(434, 300, 60);
std::string UpgradeButton(int j) { return Tap(32 + 252 * (j % 3) + 60, 90 + 196 * (j / 3) + 170); }
std::string StartButton(int j) { return Tap(32 + 252 * (j % 3) + 175, 90 + 196 * (j / 3) + 170); }
std::string TileTap(int j, int after = 4) { return Tap(32 + 252 * (j % 3) + 117, 90 + 196 * (j / 3) + 60, after); }

// A returning player's files for every test.
class TownOfficeScenario : public ReturningPlayerScenario {
 protected:
  ProgramResult Run(const std::string& name, const std::string& script, std::vector<std::string> more) {
    ProgramRun run = Runner();
    std::ofstream(dir + "/" + name) << script;
    // A script that waits in vain fails within the cap instead of running on.
    run.args.insert(run.args.end(), {"--input", dir + "/" + name, "--frames", "1200"});
    run.args.insert(run.args.end(), more.begin(), more.end());
    return RunProgramWith(run);
  }
};

TEST_F(TownOfficeScenario, MarketPaysAfterFourHoursUpgradeNeedsBrassFarmFinishesWhileClosed) {
  constexpr int kMarket = 3, kFarm = 4;
  std::string day = std::string(kToTown) + kOpenOffice;
  // Too little brass for the market's first upgrade (2500): the shortage question, declined.
  day += UpgradeButton(kMarket) + Wait("POPUP: open code 37") + kYes + Wait("POPUP: open code 2") + kNo +
         Wait("POPUP: close code 2");
  day += StartButton(kMarket) + Wait("TOWN: job 3 started") + "+10 clock +14390\n" + TileTap(kMarket, 10) +
         "+20 clock +10\n";
  // A tile collects on the finger's touch, before its release.
  day += TileTap(kMarket) + kRewardOk + Wait("POPUP: close code 64");
  // With the market's brass the upgrade is paid: its picture, then the market's message.
  day += UpgradeButton(kMarket) + Wait("POPUP: open code 37") + kYes + Wait("TOWN: building 3 raised") +
         Tap(400, 240, 10) + kNoticeOk + Wait("POPUP: close code -1");
  day += StartButton(kFarm) + Wait("TOWN: job 4 started") + "+25 quit\n";
  ProgramResult first = Run("day.txt", day,
                            {"--clock", "2026-01-05T10:00:00", "--screenshot", "250:" + dir + "/market-paid.png", "--screenshot",
                                  "320:" + dir + "/upgraded.png", "--screenshot", "360:" + dir + "/farm-working.png"});
  ASSERT_EQ(first.exitCode, 0) << first.output;
  const std::string& out = first.output;
  EXPECT_TRUE(Has(out, "TOWN: building 3 not raised: 2500 brass needed, 1500 held")) << out;
  // Not a second early: the tap before the fourth hour collects nothing.
  const size_t collected = out.find("TOWN: job 3 collected at level 1: success 1 amount 2000");
  ASSERT_NE(collected, std::string::npos) << out;
  EXPECT_GT(collected, out.find("CLOCK: +10 s")) << out;
  EXPECT_TRUE(Has(out, "amount 2000 unit -1 item -1; brass 3500"));
  EXPECT_TRUE(Has(out, "POPUP: open code 64 style 2:                  엽전을 벌어들였습니다."));
  EXPECT_TRUE(Has(out, "TOWN: building 3 raised to level 2 for 2500 brass; 1000 left")) << out;
  EXPECT_TRUE(Has(out, "POPUP: open code -1 style 2: <R>  <R>                     엽전생산량이 증가하였습니다!"));
  EXPECT_TRUE(Has(out, "TOWN: job 4 started"));

  // Seven hours later the farm's six-hour job finished while the game was closed: its tile pays
  // the farm's food at once.
  const std::string later = std::string(kToTown) + kOpenOffice + TileTap(kFarm, 100) + kRewardOk +
                            Wait("POPUP: close code 66") + "+5 quit\n";
  ProgramResult second = Run("later.txt", later, {"--clock", "2026-01-05T21:00:00", "--screenshot", "245:" + dir + "/farm-finished.png",
                                                     "--screenshot", "300:" + dir + "/farm-paid.png"});
  ASSERT_EQ(second.exitCode, 0) << second.output;
  EXPECT_TRUE(Has(second.output, "TOWN: job 4 collected at level 1: success 1 amount 5")) << second.output;
  EXPECT_TRUE(Has(second.output, "POPUP: open code 66"));
}

}  // namespace
