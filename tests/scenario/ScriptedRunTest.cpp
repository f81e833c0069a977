// What a scripted headless run can see and set: the logged controls and popups, waits for log
// lines, clock jumps and the stand-ins' answers, through the real program.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <cstdio>

#include "RunProgram.h"

namespace {
struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
};

// The rectangle the log gives for a control ("UICTRL: image id N ... rect L T W H").
bool LoggedRect(const std::string& log, int id, Rect* out) {
  const std::string head = "UICTRL: image id " + std::to_string(id) + " ";
  const size_t at = log.find(head);
  if (at == std::string::npos) return false;
  const size_t rect = log.find(" rect ", at);
  const size_t end = log.find('\n', at);
  if (rect == std::string::npos || rect > end) return false;
  return std::sscanf(log.c_str() + rect, " rect %d %d %d %d", &out->x, &out->y, &out->w, &out->h) == 4;
}

// The frame a log line names ("WHAT ... frame N").
int FrameOf(const std::string& log, const std::string& what) {
  const size_t at = log.find(what);
  if (at == std::string::npos) return -1;
  const size_t frame = log.find(" frame ", at);
  int n = -1;
  if (frame == std::string::npos || frame > log.find('\n', at)) return -1;
  return std::sscanf(log.c_str() + frame, " frame %d", &n) == 1 ? n : -1;
}

class ScriptedRun : public ::testing::Test {
 protected:
  void SetUp() override { dir = MakeTempDir("scripted"); }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::string Script(const std::string& text) {
    const std::string path = dir + "/input.txt";
    std::ofstream(path) << text;
    return path;
  }
  ProgramResult Run(std::vector<std::string> args, std::map<std::string, std::string> env = {}) {
    ProgramRun run;
    run.args = {"--headless", "--data", dir};
    run.args.insert(run.args.end(), args.begin(), args.end());
    run.env = std::move(env);
    return RunProgramWith(run);
  }
  std::string dir;
};

TEST_F(ScriptedRun, TapsTheButtonItFindsInTheLogAfterWaitingForThePopup) {
  // A failing sign-in that takes 30 frames opens its notice after the black screen and the delay.
  const std::map<std::string, std::string> failing = {{"STONEHARBORS_SIGNIN_ANSWER", "fail"},
                                                      {"STONEHARBORS_SIGNIN_DELAY_FRAMES", "30"}};
  ProgramResult first = Run({"--log", "debug", "--exit-on", "POPUP: open code 56"}, failing);
  ASSERT_EQ(first.exitCode, 0) << first.output;
  EXPECT_NE(first.output.find("POPUP: open code 56 style 2: <R> <R>              Google Login Fail.. Restart please!"),
            std::string::npos)
      << first.output;
  Rect ok;
  ASSERT_TRUE(LoggedRect(first.output, 9000, &ok)) << first.output;
  ASSERT_GT(ok.w, 0);

  // Touch its middle two frames after the title is up behind it (the title answers the notice's
  // button), without knowing either frame in advance.
  const int cx = ok.x + ok.w / 2, cy = ok.y + ok.h / 2;
  const std::string input = Script("1 wait-log POPUP: open code 56\n+0 wait-log SCREEN: show title\n+2 down " +
                                   std::to_string(cx) + " " +
                                   std::to_string(cy) + "\n+2 up " + std::to_string(cx) + " " + std::to_string(cy) +
                                   "\n");
  ProgramResult second = Run({"--frames", "400", "--input", input, "--log", "debug"}, failing);
  // The notice's OK ends the game at once.
  ASSERT_EQ(second.exitCode, 0) << second.output;
  EXPECT_NE(second.output.find("UICTRL: click id 9000"), std::string::npos) << second.output;
  EXPECT_NE(second.output.find("POPUP: close code 56"), std::string::npos) << second.output;
  EXPECT_EQ(second.output.find("ran 400 frames"), std::string::npos) << "the game should have ended itself";
  EXPECT_LT(FrameOf(second.output, "SCREEN: show title"), 200) << second.output;
}

TEST_F(ScriptedRun, SignInAnswersAndTheirDelay) {
  // ok: the title's loading begins right after the black screen; with a delay, that much later.
  ProgramResult quick = Run({"--log", "debug", "--exit-on", "SCREEN: loading title"});
  ProgramResult slow = Run({"--log", "debug", "--exit-on", "SCREEN: loading title"},
                           {{"STONEHARBORS_SIGNIN_DELAY_FRAMES", "45"}});
  ASSERT_EQ(quick.exitCode, 0) << quick.output;
  ASSERT_EQ(slow.exitCode, 0) << slow.output;
  const int a = FrameOf(quick.output, "SCREEN: loading title"), b = FrameOf(slow.output, "SCREEN: loading title");
  ASSERT_GT(a, 60);
  EXPECT_EQ(b - a, 45);
  // none: the sign-in never answers, the black screen stays, and a wait for the title runs out.
  ProgramResult never = Run({"--frames", "200", "--exit-on", "SCREEN: show title"},
                            {{"STONEHARBORS_SIGNIN_ANSWER", "none"}});
  EXPECT_EQ(never.exitCode, 3) << never.output;
  EXPECT_NE(never.output.find("without an --exit-on text"), std::string::npos) << never.output;
}

TEST_F(ScriptedRun, ClockJumpsSixHoursBetweenTwoFrames) {
  const std::string input = Script("100 clock +21600\n120 quit\n");
  ProgramResult r = Run({"--input", input, "--clock", "2026-03-01T20:00:00"});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // 99 frames after the start the clock is 1.65 s on; the jump lands six hours later, on the next day.
  EXPECT_NE(r.output.find("CLOCK: +21600 s: 2026-03-02T02:00:01"), std::string::npos) << r.output;
}

TEST_F(ScriptedRun, SavesAreLoggedAndACloudThatFailsShowsTheRetryBox) {
  // A fresh game writes its first section right after start-up; the test then reads it as a file.
  ProgramResult fresh = Run({"--log", "debug", "--exit-on", "SAVE: written arrange"});
  ASSERT_EQ(fresh.exitCode, 0) << fresh.output;
  const int queued = FrameOf(fresh.output, "SAVE: queued save arrange (section 3)");
  const int written = FrameOf(fresh.output, "SAVE: written arrange (section 3)");
  EXPECT_GT(queued, 60);
  EXPECT_GE(written, queued);
  EXPECT_FALSE(ReadText(dir + "/arrange").empty());

  // With the cloud stand-in failing, the start-up's cloud step fails and the retry box holds the game.
  ProgramResult failing = Run({"--frames", "150", "--log", "debug"}, {{"STONEHARBORS_CLOUD_FAILS", "1"}});
  ASSERT_EQ(failing.exitCode, 0) << failing.output;
  EXPECT_NE(failing.output.find("fails on purpose (cloud_fails)"), std::string::npos) << failing.output;
  EXPECT_NE(failing.output.find("NETERROR_2[20]"), std::string::npos) << failing.output;
  EXPECT_EQ(failing.output.find("SAVE: read uploadInfo"), std::string::npos) << failing.output;
}

TEST_F(ScriptedRun, AWaitThatNeverEndsFailsTheRun) {
  const std::string input = Script("10 wait-log POPUP: open code 99\n+1 quit\n");
  ProgramResult r = Run({"--frames", "120", "--input", input});
  EXPECT_EQ(r.exitCode, 3) << r.output;
  EXPECT_NE(r.output.find("still waiting for \"POPUP: open code 99\""), std::string::npos) << r.output;
}

}  // namespace
