// The command center, the training ground and the items through the real program: a returning
// player with six generals, brass, promotion stones and a bag of items walks in from the town.
// Controls are found through their logged rectangles; what the game keeps is read from the files.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "PlayerScenario.h"
#include "SaveFields.h"
#include "battle/BattleGlobals.h"
#include "battle/Formation.h"
#include "platform/Files.h"
#include "save/Encryption.h"
#include "save/FileManager.h"
#include "save/Inventory.h"
#include "save/Profile.h"
#include "save/RosterRules.h"
#include "save/SaveCalls.h"

namespace {
struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
};

bool LoggedRect(const std::string& log, int id, Rect* out) {
  const std::string head = "UICTRL: image id " + std::to_string(id) + " ";
  const size_t at = log.rfind(head);
  if (at == std::string::npos) return false;
  const size_t rect = log.find(" rect ", at);
  if (rect == std::string::npos || rect > log.find('\n', at)) return false;
  return std::sscanf(log.c_str() + rect, " rect %d %d %d %d", &out->x, &out->y, &out->w, &out->h) == 4;
}

std::string TapAt(int x, int y, int after = 2) {
  const std::string xy = std::to_string(x) + " " + std::to_string(y);
  return "+" + std::to_string(after) + " down " + xy + "\n+2 up " + xy + "\n";
}
std::string Tap(const Rect& r, int after = 2) { return TapAt(r.x + r.w / 2, r.y + r.h / 2, after); }

// The middle of a party place of formation 0.
std::string TapPlace(int place, int after = 4) {
  return TapAt(static_cast<int>(g_Position[0][place][0]) + 20, static_cast<int>(g_Position[0][place][1]) - 50, after);
}

const char* const kToTitle = kTitleToTown;
const std::string kToTown = std::string(kToTitle) + "+0 wait-log LOBBY: mode 0 (town)\n";

// The general of every unit number here is in the catalogue; grades by the spread the checks need.
struct General {
  int unit, grade, level, enhance;
};
constexpr int kWeapon = 11;  // grade 2, sells for 900
constexpr int kArmour = 100;
const General kRoster[] = {{100, 1, 5, 0}, {202, 1, 4, 0}, {204, 1, 3, 0},
                           {1, 0, 2, 2},   {2, 3, 2, 5},   {2, 0, 1, 0}};

class GeneralsScenario : public PlayerScenario {
 protected:
  void SetUp() override {
    PlayerScenario::SetUp();
    if (HasFatalFailure()) return;
    WriteProfile();
  }
  // The saves of a player past the tutorial, written by the game's own section writers.
  void WriteProfile() {
    FilesSetAssetRoot(STONEHARBORS_ASSETS);
    ResetSaveState();
    if (!g_Inventory) g_Inventory = new CInventory();
    g_Inventory->Load("item/item.itm");
    g_Inventory->Init();
    InitProfile();
    CInventory& inv = *g_Inventory;
    for (const General& g : kRoster) {
      _GETUNIT& u = inv.m_GetUnit[inv.m_GetUnitCnt];
      u = _GETUNIT{};
      for (auto& e : u.equip) e = -1;
      u.unitNum = static_cast<int16_t>(g.unit);
      u.grade = static_cast<int16_t>(g.grade);
      u.level = static_cast<int16_t>(g.level);
      u.enhance = static_cast<int16_t>(g.enhance);
      u.maxLevel = 30;
      u.serial = 1000 + inv.m_GetUnitCnt;
      ++inv.m_GetUnitCnt;
    }
    for (int p = 0; p < 3; ++p) inv.m_Party[p] = p;
    // A weapon, an armour and four level-2 defence jewels.
    for (int item : {kWeapon, kArmour, 507, 507, 507, 507}) inv.InsertItem(item, 1, -1, 0);
    g_Enc->SetValue(&g_Gold, 100000);
    g_Enc->SetValue(&g_Jewel, 50);
    g_Enc->SetValue(&g_UpStone, 0);
    for (int s : {kSecParty, kSecInventory, kSecData}) Write(SectionFileName(s), g_FileManager->SectionText(s));
    Write("version", "0;");
    Write("gameswitch", "0;0;0;0;0;0;0;0;0;0;");
    Write("tuto", "0;");
    g_SaveCalls->ClearMarks();
  }
  static std::string SectionFileName(int s) {
    switch (s) {
      case kSecParty: return "party";
      case kSecInventory: return "inventory";
      default: return "data";
    }
  }
  // The town's rectangles (one short run), then the way into a screen.
  std::string Into(int button, Rect* townButton) {
    ProgramResult town = Run({"--input", Script("town.txt", kToTitle), "--exit-on", "LOBBY: mode 0 (town)"});
    EXPECT_EQ(town.exitCode, 0) << town.output;
    EXPECT_TRUE(LoggedRect(town.output, button, townButton)) << town.output;
    EXPECT_TRUE(LoggedRect(town.output, 118, &back)) << town.output;
    return kToTown + Tap(*townButton) + "+0 wait-log LOBBY: mode " + std::to_string(button) + " (\n";
  }
  // The brass the data file holds, read back through the game's own reader.
  int SavedBrass() {
    g_FileManager->ReadSectionText(kSecData, File("data"));
    return g_Enc->GetValue(&g_Gold);
  }

  Rect back;  // the back button of every screen over the town
};

// The list's row of a general, as the program sorts it (acquisition order, party first).
int RowOf(int general) {
  int order[kGetUnitMax];
  const int n = SortRoster(kSortAll, 1, order, kGetUnitMax);
  for (int r = 0; r < n; ++r)
    if (order[r] == general) return r;
  return -1;
}
const std::string kConfirm = TapAt(320, 300, 6);  // a question's yes
const std::string kOk = TapAt(410, 300, 6);       // a notice's OK

size_t Count(const std::string& log, const std::string& what) {
  size_t n = 0;
  for (size_t at = log.find(what); at != std::string::npos; at = log.find(what, at + 1)) ++n;
  return n;
}

TEST_F(GeneralsScenario, PartyPlacesSwapsAndSalesAreKeptAndADragSelectsNothing) {
  Rect button;
  CInventory& inv = *g_Inventory;
  std::string input = Into(106, &button);
  // Drags of 10 and of 100 pixels only scroll; the list then stands 100 pixels down.
  constexpr int kScroll = -100;
  input += "+10 down 500 330\n+1 move 500 335\n+1 move 500 340\n+1 up 500 340\n+4 down 500 420\n";
  for (int i = 1; i <= 10; ++i) input += "+1 move 500 " + std::to_string(420 - 10 * i) + "\n";
  input += "+20 up 500 320\n";
  auto rowY = [](int row) { return 194 + 68 * row + kScroll; };
  auto visible = [&](int general) { return rowY(RowOf(general)) >= 182 && rowY(RowOf(general)) <= 438; };
  // General 5 into place 3 (the 4th), then place 3 and a party member: the two places exchange.
  ASSERT_TRUE(visible(5));
  input += TapAt(510, rowY(RowOf(5)), 10) + TapPlace(3);
  PlaceInParty(inv.m_Party, 3, 5);
  int mate = -1;
  for (int g = 0; g < 3 && mate < 0; ++g)
    if (visible(g)) mate = g;
  ASSERT_GE(mate, 0);
  input += TapPlace(3) + TapAt(510, rowY(RowOf(mate)));
  PlaceInParty(inv.m_Party, 3, mate);
  const int placeOfMate = 3, placeOf5 = mate;
  // A party member cannot be sold; general 4 (grade 3) sells for 5000 brass.
  int member = -1;
  for (int g : {0, 1, 2, 5})
    if (member < 0 && visible(g)) member = g;
  ASSERT_GE(member, 0);
  ASSERT_TRUE(visible(4));
  input += TapAt(680, rowY(RowOf(member))) + Wait("hero popup of general " + std::to_string(member)) +
           TapAt(640, 440, 6) + Wait("판매할수 없습니다") + kOk + Tap(back, 6) + TapAt(680, rowY(RowOf(4)), 10) +
           Wait("hero popup of general 4") + TapAt(640, 440, 6) + Wait("POPUP: open code 53") + kConfirm +
           Wait("sold for") + "+3 quit\n";
  const int brass = SavedBrass();
  ProgramResult r = Run({"--input", Script("party.txt", input), "--screenshot", "240:" + dir + "/party.png"});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // The drags selected nothing: one selection before the first placement.
  const size_t placed = r.output.find("[INFO] COMMAND: party place 3");
  ASSERT_NE(placed, std::string::npos) << r.output;
  EXPECT_EQ(Count(r.output.substr(0, placed), "[DEBUG] COMMAND: row "), 1u) << r.output;
  EXPECT_NE(r.output.find("COMMAND: party place 3: general 5"), std::string::npos);
  EXPECT_NE(r.output.find("COMMAND: party place 3: general " + std::to_string(mate)), std::string::npos);
  EXPECT_NE(r.output.find("COMMAND: general 4 sold for 5000 brass"), std::string::npos);
  EXPECT_EQ(r.output.find("general " + std::to_string(member) + " sold"), std::string::npos);
  const std::string party = File("party");
  // General 5 moved down to index 4 when general 4 left.
  int expected[kPartySize] = {0, 1, 2, -1, -1};
  expected[placeOfMate] = mate;
  expected[placeOf5] = 4;
  for (int p = 0; p < kPartySize; ++p) EXPECT_EQ(Field(party, p), std::to_string(expected[p])) << p << ": " << party;
  EXPECT_EQ(Field(party, 133), "5");
  EXPECT_EQ(Field(party, 134 + 13 * 4), "2");  // the last general is the grade-0 unit 2
  EXPECT_EQ(SavedBrass(), brass + 5000);
  EXPECT_NE(r.output.find("SAVE: written inventory"), std::string::npos);
}

TEST_F(GeneralsScenario, AnItemIsEnhancedGivenThreeJewelsEquippedAndSold) {
  Rect button;
  const int weapon = g_Inventory->FindItemInfo(kWeapon), armour = g_Inventory->FindItemInfo(kArmour);
  const int jewel = g_Inventory->FindItemInfo(507);
  std::string input = Into(106, &button);
  // The hero popup of the first row (general 2), its inventory, the weapon in the grid's first cell.
  input += TapAt(680, 194, 20) + Wait("hero popup of general 2") + TapAt(420, 440, 6) + Wait("inventory popup") +
           TapAt(459, 200, 6);
  // Enhanced at 100 %: the flash, then a touch.
  input += TapAt(265, 362, 6) + Wait("POPUP: open code 54") + kConfirm + Wait("slot 0 enhance succeeded") +
           TapAt(400, 240, 40);
  // Three defence jewels of level 3 fill the sockets; a fourth is refused.
  input += TapAt(459, 200, 6) + TapAt(355, 362, 6) + TapAt(353, 196, 8);
  for (int i = 0; i < 3; ++i)
    input += TapAt(400, 270, 6) + Wait("POPUP: open code 10") + kConfirm + Wait("jewel 507 set into slot 0");
  input += TapAt(400, 270, 6) + Wait("POPUP: open code 10") + kConfirm + Wait("보석슬롯이 꽉 찼습니다") + kOk;
  // The back button closes the jewels; the weapon is equipped, then sold from the hero's first icon.
  input += Tap(back, 6) + TapAt(445, 362, 6) + Wait("POPUP: open code 7") + kConfirm + Wait("equipped by general 2") +
           TapAt(110, 429, 6) + TapAt(535, 362, 6) + Wait("POPUP: open code 48") + kConfirm + Wait("sold for 900") +
           "+3 quit\n";
  const int brass = SavedBrass();
  ProgramResult r = Run({"--input", Script("items.txt", input)});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("<R>         성공 확률 : 100%    강화 비용 : 엽전 1300"), std::string::npos) << r.output;
  EXPECT_EQ(Count(r.output, "[INFO] ITEM: jewel 507 set into slot 0"), 3u);
  const std::string inventory = File("inventory");
  // The weapon and the three jewels are gone: the armour and the last jewel moved up.
  EXPECT_EQ(Field(inventory, 0), std::to_string(armour)) << inventory;
  EXPECT_EQ(Field(inventory, 8), std::to_string(jewel)) << inventory;
  EXPECT_EQ(Field(inventory, 16), "-1") << inventory;
  EXPECT_NE(weapon, armour);
  EXPECT_EQ(Field(File("party"), 134 + 13 * 2 + 6), "-1");  // the seller's weapon place is empty
  EXPECT_EQ(SavedBrass(), brass - 1300 + 900);
  const std::string mission = File("mission");
  EXPECT_EQ(Field(mission, 8), "1");     // the day's enhancements
  EXPECT_EQ(Field(mission, 28), "1");    // equipped items
  EXPECT_EQ(Field(mission, 30), "900");  // brass from item sales
}
}  // namespace
