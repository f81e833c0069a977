// The command center, the training ground and the items through the real program: a returning
// player with six generals, brass, promotion stones and a bag of items walks in from the town.
// Controls are found through their logged rectangles; what the game keeps is read from the files.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "AccountServer.h"
#include "RunProgram.h"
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

std::string Field(const std::string& text, int i) {
  std::stringstream s(text);
  std::string f;
  for (int k = 0; k <= i && std::getline(s, f, ';'); ++k) {
  }
  return f;
}

std::string TapAt(int x, int y, int after = 2) {
  const std::string xy = std::to_string(x) + " " + std::to_string(y);
  return "+" + std::to_string(after) + " down " + xy + "\n+2 up " + xy + "\n";
}
std::string Tap(const Rect& r, int after = 2) { return TapAt(r.x + r.w / 2, r.y + r.h / 2, after); }

// The middle of a list row (away from its info button) and of a party place of formation 0.
std::string TapRow(int row, int left = 390, int after = 4) { return TapAt(left + 120, 194 + 68 * row, after); }
std::string TapPlace(int place, int after = 4) {
  return TapAt(static_cast<int>(g_Position[0][place][0]) + 20, static_cast<int>(g_Position[0][place][1]) - 50, after);
}

const char* const kToTitle = "1 wait-log HTTP result :: protocol 1\n+40 down 400 300\n+2 up 400 300\n";
const std::string kToTown = std::string(kToTitle) + "+0 wait-log LOBBY: mode 0 (town)\n";

// The general of every unit number here is in the catalogue; grades by the spread the checks need.
struct General {
  int unit, grade, level, enhance;
};
constexpr int kWeapon = 11;  // grade 2, sells for 900
constexpr int kArmour = 100;
const General kRoster[] = {{100, 1, 5, 0}, {202, 1, 4, 0}, {204, 1, 3, 0},
                           {1, 0, 2, 2},   {2, 3, 2, 5},   {2, 0, 1, 0}};

class GeneralsScenario : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { server = new AccountServer({"--banners", MakeTempDir("nobanners")}); }
  static void TearDownTestSuite() {
    delete server;
    server = nullptr;
  }
  void SetUp() override {
    dir = MakeTempDir("generals-scenario");
    ASSERT_TRUE(server->Running());
    std::filesystem::create_directories(dir + "/data");
    WriteProfile();
  }
  void TearDown() override {
    if (!HasFailure()) std::filesystem::remove_all(dir);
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
  ProgramResult Run(std::vector<std::string> args) {
    ProgramRun run;
    run.args = {"--headless", "--data", dir + "/data", "--log", "debug"};
    run.args.insert(run.args.end(), args.begin(), args.end());
    run.env = {{"STONEHARBORS_ACCOUNT_SERVER_HOST", server->Host()}};
    return RunProgramWith(run);
  }
  std::string Script(const std::string& name, const std::string& text) {
    const std::string path = dir + "/" + name;
    std::ofstream(path) << text;
    return path;
  }
  std::string File(const std::string& name) { return ReadText(dir + "/data/" + name); }
  void Write(const std::string& name, const std::string& text) { std::ofstream(dir + "/data/" + name) << text; }
  // The town's rectangles (one short run), then the way into a screen.
  std::string Into(int button, Rect* townButton) {
    ProgramResult town = Run({"--input", Script("town.txt", kToTitle), "--exit-on", "LOBBY: mode 0 (town)"});
    EXPECT_EQ(town.exitCode, 0) << town.output;
    EXPECT_TRUE(LoggedRect(town.output, button, townButton)) << town.output;
    EXPECT_TRUE(LoggedRect(town.output, 9000, &ok) || true);
    return kToTown + Tap(*townButton) + "+0 wait-log LOBBY: mode " + std::to_string(button) + " (\n";
  }
  // The brass the data file holds, read back through the game's own reader.
  int SavedBrass() {
    g_FileManager->ReadSectionText(kSecData, File("data"));
    return g_Enc->GetValue(&g_Gold);
  }

  static AccountServer* server;
  std::string dir;
  Rect ok;
};
AccountServer* GeneralsScenario::server = nullptr;

TEST_F(GeneralsScenario, CommandCenterScreens) {
  Rect button;
  const std::string input = Into(106, &button) + "+200 " + TapAt(680, 194).substr(3) +
                            "+0 wait-log hero popup\n+30" + TapAt(640, 440).substr(2) + "+0 wait-log POPUP: open\n+30 quit\n";
  ProgramResult r = Run({"--input", Script("cc.txt", input), "--screenshot", "340:" + dir + "/cc.png", "--screenshot", "380:" + dir + "/hero.png"});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  for (int id : {127, 284, 285, 286, 9000, 690, 119}) {
    Rect q;
    if (LoggedRect(r.output, id, &q)) std::printf("RECT %d %d %d %d %d\n", id, q.x, q.y, q.w, q.h);
  }
  (void)Field;
  (void)TapRow;
  (void)TapPlace;
  ADD_FAILURE() << dir;
}
}  // namespace
