/*
 * Feeds short scripts and command lines to the parsers and checks both what they accept and what
 * they refuse. ParseInputScript turns text into events and collects errors that name their line;
 * ScriptSchedule takes such events and hands out the due ones as frames pass, holding back what
 * follows a wait until its log line appears. ParseFlags fills a Flags object, or returns false and
 * leaves a message.
 */
#include <gtest/gtest.h>

#include "app/Flags.h"
#include "app/InputScript.h"
#include "app/ScriptSchedule.h"
#include "platform/Log.h"

namespace {
TEST(InputScriptTest, ParsesEveryEventKindSortedByFrame) {
  std::vector<std::string> errors;
  auto events = ParseInputScript(
      "# a comment\n"
      "70 down 400 240\n"
      "71 move 410.5 250 2   # trailing comment\n"
      "65 up 1 2 3\n"
      "80 back\n"
      "81 text 장수 #1\n"
      "90 quit\r\n"
      "\n",
      &errors);
  EXPECT_TRUE(errors.empty());
  ASSERT_EQ(events.size(), 6u);
  // Scripts with only absolute frames are sorted, so the touch at frame 65 comes first although it
  // is written after those at 70 and 71.
  EXPECT_EQ(events[0].frame, 65);
  EXPECT_EQ(events[0].kind, InputEvent::Kind::Up);
  EXPECT_EQ(events[0].id, 3);
  EXPECT_EQ(events[1].kind, InputEvent::Kind::Down);
  // The touch id is optional and defaults to 0; the move and up lines give theirs as a third
  // number.
  EXPECT_EQ(events[1].id, 0);
  EXPECT_FLOAT_EQ(events[2].x, 410.5f);
  EXPECT_EQ(events[2].id, 2);
  EXPECT_EQ(events[3].kind, InputEvent::Kind::Back);
  // A # starts a comment after a touch line, but belongs to the value in a text line.
  EXPECT_EQ(events[4].text, "장수 #1");
  EXPECT_EQ(events[5].kind, InputEvent::Kind::Quit);
}

TEST(InputScriptTest, BadLinesAreReportedAndSkipped) {
  std::vector<std::string> errors;
  // The five faults are a frame that is no number, an unknown event, a missing y, a nan coordinate
  // and a negative frame. The good sixth line must still come through, so one error does not end
  // the parse.
  auto events = ParseInputScript("x down 1 2\n5 jump\n6 down 1\n7 down nan 4\n-1 back\n8 back\n", &errors);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].frame, 8);
  ASSERT_EQ(errors.size(), 5u);
  EXPECT_EQ(errors[0].rfind("line 1:", 0), 0u);
  EXPECT_EQ(errors[4].rfind("line 5:", 0), 0u);
}

// A touch whose handling logs the awaited line at once, while it is being delivered, still ends the
// wait after it: the next event comes a frame later, not never.
TEST(ScriptScheduleTest, AWaitSeesTheLineItsTouchLogsWhileDelivered) {
  std::vector<std::string> errors;
  // The awaited text is matched against tag and message joined as "TOUCHED: at once", the form
  // that the LOG_INFO call below produces.
  ScriptSchedule schedule(ParseInputScript("5 down 1 2\n+0 wait-log TOUCHED: at once\n+1 up 1 2\n", &errors), {});
  ASSERT_TRUE(errors.empty());
  std::vector<InputEvent::Kind> delivered;
  auto deliver = [&](const InputEvent& e) {
    delivered.push_back(e.kind);
    if (e.kind == InputEvent::Kind::Down) LOG_INFO("TOUCHED", "at once");
  };
  // The touch goes out at frame 5, where the wait also ends, and the release follows at frame 6.
  // The limit of 7 makes a wait that never ends fail the test instead of looping for ever.
  for (int frame = 1; frame <= 7 && !schedule.Done(); ++frame) schedule.DeliverDue(frame, deliver);
  EXPECT_TRUE(schedule.Done());
  EXPECT_EQ(delivered, (std::vector<InputEvent::Kind>{InputEvent::Kind::Down, InputEvent::Kind::Up}));
}

TEST(FlagsTest, ParsesTheProgramsFlags) {
  const char* argv[] = {"stoneharbors", "--headless", "--frames", "120", "--screenshot", "100:/tmp/a.png",
                        "--screenshot", "5:b.png", "--assets", "A", "--data", "D", "--clock",
                        "2026-01-02T03:04:05", "--log", "debug", "--input", "in.txt", "--fullscreen"};
  Flags f;
  std::string error;
  ASSERT_TRUE(ParseFlags(static_cast<int>(std::size(argv)), const_cast<char**>(argv), &f, &error)) << error;
  EXPECT_TRUE(f.headless);
  EXPECT_EQ(f.frames, 120);
  // A repeated --screenshot adds to the list in the order given. The number before the colon is
  // the frame and the rest is the path.
  ASSERT_EQ(f.screenshots.size(), 2u);
  EXPECT_EQ(f.screenshots[0].frame, 100);
  EXPECT_EQ(f.screenshots[0].path, "/tmp/a.png");
  EXPECT_EQ(f.screenshots[1].path, "b.png");
  EXPECT_EQ(f.assets, "A");
  EXPECT_EQ(f.data, "D");
  EXPECT_TRUE(f.clockSet);
  EXPECT_EQ(f.logLevel, "debug");
  EXPECT_EQ(f.inputFile, "in.txt");
  EXPECT_TRUE(f.fullscreen);
  EXPECT_FALSE(f.version);
}

TEST(FlagsTest, RefusesBadValues) {
  // A screenshot at frame 6 of a 5 frame run is refused whichever of the two flags comes first, so
  // the check cannot depend on the order of the arguments.
  const std::vector<std::vector<const char*>> bad = {
      {"--frames"}, {"--frames", "-3"}, {"--frames", "12x"}, {"--screenshot", "100"},
      {"--screenshot", "x:y"}, {"--clock", "yesterday"}, {"--log", "loud"}, {"--fly"},
      {"--screenshot", "0:a.png"},  // frames count from 1
      {"--frames", "5", "--screenshot", "6:a.png"}, {"--screenshot", "6:a.png", "--frames", "5"}};
  for (const auto& args : bad) {
    std::vector<const char*> argv = {"stoneharbors"};
    argv.insert(argv.end(), args.begin(), args.end());
    Flags f;
    std::string error;
    EXPECT_FALSE(ParseFlags(static_cast<int>(argv.size()), const_cast<char**>(argv.data()), &f, &error))
        << args[0];
    EXPECT_FALSE(error.empty());
  }
}
}  // namespace

namespace {
TEST(InputScriptTest, ClockJumpsWaitsAndRelativeFramesKeepFileOrder) {
  std::vector<std::string> errors;
  auto events = ParseInputScript(
      "50 clock +21600\n"
      "10 wait-log POPUP: open code 3 # kept, it is part of the text\n"
      "+2 down 400 300\n"
      "+0 up 400 300\n",
      &errors);
  EXPECT_TRUE(errors.empty());
  ASSERT_EQ(events.size(), 4u);
  // A script with waits or relative frames runs in file order.
  EXPECT_EQ(events[0].kind, InputEvent::Kind::Clock);
  // The jump is in seconds: 21600 is six hours.
  EXPECT_EQ(events[0].seconds, 21600);
  EXPECT_EQ(events[1].kind, InputEvent::Kind::WaitLog);
  EXPECT_EQ(events[1].text, "POPUP: open code 3 # kept, it is part of the text");
  // For a relative event, frame holds the offset as written (2, then 0) and not an absolute frame;
  // the relative flag tells the two apart.
  EXPECT_TRUE(events[2].relative);
  EXPECT_EQ(events[2].frame, 2);
  EXPECT_EQ(events[3].frame, 0);

  errors.clear();
  // Refused are a jump without its plus sign, one without digits, one over the limit, a wait
  // without text and a relative frame that is no number. The last line, 366 days of 86400 seconds,
  // sits exactly on the limit and is accepted.
  events = ParseInputScript("5 clock 60\n6 clock +\n7 clock +99999999999\n8 wait-log\n+x down 1 2\n9 clock +31622400\n",
                            &errors);
  EXPECT_EQ(errors.size(), 5u);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].seconds, kInputClockMaxSeconds);
}

TEST(FlagsTest, ExitOnTextsAreCollected) {
  const char* argv[] = {"stoneharbors", "--exit-on", "BATTLE END", "--exit-on", "POPUP: open code 3"};
  Flags f;
  std::string error;
  ASSERT_TRUE(ParseFlags(5, const_cast<char**>(argv), &f, &error)) << error;
  // Each --exit-on adds a text, in order; a later one does not replace an earlier one.
  EXPECT_EQ(f.exitOn, (std::vector<std::string>{"BATTLE END", "POPUP: open code 3"}));
  const char* bad[] = {"stoneharbors", "--exit-on", ""};
  Flags g;
  EXPECT_FALSE(ParseFlags(3, const_cast<char**>(bad), &g, &error));
}
}  // namespace
