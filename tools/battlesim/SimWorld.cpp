/*
 * Sets up battles on the game's own rules and globals and runs them without a screen. Open has to
 * come first, as it installs the clock, the unit list and the inventory that Prepare uses.
 * SetParty and a battle definition follow, and only store what they are given. Each Run then calls
 * Prepare, which rebuilds the profile and the globals from those stored values, and fights the
 * battle. Because the rules work on globals, one process should hold one world at a time.
 */
#include "SimWorld.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "battle/BattleCtrl.h"
#include "battle/BattleGlobals.h"
#include "battle/BattleInfo.h"
#include "battle/BattlePrepare.h"
#include "battle/Formation.h"
#include "battle/RulesReset.h"
#include "battle/UnitCtrl.h"
#include "data/UnitList.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "save/Inventory.h"
#include "save/Profile.h"
#include "save/RandTable.h"
#include "save/Util.h"

namespace {
// The generator state every run starts from: the one the program's start-up leaves at the headless
// clock's default start (the table filled, then the generator seeded from the clock's seconds), so
// a cursor gives the program's battle.
uint64_t RunGenerator() {
  Rand48 g;
  g.Seed(VirtualClock::kDefaultStart / 1000);
  return g.State();
}
}  // namespace

SimWorld::SimWorld() = default;

// The globals point into objects owned by the members, which are destroyed after this body, so
// they are cleared first.
SimWorld::~SimWorld() {
  g_Inventory = nullptr;
  g_UnitCtrl = nullptr;
  g_Util = nullptr;
  SetClock(nullptr);
}

bool SimWorld::Open(const std::string& assets) {
  FilesSetAssetRoot(assets);
  clock_ = std::make_unique<VirtualClock>();
  SetClock(clock_.get());
  ResetRulesState();
  InitFormationAttr();
  util_ = std::make_unique<CUtil>();
  g_Util = util_.get();
  if (LoadUnitList("unit/unit.inf") <= 0) {
    LOG_ERROR("SIM", "no unit list under %s", assets.c_str());
    return false;
  }
  units_ = std::make_unique<CUnitCtrl>();
  g_UnitCtrl = units_.get();
  inv_ = std::make_unique<CInventory>();
  inv_->Init();
  inv_->Load("item/item.itm");
  g_Inventory = inv_.get();
  return true;
}

bool SimWorld::SetParty(const std::vector<SimGeneral>& party, int formation) {
  party_ = party;
  formation_ = ClampFormation(formation);
  if (party_.empty() || party_.size() > 5) {
    LOG_ERROR("SIM", "a party has 1 to 5 generals");
    return false;
  }
  return true;
}

bool SimWorld::LoadBattle(int kind, const std::string& path, int difficulty, int page, int stage) {
  kind_ = kind;
  difficulty_ = difficulty;
  page_ = page;
  stage_ = stage;
  CBattleCtrl::Load(&info_, path.c_str());
  return true;
}

AutoBattleOutcome SimWorld::Run(int cursor) {
  Prepare(cursor);
  return RunAutoBattle();
}

void SimWorld::Prepare(int cursor) {
  // A scratch profile for every run: the same generals, the same generator, nothing carried over.
  InitProfile();
  ApplyGameTypeAtStart();  // the input style the program's start-up sets
  inv_->Init();
  for (size_t i = 0; i < party_.size(); ++i) {
    const int g = inv_->InsertGetUnit(party_[i].id, party_[i].grade);
    // A general that cannot be added leaves its place empty; the others keep their own places, as
    // i still counts it.
    if (g < 0) continue;
    _GETUNIT* u = inv_->GetUnit(g);
    u->level = static_cast<int16_t>(party_[i].level);
    u->enhance = static_cast<int16_t>(party_[i].enhance);
    inv_->SetParty(static_cast<int>(i), g);
    // Seize and 1 vs 1 battles take their own parties: the same generals.
    inv_->SetSeizeParty(static_cast<int>(i), g);
    if (i < 3) inv_->SetSelect3(static_cast<int>(i), g);
  }
  g_BattleType = kind_;
  SelectStage(difficulty_, page_, stage_);
  g_PositionType = formation_;
  // The run gets a copy, so whatever a battle changes in the global definition does not reach the
  // next run.
  g_BattleInfo = info_;
  // Generator and cursor are set after the profile is built, so random draws made while building
  // it cannot shift the battle.
  g_Rand48.SetState(RunGenerator());
  g_RandTable.SetCursor(cursor);
  if (beforeBattle) beforeBattle();
  int team[5];
  SetUpBattle(team);
}

bool ParseParty(const std::string& text, std::vector<SimGeneral>* out) {
  // "100:3:20" gives id 100, grade 3, level 20 and enhancement 0; missing fields keep the defaults
  // below. The list is cleared first, so after a false return it holds only the entries read
  // before the bad one.
  out->clear();
  std::stringstream list(text);
  std::string item;
  while (std::getline(list, item, ',')) {
    SimGeneral g;
    int fields[4] = {0, -1, 1, 0};
    int n = 0;
    std::stringstream parts(item);
    std::string part;
    while (std::getline(parts, part, ':')) {
      if (n >= 4 || part.empty()) return false;
      char* end = nullptr;
      const long v = std::strtol(part.c_str(), &end, 10);
      if (*end != '\0' || v < -1 || v > 9999) return false;
      fields[n++] = static_cast<int>(v);
    }
    // An empty entry, as in "100,,202", has no fields and fails the whole text.
    if (n == 0 || fields[0] <= 0) return false;
    g.id = fields[0];
    // Numbers outside a field's range fall back to its default instead of failing: level 120
    // becomes 1 and grade 7 becomes -1.
    g.grade = fields[1] < -1 || fields[1] > 5 ? -1 : fields[1];
    g.level = fields[2] < 1 || fields[2] > 99 ? 1 : fields[2];
    g.enhance = fields[3] < 0 || fields[3] > 10 ? 0 : fields[3];
    out->push_back(g);
  }
  return !out->empty();
}
