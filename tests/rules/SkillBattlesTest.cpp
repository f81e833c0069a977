// Whole battles with skills from the built game data: a party whose generals carry buffs, guards,
// shields, heals, damage over time and a group skill, fought automatically against a stage whose
// enemies use their own skills.
#include <gtest/gtest.h>

#include "SameBattle.h"
#include "SimWorld.h"
#include "battle/BattleEngine.h"
#include "battle/BattleGlobals.h"
#include "battle/RulesReset.h"
#include "battle/UnitCtrl.h"
#include "data/EffectStore.h"
#include "platform/Files.h"

namespace {
class SkillBattles : public ::testing::Test {
 protected:
  void SetUp() override {
    oldRoot_ = FilesAssetRoot();
    ASSERT_TRUE(world_.Open(STONEHARBORS_ASSETS));
    // 허저 and 전위 (guards, and the group skill 호위무사), 손권 (shield), 주유 (fire), 노숙 (heal),
    // all at grade 5 so both passives are open.
    ASSERT_TRUE(world_.SetParty({{102, 5, 30}, {103, 5, 30}, {114, 5, 30}, {7, 5, 30}, {117, 5, 30}}, 0));
    world_.LoadBattle(BATTLE_STAGE, "battledata/world3/normal/10.btl", 1, 2, 10);
  }
  void TearDown() override {
    FilesSetAssetRoot(oldRoot_);
    ResetRulesState();
  }
  SimWorld world_;
  std::string oldRoot_;
};

TEST_F(SkillBattles, TheSameCursorGivesTheSameBattleAtEitherSpeed) {
  ExpectTheSameBattleAtEitherSpeed(world_, {0, 3, 512, 998});
}

TEST_F(SkillBattles, EffectsAreReadOnceForEveryBattle) {
  world_.Run(0);
  const int reads = g_SkillEffects.FileReads();
  EXPECT_GT(reads, 0);
  EXPECT_GT(g_SkillEffects.FrameCount(15), 0) << "the shield's effect is in the store";
  for (int cursor = 1; cursor < 20; ++cursor) world_.Run(cursor);
  EXPECT_EQ(g_SkillEffects.FileReads(), reads);
}
}  // namespace
