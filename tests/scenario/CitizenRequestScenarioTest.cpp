// Citizen requests through the real program on the virtual clock: at noon a townsperson starts
// talking; tapped, he tells his request, the notice's OK slides the bar in, and the request is
// accepted and carried out in time (+20 popularity, its cost paid), refused, or left until its
// five minutes run out (after the bar was closed and opened again by its tab). What the game keeps
// is read back from "questinfo" and "data".
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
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
const char* const kNoon = "2026-01-05T12:00:00";
constexpr int kDataFood = 3, kDataBrass = 5, kDataStage4Open = 18;
constexpr int kQuestAgree = 0, kQuestIndex = 1, kQuestTalk = 2, kQuestTime = 6, kQuestPopular = 7;
constexpr int kStartFood = 30, kStartBrass = 5000;
// The bar's controls once it is in: accept and refuse under its text, the tab on its right edge
// (at the screen's left edge while the bar is closed).
const std::string kAccept = Tap(68, 400), kRefuse = Tap(172, 400), kTabOpen = Tap(260, 340), kTabClosed = Tap(20, 340);

class CitizenRequestScenario : public ReturningPlayerScenario {
 protected:
  static void TearDownTestSuite() {
    if (noonFiles) std::filesystem::remove_all(*noonFiles);
    delete noonFiles;
    noonFiles = nullptr;
    PlayerScenario::TearDownTestSuite();
  }
  void SetUp() override {
    ReturningPlayerScenario::SetUp();
    if (HasFatalFailure()) return;
    if (!noonFiles) MakeNoonFiles();
    if (HasFatalFailure()) return;
    std::filesystem::remove_all(dir + "/data");
    std::filesystem::copy(*noonFiles, dir + "/data", std::filesystem::copy_options::recursive);
  }
  // A returning player past easy stage 4 (requests come from then on) with brass for any request;
  // at noon of the first run a townsperson starts talking, and every test starts from that. Made
  // by the suite's first test, in its folder, and kept for the others.
  void MakeNoonFiles() {
    std::vector<std::string> data = Section("data");
    data.at(kDataStage4Open) = "1";
    data.at(kDataBrass) = Protected(kStartBrass);
    Write("data", Join(data));

    ProgramResult noon = PlayerScenario::Run(
        {"--input", Script("noon.txt", kToTown), "--clock", kNoon, "--exit-on", "REQUEST: talker in slot"});
    ASSERT_EQ(noon.exitCode, 0) << noon.output;
    int slot = -1;
    const size_t at = noon.output.find("REQUEST: talker in slot");
    ASSERT_EQ(std::sscanf(noon.output.c_str() + at, "REQUEST: talker in slot %d taps at %d %d", &slot, &talkerX, &talkerY), 3)
        << noon.output;
    // The talker is kept: the next start shows him again.
    const std::vector<std::string> quest = Section("questinfo");
    ASSERT_EQ(quest.at(kQuestAgree), "1");
    ASSERT_EQ(quest.at(kQuestTalk), std::to_string(slot));
    ASSERT_NE(slot, 3);
    const std::string kept = MakeTempDir("requests-noon");
    std::filesystem::copy(dir + "/data", kept + "/data", std::filesystem::copy_options::recursive);
    noonFiles = new std::string(kept + "/data");
  }
  // The town at noon, the talker tapped, his words touched away and the notice's OK: the bar
  // slides in; then the test's own steps.
  ProgramResult Run(const std::string& steps) const {
    const std::string script = std::string(kToTown) + Tap(talkerX, talkerY, 30) + Tap(400, 240, 30) + Tap(410, 300, 10) +
                               Wait("POPUP: close code 31") + Wait("UICTRL: enable id 101") + steps;
    return PlayerScenario::Run({"--input", Script("request.txt", script), "--clock", kNoon, "--frames", "1500"});
  }
  std::vector<std::string> Section(const std::string& name) const { return Fields(File(name)); }
  // The request the tap drew, from the log.
  static int Request(const std::string& out) {
    int r = -1;
    const size_t at = out.find("REQUEST: request ");
    return at != std::string::npos && std::sscanf(out.c_str() + at, "REQUEST: request %d shown", &r) == 1 ? r : -1;
  }

  static std::string* noonFiles;  // the start of every test, or null before the first
  static int talkerX, talkerY;
};
std::string* CitizenRequestScenario::noonFiles = nullptr;
int CitizenRequestScenario::talkerX = 0;
int CitizenRequestScenario::talkerY = 0;

TEST_F(CitizenRequestScenario, AcceptedAndCarriedOutInTimeRaisesPopularityAndPaysItsCost) {
  ProgramResult r = Run(kAccept + Wait("accepted") + Tap(400, 240, 20) + "+30 quit\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const int request = Request(r.output);
  ASSERT_GE(request, 0) << r.output;
  EXPECT_TRUE(Has(r.output, "POPUP: open code 31 style 2: <R>             민원이 들어왔습니다.")) << r.output;
  EXPECT_TRUE(Has(r.output, "REQUEST: picture of request " + std::to_string(request)));
  EXPECT_TRUE(Has(r.output, "POPUP: open code -1 style 2: <R>  <R>                           민원을 수행하였습니다.")) << r.output;
  const std::vector<std::string> quest = Section("questinfo");
  EXPECT_EQ(quest.at(kQuestAgree), "3");
  EXPECT_EQ(quest.at(kQuestIndex), "-1");
  EXPECT_EQ(quest.at(kQuestTime), "0");
  EXPECT_EQ(quest.at(kQuestPopular), "20");
  const std::vector<std::string> data = Section("data");
  const int food = Plain(data.at(kDataFood)), brass = Plain(data.at(kDataBrass));
  const int foodCost[4] = {2, 4, 0, 2};
  EXPECT_EQ(food, kStartFood - foodCost[request]) << "request " << request;
  EXPECT_EQ(brass, kStartBrass - (request == 2 ? 2000 : 0)) << "request " << request;
}

TEST_F(CitizenRequestScenario, RefusedKeepsPopularityAndThePurse) {
  ProgramResult r = Run(kRefuse + Wait("refused") + "+20 quit\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(Has(r.output, "POPUP: open code -1 style 2: <R>  <R>                        민원을 거졀하였습니다.")) << r.output;
  EXPECT_FALSE(Has(r.output, "accepted"));
  const std::vector<std::string> quest = Section("questinfo");
  EXPECT_EQ(quest.at(kQuestAgree), "3");
  EXPECT_EQ(quest.at(kQuestIndex), "-1");
  EXPECT_EQ(quest.at(kQuestPopular), "0");
  const std::vector<std::string> data = Section("data");
  EXPECT_EQ(Plain(data.at(kDataFood)), kStartFood);
  EXPECT_EQ(Plain(data.at(kDataBrass)), kStartBrass);
}

TEST_F(CitizenRequestScenario, TheTabClosesAndReopensTheBarAndFiveMinutesLaterTheRequestRunsOut) {
  // Closed, the bar's buttons are away and do not answer; the tab brings them back.
  ProgramResult r = Run(kTabOpen + Wait("UICTRL: move id 101 slot 204 frame 1 at 160 400") + kAccept + kTabClosed +
                        Wait("UICTRL: enable id 101") + "+5 clock +300\n" + Wait("refused") + "+20 quit\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_FALSE(Has(r.output, "accepted")) << "the closed bar's accept answered";
  const size_t jump = r.output.find("CLOCK: +300 s");
  ASSERT_NE(jump, std::string::npos) << r.output;
  EXPECT_GT(r.output.find("REQUEST: request -1 refused"), jump) << r.output;
  EXPECT_TRUE(Has(r.output, "민원을 거졀하였습니다."));
  const std::vector<std::string> quest = Section("questinfo");
  EXPECT_EQ(quest.at(kQuestAgree), "3");
  EXPECT_EQ(quest.at(kQuestIndex), "-1");
  EXPECT_EQ(quest.at(kQuestTime), "0");
  EXPECT_EQ(quest.at(kQuestPopular), "0");
  EXPECT_EQ(Plain(Section("data").at(kDataFood)), kStartFood);
}

}  // namespace
