// A coarse damage race for the first stages: each country's three starting generals at level 1 and
// their starting grade against the enemies of world 1 easy stages 1 to 3 as the game loads them.
// Normal attacks only (about 1.2 x attack - 0.25 x defence per hit, as often as the turn speed
// allows, the enemy's hits on the party lowered to 3/5 in these stages); skills, crits and misses are
// left out. The party must clear every wave long before it could fall.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "battle/BattleCtrl.h"
#include "battle/BattleInfo.h"
#include "battle/UnitAbility.h"
#include "data/UnitRecordFile.h"
#include "platform/Files.h"

namespace {

struct Fighter {
  float atk, def, life, speed;
};

Fighter Scaled(int id, int grade, int level) {
  _UNITINFO u;
  EXPECT_EQ(LoadUnitRecordFile(id, &u), 1) << id;
  return {static_cast<float>(GradeLevelScale(u.atk, LV_ATK, grade, level)),
          static_cast<float>(GradeLevelScale(u.def, LV_DEF, grade, level)),
          static_cast<float>(GradeLevelScale(u.hp, LV_HP, grade, level)), u.tp * LV_TP[ClampGrade(grade)]};
}

float Hit(const Fighter& by, const Fighter& on) { return std::max(1.2f * by.atk - 0.25f * on.def, 0.1f * by.atk); }

TEST(Balance, EachCountrysStartersClearTheFirstStagesWithLifeToSpare) {
  const std::string oldRoot = FilesAssetRoot();
  FilesSetAssetRoot(STONEHARBORS_ASSETS);
  const int starters[3][3] = {{100, 202, 204}, {113, 211, 212}, {114, 216, 221}};
  for (const auto& country : starters) {
    std::vector<Fighter> party;
    float partyLife = 0;
    for (int id : country) {
      _UNITINFO u;
      ASSERT_EQ(LoadUnitRecordFile(id, &u), 1);
      party.push_back(Scaled(id, u.baseGrade, 1));
      partyLife += party.back().life;
    }
    for (int stage = 1; stage <= 3; ++stage) {
      SCOPED_TRACE("country leader " + std::to_string(country[0]) + ", stage " + std::to_string(stage));
      BATTLEINFO b;
      const std::string path = "battledata/world1/easy/" + std::to_string(stage) + ".btl";
      CBattleCtrl::Load(&b, path.c_str());
      float taken = 0;
      for (int w = 0; w < kWaveCount; ++w) {
        std::vector<Fighter> enemies;
        float enemyLife = 0;
        for (int p = 0; p < kWaveSize; ++p) {
          if (b.unitId[w][p] == 0) continue;
          enemies.push_back(Scaled(b.unitId[w][p], b.grade[w], b.unitLv[w][p]));
          enemyLife += enemies.back().life;
        }
        if (enemies.empty()) continue;
        float partyRate = 0, enemyRate = 0;
        for (const Fighter& f : party)
          for (const Fighter& e : enemies) partyRate += Hit(f, e) * f.speed / static_cast<float>(enemies.size());
        for (const Fighter& e : enemies)
          for (const Fighter& f : party) enemyRate += Hit(e, f) * 0.6f * e.speed / static_cast<float>(party.size());
        const float clearTime = enemyLife / partyRate;
        taken += enemyRate * clearTime;
        EXPECT_LT(clearTime * 3.0f, partyLife / enemyRate) << "wave " << w + 1;
      }
      EXPECT_LT(taken, partyLife / 2.0f);
    }
  }
  FilesSetAssetRoot(oldRoot);
}

}  // namespace
