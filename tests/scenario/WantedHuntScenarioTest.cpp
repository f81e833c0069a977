// The wanted hunt through the real program on the virtual clock: the town's special battles, the
// wanted card, a target and a city searched. The generator follows the clock's seconds, so each
// start time gives its events: a search with the last ticket that finds food (and the next city
// refused), a found target beaten (a catch) and one that wins (none), and recruits from ten
// catches.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "PlayerScenario.h"
#include "SaveFields.h"

namespace {
int Count(const std::string& out, const std::string& text) {
  int n = 0;
  for (size_t at = out.find(text); at != std::string::npos; at = out.find(text, at + 1)) ++n;
  return n;
}

std::string Tap(int x, int y, int after = 4) {
  const std::string xy = std::to_string(x) + " " + std::to_string(y);
  return "+" + std::to_string(after) + " down " + xy + "\n+2 up " + xy + "\n";
}

// Fields of the sections the hunt reads and writes.
constexpr int kWorldOneEasy = 15, kWorldSixEasy = 65;        // "data": stage progress
constexpr int kCatchFirstTarget = 317;                       // "data": region r at 317 + r
constexpr int kWantedTickets = 230;                          // "seizeopen"

const std::string kToTown = std::string(kTitleToTown) + "+0 wait-log LOBBY: mode 0 (town)\n";
// The special battles, the row scrolled to its end, the wanted card.
const std::string kOpenWanted = Tap(290, 120) + Wait("overlay 104 open") + Tap(776, 250, 6) + Tap(160, 250, 40) +
                                Wait("WANTED: window open");
const std::string kYes = Tap(320, 300, 6), kOk = Tap(410, 300, 6);
std::string RegionTab(int r) { return Tap(160 + 96 * r, 116); }
const std::string kFirstTarget = Tap(330, 196) + Wait("POPUP: open code -1") + kOk;
std::string City(int k, int after = 4) { return Tap(110 + 145 * (k % 5), k < 5 ? 170 : 350, after); }
// A city searched up to the event's picture, and the touch that closes it.
std::string Search(int k) {
  return City(k) + Wait("POPUP: open code 33") + kYes + Wait("POPUP: open code 32") + kOk + Tap(400, 240, 10);
}

class WantedHuntScenario : public ReturningPlayerScenario {
 protected:
  // A returning player's files (the first country chosen, the tutorial done) with battles fought
  // automatically at the fast speed.
  void SetUp() override {
    ReturningPlayerScenario::SetUp();
    FightAutomatically();
  }
  void StartAgain() {
    ResetFiles();
    FightAutomatically();
  }
  void FightAutomatically() const {
    const int32_t option[6] = {1, 1, 1, 1, 2, 1};  // push, music, effects, vibration, speed 2, automatic
    std::ofstream(dir + "/data/option", std::ios::binary).write(reinterpret_cast<const char*>(option), sizeof option);
  }
  void SetField(const std::string& name, int i, const std::string& value) const {
    Write(name, WithField(File(name), i, value));
  }
  ProgramResult Run(const std::string& script, const std::string& clock, std::vector<std::string> more = {}) const {
    // A script that waits in vain fails within the cap instead of running on.
    std::vector<std::string> args = {"--input", Script("script.txt", script), "--frames", "3000", "--clock", clock};
    args.insert(args.end(), more.begin(), more.end());
    return PlayerScenario::Run(args);
  }
};

TEST_F(WantedHuntScenario, TheLastTicketFindsFoodThenNoCityCanBeSearched) {
  SetField("seizeopen", kWantedTickets, "1");
  // A touch on another city while the search runs does nothing.
  const std::string script = std::string(kToTown) + kOpenWanted + kFirstTarget + City(3) + Wait("POPUP: open code 33") + kYes +
                             Wait("search of city 4 started") + City(0, 10) + Wait("POPUP: open code 32") + kOk +
                             Tap(400, 240, 10) + kOk + City(5) +
                             Wait("POPUP: open code -1") + kOk + Tap(40, 26) + Wait("overlay 433 close") + "+20 quit\n";
  ProgramResult r = Run(script, "2026-01-05T10:00:04",
                        {"--screenshot", "300:" + dir + "/searching.png", "--screenshot", "372:" + dir + "/event.png"});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const std::string& out = r.output;
  EXPECT_TRUE(Has(out, "WANTED: search: event 2, 0 tickets left")) << out;
  EXPECT_EQ(Count(out, "POPUP: open code 33 style"), 1) << "the touch during the search asked nothing";
  EXPECT_TRUE(Has(out, "POPUP: open code 32 style 2: <R>  <R>              병사들이 숨겨진 식량을 발견하였습니다!"));
  EXPECT_TRUE(Has(out, "식량이 10 증가하였습니다!"));
  EXPECT_TRUE(Has(out, "오늘은 더이상 현상범을 이용하실수 없습니다."));
  EXPECT_EQ(Field(File("seizeopen"), kWantedTickets), "0");
  // The search's 120 frames: from its start to its notice.
  EXPECT_LT(out.find("search of city 4 started"), out.find("city 4 searched: event 2"));
}

TEST_F(WantedHuntScenario, AFoundTargetBeatenIsCaughtAndALostBattleCatchesNone) {
  struct Case {
    int region;
    const char* result;
    const char* notice;
    const char* catches;
    const char* afterBattle;  // a victory goes straight back; the defeat banner waits for a touch
  } cases[] = {
      {0, "win", "현상범을 붙잡았습니다!", "1", ""},
      {5, "lose", "현상범을 발견하지 못했습니다.", "0", "+90 down 400 240\n+2 up 400 240\n"},  // far too strong
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.region);
    StartAgain();
    if (HasFatalFailure()) return;
    SetField("data", kWorldSixEasy, "1");
    const std::string script = std::string(kToTown) + kOpenWanted + RegionTab(c.region) + kFirstTarget + Search(0) +
                               Wait("BATTLE END") + c.afterBattle + Wait("back from battle 103") + "+5 quit\n";
    ProgramResult r = Run(script, "2026-01-05T10:00:02");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string& out = r.output;
    EXPECT_TRUE(Has(out, "WANTED: search: event 1")) << out;
    EXPECT_TRUE(Has(out, "battle kind 3 from battledata/wanted/w" + std::to_string(c.region + 1) + "_0.btl"));
    EXPECT_TRUE(Has(out, std::string("BATTLE END kind=3 result=") + c.result)) << out;
    EXPECT_TRUE(Has(out, c.notice));
    EXPECT_TRUE(Has(out, "overlay 433 open")) << "the region map opens again";
    EXPECT_EQ(Field(File("data"), kCatchFirstTarget + c.region), c.catches);
  }
}

TEST_F(WantedHuntScenario, TenCatchesRecruitTheTargetTwice) {
  SetField("data", kCatchFirstTarget, "10");
  // The first touch comes before the reveal takes one; the second ends it.
  const std::string recruit = Tap(462, 196) + Wait("recruited frame") + Tap(400, 240, 20) + Tap(400, 240, 40);
  const std::string script =
      std::string(kToTown) + kOpenWanted + recruit + recruit + Tap(462, 196) + "+20 quit\n";
  ProgramResult r = Run(script, "2026-01-05T10:00:00", {"--screenshot", "260:" + dir + "/reveal.png"});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const std::string& out = r.output;
  EXPECT_TRUE(Has(out, "general 223 recruited, 5 catches left")) << out;
  EXPECT_TRUE(Has(out, "general 223 recruited, 0 catches left"));
  EXPECT_EQ(Count(out, "WANTED: general 223 recruited frame"), 2) << "the third touch finds the button resting";
  EXPECT_EQ(Field(File("data"), kCatchFirstTarget), "0");
  const std::string party = File("party");
  EXPECT_EQ(Count(party, ";223;"), 2) << party;
}

}  // namespace
