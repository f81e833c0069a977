// Recruiting through the real program: the jail (recruit, favour, exile, an escape found at the
// next start), the shop (buying, the paid refresh, the rebuild at 18:00) and the hotel (the free
// and paid draws, the ten-draw past the roster's capacity, fine wine). Each run starts from a
// returning player's files with the coins, wine and prisoners it needs written in; the virtual
// clock fixes the generator's state. What the game keeps is read back from the files.
#include <gtest/gtest.h>

#include <cstdio>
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

// The rectangle the log gives for a control, the last one before `before` (or the last at all).
bool LoggedRect(const std::string& log, int id, Rect* out, size_t before = std::string::npos) {
  const std::string head = "UICTRL: image id " + std::to_string(id) + " ";
  const size_t at = log.rfind(head, before);
  if (at == std::string::npos) return false;
  const size_t rect = log.find(" rect ", at);
  if (rect == std::string::npos || rect > log.find('\n', at)) return false;
  return std::sscanf(log.c_str() + rect, " rect %d %d %d %d", &out->x, &out->y, &out->w, &out->h) == 4;
}

// Tap at a point, or in the middle of a control's rectangle.
std::string TapAt(int x, int y, int after = 4) {
  const std::string xy = std::to_string(x) + " " + std::to_string(y);
  return "+" + std::to_string(after) + " down " + xy + "\n+2 up " + xy + "\n";
}
std::string Tap(const Rect& r, int after = 4) { return TapAt(r.x + r.w / 2, r.y + r.h / 2, after); }

const char* const kToTown = kTitleToTown;
constexpr int kDataGold = 4, kDataBrass = 5, kDataHonour = 6, kDataWine = 329;
// The default clock, 2026-01-05 10:00:00, as the jail's save time counts (seconds in the year's
// 30-day months).
constexpr long long kNowSaveTime = 5LL * 86400 + 10 * 3600;

// A returning player's files after the town's first entry for every test, on one account server.
class RecruitScenario : public ReturningPlayerScenario {
 protected:
  RecruitScenario() { startInTown = true; }
  void SetUp() override {
    ReturningPlayerScenario::SetUp();
    if (HasFatalFailure()) return;
    for (int id : {105, 107, 109}) ASSERT_TRUE(LoggedRect(TownLog(), id, &buildings[(id - 105) / 2])) << id;
  }
  // A wait that never matches ends the run within a minute of frames instead of ten.
  ProgramResult Play(std::vector<std::string> args) const {
    args.insert(args.begin(), {"--frames", "4000"});
    return Run(args);
  }
  // Sets protected numbers of "data".
  void SetData(std::initializer_list<std::pair<int, int>> values) {
    std::vector<std::string> f = Fields(File("data"));
    for (const auto& [field, v] : values) f.at(field) = Protected(v);
    Write("data", Join(f));
  }
  int DataValue(int field) { return Plain(Fields(File("data")).at(field)); }

  // The town, then a building's screen.
  std::string Open(int building, int mode) const {
    return std::string(kToTown) + Wait("LOBBY: mode 0 (town)") + Tap(buildings[building]) +
           Wait("LOBBY: mode " + std::to_string(mode) + " (");
  }

  Rect buildings[3];  // hotel, shop, jail
};

constexpr int kHotelB = 0, kShopB = 1, kJailB = 2;

// Prisoner fields: unit, chance, grade, class, level, attempts, time left (ms).
std::string JailFile(std::initializer_list<std::vector<long long>> prisoners, long long saveTime) {
  std::string out = std::to_string(prisoners.size()) + ";";
  for (const auto& p : prisoners)
    for (long long v : p) out += std::to_string(v) + ";";
  return out + std::to_string(saveTime) + ";";
}

TEST_F(RecruitScenario, JailRecruitFavourAndExile) {
  // Sorted by the time left: row 0 unit 200 (grade 0, 70 %), row 1 unit 13 (grade 2), row 2 unit 2
  // (grade 3, no chance at all).
  Write("jailinfo", JailFile({{200, 70, 0, 1, 2, 0, 10800000}, {2, 0, 3, 1, 4, 0, 19800000}, {13, 20, 2, 1, 3, 0, 14400000}},
                             kNowSaveTime));
  SetData({{kDataGold, 100}, {kDataBrass, 1500}, {kDataWine, 1}});
  // The buttons and the question's confirm button, from a first look.
  ProgramResult look = Play({"--input", Script("look.txt", Open(kJailB, 109) + "+10 quit\n")});
  ASSERT_EQ(look.exitCode, 0) << look.output;
  Rect recruit, favour, exile;
  ASSERT_TRUE(LoggedRect(look.output, 330, &recruit) && LoggedRect(look.output, 331, &favour) &&
              LoggedRect(look.output, 332, &exile))
      << look.output;
  // Rows are 68 pixels from y 161; the confirm of a question and the OK of a notice.
  auto row = [](int r) { return TapAt(550, 161 + 68 * r + 34); };
  // The popups' buttons: a question's confirm left of (400, 300), a notice's OK about it.
  const std::string yes = TapAt(330, 300), ok = TapAt(410, 300);
  std::string in = Open(kJailB, 109);
  // Two failed tries on unit 2: the first free, the second 20 gold coins.
  in += row(2) + Tap(recruit) + Wait("POPUP: open code 46") + yes + Wait("장수 등용에 실패하셨습니다") + ok;
  in += Wait("POPUP: close code -1") + Tap(recruit) + Wait("등용금액:금화20") + yes + Wait("장수 등용에 실패하셨습니다") + ok;
  // Unit 200 to 100 % with one fine wine, then recruited; the touch after the effect tells.
  in += Wait("POPUP: close code -1") + row(0) + Tap(favour) + Wait("POPUP: open code 45") + yes;
  in += Wait("JAIL: effect over") + Tap(recruit) + Wait("등용확률:100%") + yes + Wait("JAIL: recruited: waiting");
  // The touch acts on the finger's down, in the frame the wait would start watching: a fixed pause.
  in += TapAt(200, 250) + "+10 move 200 250\n" + ok;
  // Unit 13 (row 1 now) exiled for 1,400 brass.
  in += Wait("POPUP: close code -1") + row(1) + Tap(exile) + Wait("POPUP: open code 44") + yes + Wait("JAIL: effect over");
  in += "+3 quit\n";
  ProgramResult r = Play({"--input", Script("jail.txt", in), "--screenshot", "160:" + dir + "/jail.png"});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("등용금액:무료"), std::string::npos);
  EXPECT_NE(r.output.find("미주 1를 사용하여 호감도를 올리겠습니까?"), std::string::npos);
  EXPECT_NE(r.output.find("를 추방하여 엽전1400를 보상받으시겠습니까?"), std::string::npos);
  // The back button stays off while an effect plays.
  EXPECT_NE(r.output.find("disable id 118"), std::string::npos);

  // Left in the jail: unit 2 with four attempts and two hours off its 5.5 (less the minutes played).
  const std::vector<std::string> jail = Fields(File("jailinfo"));
  ASSERT_GE(jail.size(), 9u) << File("jailinfo");
  EXPECT_EQ(jail[0], "1");
  EXPECT_EQ(jail[1], "2");
  EXPECT_EQ(jail[2], "0");
  EXPECT_EQ(jail[6], "4");
  const long long left = std::stoll(jail[7]);
  EXPECT_LE(left, 19800000 - 2 * 3600000);
  EXPECT_GT(left, 19800000 - 2 * 3600000 - 120000);
  // Unit 200 joined at its default grade 0.
  const std::vector<std::string> party = Fields(File("party"));
  ASSERT_EQ(party.at(133), "4");
  EXPECT_EQ(party.at(134 + 13 * 3), "200");
  EXPECT_EQ(party.at(134 + 13 * 3 + 1), "0");
  EXPECT_EQ(DataValue(kDataGold), 80);
  EXPECT_EQ(DataValue(kDataWine), 0);
  EXPECT_EQ(DataValue(kDataBrass), 2900);
}

TEST_F(RecruitScenario, APrisonerWhoseTimeRanOutWhileTheGameWasClosedHasEscaped) {
  // Saved at 10:00 with ten minutes left; the game starts again at 10:12.
  Write("jailinfo", JailFile({{13, 20, 2, 1, 3, 2, 600000}}, kNowSaveTime));
  const std::string in = Open(kJailB, 109) + Wait("장수가 탈옥하였습니다!") + "+5 quit\n";
  ProgramResult r = Play({"--clock", "2026-01-05T10:12:00", "--input", Script("escape.txt", in)});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(Fields(File("jailinfo")).at(0), "0");
  // The empty jail offers no action.
  const size_t escaped = r.output.find("장수가 탈옥하였습니다!");
  for (const char* line : {"disable id 330", "disable id 331", "disable id 332"})
    EXPECT_NE(r.output.find(line, escaped), std::string::npos) << line;
}
}  // namespace

namespace {
// Shop offers of the current period: slot 0 the first item of the table for 120 gold coins with
// critical +8 %, the rest brass offers.
std::string ShopFile(int day, int hour, int firstSold) {
  std::string out = std::to_string(day) + ";" + std::to_string(hour) + ";0;" + std::to_string(firstSold) + ";120;0;3;8;";
  for (int i = 1; i < 12; ++i) out += "1;0;5000;1;4;2;";
  return out;
}

TEST_F(RecruitScenario, ShopBuysOnceAndRefreshesForTenGoldCoins) {
  Write("shopinfo", ShopFile(5, 6, 0));
  SetData({{kDataGold, 139}});
  // The buy and refresh buttons stand where the shop's sheet puts them.
  const std::string buy = TapAt(705, 428), refresh = TapAt(385, 146);
  const std::string yes = TapAt(330, 300), ok = TapAt(410, 300);
  std::string in = Open(kShopB, 107) + buy + Wait("이 아이템을 금화[120]로 구매 하시겠습니까?") + yes;
  in += Wait("SHOP: bought slot 0") + buy + Wait("이미 구매하셨습니다!") + ok + Wait("POPUP: close code -1");
  // 19 coins: the refresh takes 10; with the 9 left it is refused.
  in += refresh + Wait("POPUP: open code 5") + yes + Wait("SHOP: new list");
  in += refresh + Wait("POPUP: open code 5") + yes + Wait("POPUP: open code 1") + "+3 quit\n";
  ProgramResult r = Play({"--input", Script("shop.txt", in), "--screenshot", "160:" + dir + "/shop.png"});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(DataValue(kDataGold), 9);
  const std::vector<std::string> inventory = Fields(File("inventory"));
  EXPECT_EQ(inventory.at(0), "0");  // the bought item, with its option
  EXPECT_EQ(inventory.at(5), "3");
  EXPECT_EQ(inventory.at(6), "8");
  // The new list: twelve unsold offers of this period.
  const std::vector<std::string> shop = Fields(File("shopinfo"));
  ASSERT_EQ(shop.size(), 74u);
  EXPECT_EQ(shop[0], "5");
  EXPECT_EQ(shop[1], "6");
  for (int e = 0; e < 12; ++e) EXPECT_EQ(shop[2 + 6 * e + 1], "0") << e;
}

TEST_F(RecruitScenario, TheShopListIsRebuiltAtSix) {
  // The list of 12:00 with its first offer sold, open at 17:59:50; the clock then passes 18:00.
  Write("shopinfo", ShopFile(5, 12, 1));
  const std::string in = Open(kShopB, 107) + "+10 clock +15\n" + Wait("SHOP: new list") + "+3 quit\n";
  ProgramResult r = Play({"--clock", "2026-01-05T17:59:50", "--input", Script("rebuild.txt", in)});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const std::vector<std::string> shop = Fields(File("shopinfo"));
  ASSERT_EQ(shop.size(), 74u);
  EXPECT_EQ(shop[1], "18");
  for (int e = 0; e < 12; ++e) EXPECT_EQ(shop[2 + 6 * e + 1], "0") << e;
}

// The party section with its third general copied until the roster holds `count`.
std::string PartyOf(const std::string& party, int count) {
  std::vector<std::string> f = Fields(party);
  const int held = std::stoi(f.at(133));
  const std::vector<std::string> record(f.begin() + 134 + 13 * (held - 1), f.begin() + 134 + 13 * held);
  f.resize(134 + 13 * held);
  for (int g = held; g < count; ++g) {
    std::vector<std::string> copy = record;
    copy[10] = std::to_string(1000 + g);  // its own serial
    f.insert(f.end(), copy.begin(), copy.end());
  }
  f[133] = std::to_string(count);
  return Join(f);
}

TEST_F(RecruitScenario, HotelDrawsFreeThenPaidThenTenPastTheCapacityAndSellsWine) {
  Write("party", PartyOf(File("party"), 22));
  SetData({{kDataGold, 438}, {kDataWine, 0}});
  const std::string yes = TapAt(330, 300), ok = TapAt(410, 300);
  // A result takes a touch after its 45th frame; the touch brings the next one or closes it.
  // It acts on the finger's down, so the script pauses instead of waiting for its line.
  const std::string next = "+50 down 400 240\n+2 up 400 240\n+8 move 400 240\n";
  std::string in = Open(kHotelB, 105);
  in += TapAt(395, 146) + Wait("HOTEL: result") + next;          // free
  in += TapAt(395, 146) + Wait("HOTEL: result") + next;          // 30 coins
  in += TapAt(395, 258) + Wait("HOTEL: result");                                         // 270 coins
  for (int i = 0; i < 10; ++i) in += next;
  // Scrolled to the end (dragged by the list's margin: a row takes the finger as its button):
  // one fine wine for 10 coins, eleven for 99.
  in += "+4 down 30 440\n+1 move 30 300\n+1 move 30 110\n+30 up 30 110\n+40 move 30 110\n";
  in += TapAt(395, 270) + Wait("POPUP: open code 47") + yes + Wait("미주 1개를 구입하였습니다!") + ok;
  in += Wait("POPUP: close code 30") + TapAt(395, 382) + Wait("POPUP: open code 59") + yes;
  in += Wait("미주 11개를 구입하였습니다!") + ok + Wait("POPUP: close code 30");
  // Back at the top, 29 coins do not pay a single draw.
  in += "+4 down 30 110\n+1 move 30 300\n+1 move 30 440\n+30 up 30 440\n+40 move 30 440\n";
  in += TapAt(395, 146) + Wait("POPUP: open code 1") + "+3 quit\n";
  ProgramResult r = Play({"--input", Script("hotel.txt", in), "--screenshot", "200:" + dir + "/reveal.png"});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(DataValue(kDataGold), 29);
  EXPECT_EQ(DataValue(kDataWine), 12);
  // Twelve generals joined: 34 owned, over the capacity of 30.
  EXPECT_EQ(Fields(File("party")).at(133), "34");
  EXPECT_EQ(Fields(File("inventory")).at(1600), "30");
  EXPECT_NE(r.output.find("34 generals owned"), std::string::npos);
  // The free draw restarted its 48 hours; the ten-draw counted its achievement.
  const long long timer = std::stoll(Fields(File("timeinfo")).at(61));
  EXPECT_LE(timer, 172800000);
  EXPECT_GT(timer, 172800000 - 120000);
  EXPECT_EQ(Fields(File("mission")).at(20), "1");
}
}  // namespace
