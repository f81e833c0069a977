#pragma once
// A small world for the unit tests: a unit table of three generals, an item table of equipment and
// jewels, an inventory, and a temporary asset folder for battle files.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>
#include <memory>
#include <string>

#include "battle/BattleCtrl.h"
#include "battle/UnitCtrl.h"
#include "data/DataFileWriter.h"
#include "save/Inventory.h"
#include "save/Util.h"

class BattleWorld : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Unit 10: attack 100, defence 80, life 500, turn speed 50, critical 10, both passives filled.
  // Unit 20: attack 60, defence 40, life 300, turn speed 70, critical 5. Unit 100: the stand-in.
  void AddUnit(int idx, int16_t id, int16_t atk, int16_t def, int16_t hp, int16_t tp, int16_t cri);
  // An owned general of unit `unitNum`; returns its general index.
  int Own(int unitNum, int grade, int level, int enhance);
  // An owned item equipped by `general` (the item's own place); returns its item slot.
  int Equip(int general, int itemNum, int level, int optKind, int optValue, std::vector<int> jewels);
  // Writes a battle file under the test's asset folder.
  void SaveBattle(const BATTLEINFO& info, const std::string& path);

  std::unique_ptr<CUnitCtrl> units;
  std::unique_ptr<CInventory> inv;
  std::unique_ptr<CUtil> util;
  std::string oldRoot;
  std::filesystem::path dir;
};
