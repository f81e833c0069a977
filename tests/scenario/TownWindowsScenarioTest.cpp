// The town's windows through the real program: a daily mission and achievements claimed, the
// collection's pages and a card, a general created over two runs with the first one killed at the
// abilities step, and the music switched off for good. What the game keeps is read from its files.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "PlayerScenario.h"
#include "SaveFields.h"

namespace {
struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
};

// The last rectangle the log gives for a control ("UICTRL: image id N ... rect L T W H").
bool LoggedRect(const std::string& log, int id, Rect* out) {
  const std::string head = "UICTRL: image id " + std::to_string(id) + " ";
  const size_t at = log.rfind(head);
  if (at == std::string::npos) return false;
  const size_t rect = log.find(" rect ", at);
  if (rect == std::string::npos || rect > log.find('\n', at)) return false;
  return std::sscanf(log.c_str() + rect, " rect %d %d %d %d", &out->x, &out->y, &out->w, &out->h) == 4;
}

std::string Tap(int x, int y, int after = 4) {
  const std::string xy = std::to_string(x) + " " + std::to_string(y);
  return "+" + std::to_string(after) + " down " + xy + "\n+2 up " + xy + "\n";
}
std::string Tap(const Rect& r, int after = 4) { return Tap(r.x + r.w / 2, r.y + r.h / 2, after); }
std::string Taps(int x, int y, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += Tap(x, y);
  return s;
}

const std::string kToTown = std::string(kTitleToTown) + "+0 wait-log LOBBY: mode 0 (town)\n";

// Town buttons and the controls of the windows, as the town's layout and the windows place them.
constexpr int kMissions[2] = {596, 444}, kCollection[2] = {756, 444}, kNewGeneral[2] = {356, 444},
              kOptions[2] = {38, 445};

// A returning player's files for every test.
class TownWindows : public ReturningPlayerScenario {
 protected:
  ProgramResult Run(const std::string& script, std::vector<std::string> more = {}) {
    ProgramRun run = Runner();
    std::ofstream(dir + "/script.txt") << script;
    // A script that waits in vain fails within the cap instead of running on.
    run.args.insert(run.args.end(), {"--input", dir + "/script.txt", "--frames", "1500"});
    run.args.insert(run.args.end(), more.begin(), more.end());
    return RunProgramWith(run);
  }
  // Runs the program until its output has shown every text in order, then kills it (SIGKILL).
  // True when it was killed there.
  bool RunAndKill(const std::string& script, const std::vector<std::string>& texts, std::string* output) {
    std::ofstream(dir + "/script.txt") << script;
    ProgramRun run = Runner();
    run.args.insert(run.args.end(), {"--input", dir + "/script.txt"});
    run.env["XDG_STATE_HOME"] = dir + "/state";
    run.env["XDG_DATA_HOME"] = dir + "/xdg";
    int out[2];
    if (pipe(out) != 0) return false;
    const pid_t pid = fork();
    if (pid == 0) {
      dup2(out[1], 1);
      dup2(out[1], 2);
      close(out[0]);
      for (const auto& [k, v] : run.env) setenv(k.c_str(), v.c_str(), 1);
      std::vector<char*> argv = {const_cast<char*>(run.binary.c_str())};
      for (auto& a : run.args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(run.binary.c_str(), argv.data());
      _exit(127);
    }
    close(out[1]);
    size_t next = 0, from = 0;
    char buf[4096];
    while (next < texts.size()) {
      const ssize_t n = read(out[0], buf, sizeof buf);
      if (n <= 0) break;
      output->append(buf, static_cast<size_t>(n));
      while (next < texts.size()) {
        const size_t at = output->find(texts[next], from);
        if (at == std::string::npos) break;
        from = at + texts[next].size();
        ++next;
      }
    }
    const bool seen = next == texts.size();
    if (seen) kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    close(out[0]);
    return seen && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  }
};

TEST_F(TownWindows, ClaimsPayTheRewardAndSetTheNextGoal) {
  // January 5th: two stage battles short of nothing on daily 0; 25 kills toward the first goal of
  // 10; 15 dice toward 5, which covers the next goal of 10 too.
  std::string mission = "0;5;5;0;0;0;0;0;0;0;25;0;15;0;";
  for (int a = 2; a < 13; ++a) mission += "0;0;";
  Write("mission", mission);
  const std::string claimed = "MISSION: ";
  const std::string script = std::string(kToTown) + Tap(kMissions[0], kMissions[1], 100) +
                             "+0 wait-log LOBBY: overlay 114 open\n" + Tap(392, 156, 6) +
                             "+0 wait-log MISSION: daily 0 claimed\n" + Tap(400, 240, 20) +  // ends the animation
                             Tap(160, 220, 6) +                                              // the achievement tab
                             Tap(392, 156, 6) + "+0 wait-log MISSION: achievement 0 claimed\n" + Tap(400, 240, 20) +
                             Tap(392, 238, 6) + "+0 wait-log MISSION: achievement 1 claimed\n" + Tap(400, 240, 20) +
                             Tap(392, 238, 6) + "+0 wait-log grade 2\n" + Tap(400, 240, 20) +
                             Tap(392, 156, 6) + "+20 quit\n";  // row 0 now waits for 20 kills
  ProgramResult r = Run(script, {"--screenshot", "330:" + dir + "/claim.png"});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(Has(r.output, "MISSION: daily 0 claimed: kind 1 amount 2000"));
  EXPECT_TRUE(Has(r.output, "MISSION: achievement 0 claimed: kind 0 amount 10, grade 1"));
  EXPECT_TRUE(Has(r.output, "MISSION: achievement 1 claimed: kind 1 amount 500, grade 1"));
  EXPECT_TRUE(Has(r.output, "MISSION: achievement 1 claimed: kind 1 amount 1000, grade 2"));
  EXPECT_FALSE(Has(r.output, "achievement 0 claimed: kind 0 amount 20"));
  const std::string saved = File("mission");
  EXPECT_EQ(Field(saved, 2), "-100");                                // daily 0 claimed
  EXPECT_EQ(Field(saved, 10) + ";" + Field(saved, 11), "15;1");      // the surplus stays
  EXPECT_EQ(Field(saved, 12) + ";" + Field(saved, 13), "0;2");
  EXPECT_TRUE(Has(r.output, "SAVE: written data"));
}

TEST_F(TownWindows, CollectionPagesWrapAroundAndACellOpensItsCard) {
  // The catalogue as the game reads it: a count, then the ids.
  std::ifstream list(std::string(STONEHARBORS_ASSETS) + "/unit/unit.inf", std::ios::binary);
  int32_t count = 0;
  list.read(reinterpret_cast<char*>(&count), 4);
  std::vector<int16_t> ids(static_cast<size_t>(count > 0 ? count : 0));
  list.read(reinterpret_cast<char*>(ids.data()), static_cast<std::streamsize>(ids.size() * 2));
  ASSERT_GT(count, 20);
  const int catalogue = count < 100 ? count : 100;  // the collection lists at most 100
  const int last = catalogue / 20;
  ProgramResult town = Run(std::string(kToTown) + Tap(kCollection[0], kCollection[1], 100) +
                           "+0 wait-log LOBBY: overlay 116 open\n+2 quit\n");
  Rect prev, next, closeCard;
  ASSERT_TRUE(LoggedRect(town.output, 322, &prev)) << town.output;
  ASSERT_TRUE(LoggedRect(town.output, 323, &next));
  const std::string script = std::string(kToTown) + Tap(kCollection[0], kCollection[1], 100) +
                             "+0 wait-log LOBBY: overlay 116 open\n" + Tap(prev) +
                             "+0 wait-log collection page\n" + Tap(583, 417, 6) +  // the last page's cell 19
                             Tap(231, 171, 10) + "+300 quit\n";
  ProgramResult r = Run(script, {"--exit-on", "collection card"});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(Has(r.output, "collection page " + std::to_string(last) + " of " + std::to_string(last)));
  // Cell 19 of the last page is empty when the count is not a multiple of 20: no card for it.
  const size_t firstCard = r.output.find("collection card of unit ");
  ASSERT_NE(firstCard, std::string::npos);
  const int shown = catalogue % 20 != 0 ? ids[static_cast<size_t>(20 * last)] : -1;
  if (shown >= 0) {
    EXPECT_TRUE(Has(r.output, "collection card of unit " + std::to_string(shown))) << r.output;
  }

  // Past the last page the first comes again; its first cell opens the first general's card,
  // whose close button leaves the collection open.
  const std::string wrap = std::string(kToTown) + Tap(kCollection[0], kCollection[1], 100) +
                           "+0 wait-log LOBBY: overlay 116 open\n" + Tap(prev) + Tap(next, 6) +
                           "+0 wait-log collection page 0\n" + Tap(231, 171, 6) + "+300 quit\n";
  ProgramResult w = Run(wrap, {"--exit-on", "collection card of unit"});
  ASSERT_EQ(w.exitCode, 0) << w.output;
  EXPECT_TRUE(Has(w.output, "collection page 0 of " + std::to_string(last)));
  EXPECT_TRUE(Has(w.output, "collection card of unit " + std::to_string(ids[0]))) << w.output;
  ASSERT_TRUE(LoggedRect(w.output, 325, &closeCard));
}

TEST_F(TownWindows, AGeneralIsCreatedAcrossAKillAtTheAbilitiesStep) {
  // The first town after the tutorial pays 100 gold coins and keeps them before its own tutorial
  // starts; the runs below see an ordinary town.
  Write("gameswitch", "1;0;0;0;0;0;0;0;0;0;");
  ASSERT_EQ(Run(std::string(kToTown) + "+2 quit\n").exitCode, 0);
  const std::string toWorkshop = std::string(kToTown) + Tap(kNewGeneral[0], kNewGeneral[1], 100) +
                                 "+0 wait-log LOBBY: mode 113\n";
  // Started (99 gold coins), named in Korean, and the identity done; killed once step 2 is saved.
  const std::string first = toWorkshop + Tap(193, 330, 6) + "+0 wait-log new general step 1\n" + Tap(199, 157) +
                            "+6 text 관운장\n" + Tap(560, 420, 6) + "+0 wait-log new general step 2\n+9999 wait-log never\n";
  std::string killed;
  ASSERT_TRUE(RunAndKill(first, {"new general step 2", "SAVE: written newgeneralstep"}, &killed)) << killed;
  EXPECT_TRUE(Has(killed, "EDIT: done type 0: 3 characters"));
  const std::string step = File("newgeneralstep");
  EXPECT_EQ(Field(step, 8), "2") << step;
  EXPECT_EQ(Field(step, 27), "관운장");

  // Restarted: the workshop opens at step 2 with the name; the points go to life, attack and
  // defence, one free redraw, and the general is finished.
  const std::string second = toWorkshop + Taps(400, 244, 10) +
                             Taps(496, 244, 12) + Tap(496, 290) + Taps(592, 244, 9) + Tap(695, 300, 6) +
                             "+0 wait-log new general step 3\n" + Tap(570, 420, 6) + Tap(690, 420, 10) +
                             "+0 wait-log NEWGEN: general\n+10 quit\n";
  ProgramResult r = Run(second, {"--screenshot", "330:" + dir + "/step2.png"});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // Resumed at step 2 before the first point: no new start, no identity step.
  const size_t resumed = r.output.find("[DEBUG] LOBBY: new general step 2");
  ASSERT_NE(resumed, std::string::npos) << r.output;
  EXPECT_LT(resumed, r.output.find("UICTRL: click id 657"));
  EXPECT_FALSE(Has(r.output, "new general step 1"));
  EXPECT_TRUE(Has(r.output, "NEWGEN: general 600 (관운장) created")) << r.output;
  EXPECT_TRUE(Has(r.output, "POPUP: open code -1 style 2: <R> <R>                    신무장 생성을 완료 하셨습니다!"));
  const std::string party = File("party");
  EXPECT_EQ(Field(party, 133), "4");
  EXPECT_EQ(Field(party, 134 + 13 * 3), "600");
  EXPECT_EQ(Field(party, 134 + 13 * 3 + 1), "2");  // grade 2
  const std::string newgen = File("newgen");
  EXPECT_EQ(Field(newgen, 0), "1");
  EXPECT_EQ(Field(newgen, 1), "600");
  EXPECT_TRUE(Has(newgen, "관운장"));
  EXPECT_EQ(Field(File("newgeneralstep"), 8), "0");  // a fresh creation waits
}

TEST_F(TownWindows, MusicSwitchedOffStaysOffAfterARelaunch) {
  const std::string script = std::string(kToTown) + Tap(kOptions[0], kOptions[1], 100) +
                             "+0 wait-log LOBBY: overlay 111 open\n" + Tap(440, 300, 6) + "+10 wait-log never\n";
  ProgramResult town = Run(script, {"--exit-on", "배경음 off"});
  ASSERT_EQ(town.exitCode, 0) << town.output;
  EXPECT_TRUE(Has(town.output, "AUDIO: music play"));  // the town's music played
  EXPECT_TRUE(Has(town.output, "AUDIO: pause all"));
  Rect close;
  ASSERT_TRUE(LoggedRect(town.output, 651, &close));
  ProgramResult saved = Run(script.substr(0, script.rfind("+10")) + Tap(close, 6) +
                            "+0 wait-log LOBBY: overlay 111 close\n+5 quit\n");
  ASSERT_EQ(saved.exitCode, 0) << saved.output;
  const std::string option = File("option");
  ASSERT_EQ(option.size(), 24u);
  int32_t values[6];
  std::memcpy(values, option.data(), sizeof values);
  EXPECT_EQ(values[0], 1);
  EXPECT_EQ(values[1], 0);  // music off
  EXPECT_EQ(values[2], 1);

  ProgramResult again = Run(std::string(kToTown) + "+60 quit\n");
  ASSERT_EQ(again.exitCode, 0) << again.output;
  EXPECT_TRUE(Has(again.output, "SCREEN: show lobby"));
  EXPECT_FALSE(Has(again.output, "AUDIO: music play")) << again.output;
}
}  // namespace
