// The town through the real program: a new player's first visit, a returning player's, the day
// change with the town open and on the next start, and every town button with the back button.
// Controls are found through their logged rectangles; what the game keeps is read from the files.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "PlayerScenario.h"
#include "SaveFields.h"
#include "TutorialInput.h"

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

// The frame a log line names ("WHAT ... frame N"), the first such line from `from` on.
int FrameOf(const std::string& log, const std::string& what, size_t from = 0) {
  const size_t at = log.find(what, from);
  if (at == std::string::npos) return -1;
  const size_t frame = log.find(" frame ", at);
  int n = -1;
  if (frame == std::string::npos || frame > log.find('\n', at)) return -1;
  return std::sscanf(log.c_str() + frame, " frame %d", &n) == 1 ? n : -1;
}

const char* const kToTown = kTitleToTown;

// A returning player's folder for every test; the first test plays the new player's way itself.
class LobbyScenario : public ReturningPlayerScenario {
 protected:
  // A tap in the middle of a logged control, then the frames its click takes.
  static std::string Tap(const Rect& r, int after = 2) {
    const std::string xy = std::to_string(r.x + r.w / 2) + " " + std::to_string(r.y + r.h / 2);
    return "+" + std::to_string(after) + " down " + xy + "\n+2 up " + xy + "\n";
  }
  // A new player who chose the first country: the title, the country, the tutorial's question.
  ProgramResult ChooseCountry(Rect* okButton) {
    std::filesystem::remove_all(dir + "/data");
    ProgramResult first = Run({"--input", Script("to-country.txt", kToTown), "--exit-on", "LOBBY: mode 663"});
    Rect country;
    EXPECT_TRUE(LoggedRect(first.output, 664, &country)) << first.output;
    std::filesystem::remove_all(dir + "/data");
    ProgramResult second = Run({"--input", Script("choose.txt", std::string(kToTown) + "+0 wait-log LOBBY: mode 663\n" +
                                                                   Tap(country)),
                                "--exit-on", "POPUP: open code 55"});
    EXPECT_TRUE(LoggedRect(second.output, 9000, okButton)) << second.output;
    return second;
  }
  // A player past the tutorial (the folder every test starts with) and the question's OK button,
  // where a notice's OK stands.
  void MakeReturningPlayer() { ASSERT_TRUE(LoggedRect(ChoiceLog(), 9000, &ok)); }
  Rect ok;  // a notice's OK button
};

TEST_F(LobbyScenario, NewPlayerChoosesACountryThenTheTutorialBattleLoadsAndResumesAfterAKill) {
  ProgramResult asked = ChooseCountry(&ok);
  ASSERT_EQ(asked.exitCode, 0) << asked.output;
  EXPECT_NE(asked.output.find("LOBBY: mode 663 (selectcountry) frame"), std::string::npos);
  EXPECT_NE(asked.output.find("POPUP: open code 55 style 2: <R> <R>           철기군단 전기은 처음이시군요?"),
            std::string::npos);
  // The run ended at the question, as a kill would: what the choice saved is on disk.
  EXPECT_EQ(File("version"), "0;");
  EXPECT_EQ(File("tuto"), "1;");
  EXPECT_EQ(Field(File("gameswitch"), 8), "5");
  const std::string party = File("party");
  EXPECT_EQ(party.rfind("0;1;2;-1;-1;", 0), 0u) << party;
  EXPECT_EQ(Field(party, 133), "3");  // three generals: 100, 202, 204
  EXPECT_EQ(Field(party, 134), "100");
  EXPECT_EQ(Field(party, 147), "202");
  EXPECT_EQ(Field(party, 160), "204");

  // Relaunched, the title leads straight to the tutorial battle: no second country choice.
  ProgramResult resumed = Run({"--input", Script("resume.txt", kToTown), "--exit-on", "SCREEN: loading battle"});
  ASSERT_EQ(resumed.exitCode, 0) << resumed.output;
  EXPECT_NE(resumed.output.find("tutorial battle pending"), std::string::npos) << resumed.output;
  EXPECT_EQ(resumed.output.find("LOBBY: mode 663"), std::string::npos);

  // The question's OK starts the tutorial battle; the player follows its pointers until it is won
  // and then the result panel's button that leads back, and the town opens.
  std::filesystem::remove_all(dir + "/data");
  Rect country;
  ASSERT_TRUE(LoggedRect(asked.output, 664, &country));
  std::string input = std::string(kToTown) + "+0 wait-log LOBBY: mode 663\n" + Tap(country) +
                      "+0 wait-log POPUP: open code 55\n" + Tap(ok) + "+0 wait-log SCREEN: show battle\n";
  input += tutorial_input::Play(false);
  ProgramResult played = Run({"--input", Script("tutorial.txt", input), "--exit-on", "LOBBY: back from battle"});
  ASSERT_EQ(played.exitCode, 0) << played.output;
  EXPECT_NE(played.output.find("POPUP: close code 55"), std::string::npos);
  EXPECT_NE(played.output.find("BATTLE END kind=9 result=win"), std::string::npos) << played.output;
  EXPECT_NE(played.output.find("LOBBY: back from battle 109 (won)"), std::string::npos);
  EXPECT_EQ(Field(File("gameswitch"), 8), "0");  // the tutorial battle is won: no resume
  EXPECT_EQ(Field(File("version"), 0), "0");
  // Its script paid the item and ended the tutorial; the first town visit took that up.
  EXPECT_NE(played.output.find("tutorial reward: item 1"), std::string::npos);
  EXPECT_NE(played.output.find("tutorial finished: 100 gold coins"), std::string::npos);
  EXPECT_EQ(File("tuto"), "0;");
  EXPECT_EQ(Field(File("gameswitch"), 0), "0") << "switch 1 was taken up by the town";
}

TEST_F(LobbyScenario, ReturningPlayerSeesTheTownAndItsSavesStayByteIdentical) {
  MakeReturningPlayer();
  const std::string town = std::string(kToTown) + "+0 wait-log LOBBY: mode 0 (town)\n+60 quit\n";
  ProgramResult first = Run({"--input", Script("town.txt", town), "--screenshot", "190:" + dir + "/town.png"});
  ASSERT_EQ(first.exitCode, 0) << first.output;
  EXPECT_EQ(first.output.find("LOBBY: mode 663"), std::string::npos);
  EXPECT_EQ(first.output.find("SCREEN: loading battle"), std::string::npos);
  // The town's entry keeps what is in memory: data, party and inventory are written.
  const int shown = FrameOf(first.output, "SCREEN: show lobby");
  for (const char* name : {"data", "party", "inventory"})
    EXPECT_EQ(FrameOf(first.output, std::string("SAVE: written ") + name), shown) << name;
  std::map<std::string, std::string> before;
  for (const char* name : {"data", "party", "inventory"}) before[name] = File(name);
  ProgramResult second = Run({"--input", Script("town.txt", town)});
  ASSERT_EQ(second.exitCode, 0) << second.output;
  for (const auto& [name, text] : before) EXPECT_EQ(File(name), text) << name;
}

TEST_F(LobbyScenario, TheDayChangesWithTheTownOpenAndPaysYesterdaysPopularity) {
  MakeReturningPlayer();
  // Popularity 45 from today (January 5th): tier 2 at midnight.
  Write("questinfo", "0;-1;-1;0;5;0;0;45;");
  const std::string brass = Field(File("data"), 5);
  const std::string input = std::string(kToTown) +
                            "+0 wait-log LOBBY: mode 0 (town)\n"
                            "+10 clock +30\n"
                            "+0 wait-log 날짜가 바뀌었습니다!\n"
                            + Tap(ok, 20) +
                            "+0 wait-log POPUP: close code -1\n"
                            "+30 down 400 240\n+2 up 400 240\n+20 quit\n";
  ProgramResult r = Run({"--clock", "2026-01-05T23:59:30", "--input", Script("midnight.txt", input), "--screenshot",
                         "150:" + dir + "/daychange.png", "--screenshot", "190:" + dir + "/rewardsheet.png"});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // The sheet stays until a touch, which thanks for the reward.
  EXPECT_NE(r.output.find("POPUP: open code -1 style 2: <R>  <R>                     민심 보상을 획득하셨습니다!"),
            std::string::npos);
  EXPECT_NE(r.output.find("TIMER: day change: day 5 to 6"), std::string::npos) << r.output;
  EXPECT_EQ(Field(File("seizeopen"), 228), "7");  // dice: 5 for the day, 2 for the tier
  EXPECT_EQ(Field(File("seizeopen"), 1), "26");   // the 6th, written as day + 20
  EXPECT_EQ(Field(File("questinfo"), 7), "0");
  EXPECT_EQ(Field(File("mission"), 1), "6");
  EXPECT_NE(Field(File("data"), 5), brass);  // brass +1000, as a protected number
}

TEST_F(LobbyScenario, ANewDayAtTheNextStartResetsTheDailies) {
  MakeReturningPlayer();
  // Yesterday (January 4th) the player had daily missions and popularity 25 going.
  std::string mission = "0;4;3;1;0;0;0;0;0;0;";
  for (int i = 0; i < 26; ++i) mission += "0;";
  Write("mission", mission);
  Write("questinfo", "0;-1;-1;0;4;0;0;25;");
  ProgramResult r = Run({"--input", Script("town.txt", std::string(kToTown) + "+0 wait-log LOBBY: mode 0 (town)\n+5 quit\n")});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(Field(File("mission"), 1), "5");
  EXPECT_EQ(Field(File("mission"), 2), "0");
  EXPECT_EQ(Field(File("mission"), 3), "0");
  EXPECT_EQ(Field(File("questinfo"), 7), "0");
  EXPECT_EQ(Field(File("seizeopen"), 228), "6");  // tier 1
}

TEST_F(LobbyScenario, EveryTownButtonOpensItsScreenAndTheBackButtonCloses) {
  MakeReturningPlayer();
  const std::string& town = TownLog();
  struct Button {
    int id;
    bool mode;
  };
  const Button buttons[] = {{100, true},  {105, true},  {106, true},  {107, true},  {108, true},
                            {109, true},  {113, true},  {115, true},  {103, false}, {104, false},
                            {110, false}, {111, false}, {114, false}, {116, false}, {117, false}};
  Rect back;
  ASSERT_TRUE(LoggedRect(town, 118, &back));
  std::string input = std::string(kToTown) + "+0 wait-log LOBBY: mode 0 (town)\n";
  for (const Button& b : buttons) {
    Rect r;
    ASSERT_TRUE(LoggedRect(town, b.id, &r)) << b.id;
    const std::string opened = b.mode ? "LOBBY: mode " + std::to_string(b.id) + " ("
                                      : "LOBBY: overlay " + std::to_string(b.id) + " open";
    const std::string closed = b.mode ? "LOBBY: mode 0 (town)" : "LOBBY: overlay " + std::to_string(b.id) + " close";
    input += Tap(r) + "+0 wait-log " + opened + "\n" + Tap(back, 10) + "+0 wait-log " + closed + "\n";
  }
  input += "+5 quit\n";
  const std::string plain = input;
  ProgramResult first = Run({"--input", Script("buttons.txt", plain)});
  ASSERT_EQ(first.exitCode, 0) << first.output;
  std::vector<std::string> shots;
  size_t from = 0;
  for (const Button& b : buttons) {
    const std::string opened = b.mode ? "LOBBY: mode " + std::to_string(b.id) + " ("
                                      : "LOBBY: overlay " + std::to_string(b.id) + " open";
    // The lobby's own line, not the script's echo of its wait.
    const std::string line = "[DEBUG] " + opened;
    const int f = FrameOf(first.output, line, from);
    ASSERT_GT(f, 0) << "button " << b.id << " opened nothing\n" << first.output;
    from = first.output.find(line, from) + 1;
    shots.push_back("--screenshot");
    shots.push_back(std::to_string(f + 4) + ":" + dir + "/button" + std::to_string(b.id) + ".png");
  }
  // Back in the town after the last one.
  EXPECT_GT(FrameOf(first.output, "[DEBUG] LOBBY: overlay 117 close"), 0);
  // The same run again shows each screen.
  std::vector<std::string> args = {"--input", Script("buttons.txt", plain)};
  args.insert(args.end(), shots.begin(), shots.end());
  ProgramResult second = Run(args);
  ASSERT_EQ(second.exitCode, 0) << second.output;
  for (const Button& b : buttons)
    EXPECT_TRUE(std::filesystem::exists(dir + "/button" + std::to_string(b.id) + ".png")) << b.id << " in " << dir;
}

TEST_F(LobbyScenario, TheFirstTownAfterTheTutorialBattleLeadsToTheBattleMapAndRefusesTheRest) {
  MakeReturningPlayer();
  Rect battleMap, hotel;
  ASSERT_TRUE(LoggedRect(TownLog(), 100, &battleMap));
  ASSERT_TRUE(LoggedRect(TownLog(), 105, &hotel));
  // What the won tutorial battle leaves: switch 1 up, the tutorial flag down.
  Write("gameswitch", "1;0;0;0;0;0;0;0;0;0;");
  Write("tuto", "0;");
  // Each line is touched away once it has typed out; the next one starts in the same frame.
  const std::string talk = "+50 down 400 150\n+2 up 400 150\n";
  std::string input = std::string(kToTown) + "+0 wait-log SCRIPT: dialogue of 100: 이곳이\n" + talk + talk;
  // The hotel is refused with a reminder; the battle map, where the hand points, opens.
  input += Tap(hotel, 10) + talk + Tap(battleMap, 10) + "+0 wait-log LOBBY: town tutorial done\n+5 quit\n";
  ProgramResult played =
      Run({"--input", Script("town-tutorial.txt", input), "--screenshot", "300:" + dir + "/town-tutorial.png"});
  ASSERT_EQ(played.exitCode, 0) << played.output;
  EXPECT_NE(played.output.find("control 105 refused"), std::string::npos) << played.output;
  EXPECT_NE(played.output.find("SCRIPT: dialogue of 202: 지금은"), std::string::npos);
  EXPECT_EQ(played.output.find("LOBBY: mode 105"), std::string::npos) << "the refused hotel opened";
  EXPECT_NE(played.output.find("LOBBY: mode 100 ("), std::string::npos);
  EXPECT_NE(played.output.find("town tutorial done: switch 2 = 1"), std::string::npos);
  // Kept on disk: switch 1 taken up, switch 2 set, the tutorial done.
  EXPECT_EQ(Field(File("gameswitch"), 0), "0");
  EXPECT_EQ(Field(File("gameswitch"), 1), "1");
  EXPECT_EQ(File("tuto"), "0;");

  // The next start is an ordinary town: no second tutorial.
  ProgramResult again = Run({"--input", Script("again.txt", kToTown), "--exit-on", "LOBBY: mode 0 (town)"});
  ASSERT_EQ(again.exitCode, 0) << again.output;
  EXPECT_EQ(again.output.find("town tutorial"), std::string::npos);
}
}  // namespace
