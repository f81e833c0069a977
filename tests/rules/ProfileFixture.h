#pragma once
// A player's profile on the built game data, without a screen, for the tests of the town's rules:
// the asset folder, a virtual clock, the profile's start values, the unit list, the unit control
// and the item table, the generator at a fixed state and no save marks. All is put back after.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/RulesReset.h"
#include "battle/UnitCtrl.h"
#include "data/UnitList.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "save/Inventory.h"
#include "save/Profile.h"
#include "save/RandTable.h"
#include "save/SaveCalls.h"
#include "save/Util.h"

class ProfileFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    oldRoot_ = FilesAssetRoot();
    FilesSetAssetRoot(STONEHARBORS_ASSETS);
    SetClock(&clock_);
    ResetRulesState();
    InitProfile();
    util_ = std::make_unique<CUtil>();
    g_Util = util_.get();
    ASSERT_GT(LoadUnitList("unit/unit.inf"), 0);
    units_ = std::make_unique<CUnitCtrl>();
    inv_ = std::make_unique<CInventory>();
    inv_->Init();
    inv_->Load("item/item.itm");
    g_Inventory = inv_.get();
    g_Rand48.SetState(0x5EED);
    g_SaveCalls->ClearMarks();
  }
  void TearDown() override {
    g_Inventory = nullptr;
    g_Util = nullptr;
    units_.reset();
    SetClock(nullptr);
    FilesSetAssetRoot(oldRoot_);
    ResetRulesState();
  }

  VirtualClock clock_;
  std::string oldRoot_;
  std::unique_ptr<CUtil> util_;
  std::unique_ptr<CUnitCtrl> units_;
  std::unique_ptr<CInventory> inv_;
};
