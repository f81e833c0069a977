// The shipped content pack, read through the game's own readers: every file each mode asks for is
// there, every enemy is a catalogue general, and the compiled files hold their source values.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle/BattleCtrl.h"
#include "battle/BattleInfo.h"
#include "data/DataFileCtrl.h"
#include "data/EffectFile.h"
#include "data/ItemTableFile.h"
#include "data/ScriptFile.h"
#include "data/UnitList.h"
#include "data/UnitRecordFile.h"
#include "platform/Files.h"

#ifdef STONEHARBORS_CONTENTC
#include "tools/contentc/Compiler.h"
#endif

namespace {

class ContentPack : public ::testing::Test {
 protected:
  void SetUp() override {
    oldRoot = FilesAssetRoot();
    FilesSetAssetRoot(STONEHARBORS_ASSETS);
  }
  void TearDown() override {
    FilesSetAssetRoot(oldRoot);
    g_VSInfo[0] = {};
    g_LoadUnitCount = 0;
    g_OrgLoadUnit = 0;
  }
  static bool Exists(const std::string& path) {
    std::vector<uint8_t> bytes;
    return FilesReadAsset(path, &bytes) && !bytes.empty();
  }
  std::string oldRoot;
};

// Every battle file the stage list, seize map, boss raid, wanted board, 1 vs 1 board, town patrol
// and new-player path open.
std::vector<std::string> ModeBattles() {
  std::vector<std::string> out;
  char name[64];
  for (const char* d : {"easy", "normal", "hard"})
    for (int w = 1; w <= 6; ++w)
      for (int s = 1; s <= 10; ++s) {
        std::snprintf(name, sizeof name, "battledata/world%d/%s/%d.btl", w, d, s);
        out.push_back(name);
      }
  for (int i = 1; i <= 10; ++i) {
    std::snprintf(name, sizeof name, "battledata/seize/s%d.btl", i);
    out.push_back(name);
    std::snprintf(name, sizeof name, "battledata/mtm/m%d.btl", i);
    out.push_back(name);
  }
  for (int t = 1; t <= 6; ++t)
    for (int s = 0; s <= 1; ++s) {
      std::snprintf(name, sizeof name, "battledata/wanted/w%d_%d.btl", t, s);
      out.push_back(name);
    }
  for (const char* n : {"battledata/boss/boss1.btl", "battledata/t1.btl", "battledata/tuto0.btl"}) out.push_back(n);
  return out;
}

TEST_F(ContentPack, EveryModeFindsItsFilesAndEveryEnemyIsInTheCatalogue) {
  ASSERT_GT(LoadUnitList(), 79);
  std::set<int> catalogue(g_LoadUnitInfo, g_LoadUnitInfo + g_LoadUnitCount);
  for (int id : catalogue) {
    _UNITINFO u;
    ASSERT_EQ(LoadUnitRecordFile(id, &u), 1) << id;
    EXPECT_EQ(u.id, id);
    EXPECT_TRUE(Exists("skill/effect/" + std::to_string(u.activeEffect) + "/" + std::to_string(u.activeEffect) + ".eff"))
        << "active effect of " << id;
  }
  // The 1 vs 1 board puts its chosen opponents into the match file.
  g_MtomSlot = 0;
  g_VSInfo[0] = {{200, 100, 1}, {5, 6, 7}, {0, 0, 0}, 0, 6};
  for (const std::string& path : ModeBattles()) {
    SCOPED_TRACE(path);
    ASSERT_TRUE(Exists(path));
    BATTLEINFO b;
    CBattleCtrl::Load(&b, path.c_str());
    int enemies = 0;
    for (int w = 0; w < kWaveCount; ++w) {
      std::set<int> inWave;
      for (int p = 0; p < kWaveSize; ++p) {
        if (b.unitId[w][p] == 0) continue;
        ++enemies;
        EXPECT_EQ(catalogue.count(b.unitId[w][p]), 1u) << "unit " << b.unitId[w][p];
        // A campaign wave never fields one general twice.
        if (path.find("/world") != std::string::npos) {
          EXPECT_TRUE(inWave.insert(b.unitId[w][p]).second) << "unit " << b.unitId[w][p] << " twice in wave " << w;
        }
      }
    }
    EXPECT_GT(enemies, 0);
    for (int i = 0; i < kCaptureCount; ++i) {
      if (b.captureId[i] != 0) {
        EXPECT_EQ(catalogue.count(b.captureId[i]), 1u);
      }
    }
  }
  for (const char* script : {"battledata/tuto0_0.sct", "battledata/pvp.sct", "battledata/world1/easy/1_0.sct"}) {
    auto s = std::make_unique<_SCRIPTDATA>();
    EXPECT_EQ(LoadScriptFile(script, s.get()), 1) << script;
  }
  for (int id : {7, 25, 50, 51, 80, 90, 98}) {
    auto e = std::make_unique<_SKILLEFFECTFILE>();
    EXPECT_EQ(LoadSkillEffectFile(id, e.get()), 1) << id;
    EXPECT_GT(e->frameCount, 0);
  }
}

TEST_F(ContentPack, FilesHoldTheAuthoredValues) {
  // 관우 (id 1) of 촉: class 2 in memory, 1 in the file; attribute 2 is 3 in the file.
  _UNITINFO u;
  ASSERT_EQ(LoadUnitRecordFile(1, &u), 1);
  EXPECT_STREQ(u.name, "관우");
  EXPECT_EQ(u.cls, 2);
  EXPECT_EQ(u.attr, 2);
  EXPECT_EQ(u.baseGrade, 4);
  EXPECT_EQ(u.hp, 240);
  EXPECT_STREQ(u.skillText[0], "청룡언월참");
  std::vector<uint8_t> raw;
  ASSERT_TRUE(FilesReadAsset("unit/001.unt", &raw));
  EXPECT_EQ(raw[2], 1);
  // Group skill 도원결의 (1) binds 유비, 관우 and 장비: each lists the other two.
  ASSERT_EQ(LoadUnitRecordFile(100, &u), 1);
  EXPECT_EQ(u.groupSkill[0], 1);
  EXPECT_EQ(std::set<int>(u.groupPartner[0], u.groupPartner[0] + 3), (std::set<int>{1, 2, 0}));
  EXPECT_EQ(u.skillKind[3], 1);
  // The tutorial battle's three enemies and the first stage's lowered levels.
  BATTLEINFO b;
  CBattleCtrl::Load(&b, "battledata/tuto0.btl");
  EXPECT_EQ(b.unitId[0][0] != 0 && b.unitId[0][1] != 0 && b.unitId[0][2] != 0 && b.unitId[0][3] == 0, true);
  CBattleCtrl::Load(&b, "battledata/world1/easy/1.btl");
  EXPECT_EQ(g_istu, 1);
  EXPECT_EQ(b.unitLv[0][0], 2) << "등무 stands at level 4 in the file, lowered to two thirds";
  EXPECT_GT(b.captureWeight[0], 0);
  // The first stage's script names its two enemies together, fades in and opens with the leader's line.
  auto s = std::make_unique<_SCRIPTDATA>();
  ASSERT_EQ(LoadScriptFile("battledata/world1/easy/1_0.sct", s.get()), 1);
  EXPECT_EQ(s->entry[0].condType, 1);
  EXPECT_EQ(s->command[0].group, 1);
  EXPECT_EQ(s->command[1].group, 2);
  EXPECT_EQ(s->command[3].op, 2);
  EXPECT_EQ(s->command[3].arg[0], -1);
  EXPECT_STREQ(s->text[s->command[3].text], "황건적이 마을 앞까지 몰려왔다. 백성들을 지켜야 한다!");
}

#ifdef STONEHARBORS_CONTENTC

// Every file in the asset folder equals what the sources compile to.
TEST_F(ContentPack, ShippedFilesReadBackToTheSources) {
  contentc::Content c;
  contentc::Diag diag;
  contentc::LoadContent(STONEHARBORS_CONTENT_DIR, c, diag);
  ASSERT_TRUE(diag.Ok()) << diag.Messages()[0];
  ASSERT_EQ(LoadUnitList(), static_cast<int>(c.units.size()));
  for (size_t i = 0; i < c.units.size(); ++i) {
    EXPECT_EQ(g_LoadUnitInfo[i], c.units[i].id);
    _UNITINFO u;
    LoadUnitRecordFile(c.units[i].id, &u);
    EXPECT_EQ(std::memcmp(&u, &c.units[i], sizeof(u)), 0) << c.units[i].id;
  }
  DataFileCtrl items;
  ASSERT_EQ(items.Open("item/item.itm"), 1);
  std::vector<_ITEMINFO> table(kItemInfoMax);
  ASSERT_EQ(ReadItemTable(items, table.data(), kItemInfoMax), static_cast<int>(c.items.size()));
  for (size_t i = 0; i < c.items.size(); ++i) EXPECT_TRUE(contentc::SameItem(table[i], c.items[i])) << c.items[i].num[kItemNumId];
  for (const auto& [path, b] : c.battles) {
    if (path.find("world1/easy") != std::string::npos || path.find("/mtm/") != std::string::npos) continue;
    BATTLEINFO back;
    CBattleCtrl::Load(&back, path.c_str());
    EXPECT_EQ(std::memcmp(&back, &b, sizeof(b)), 0) << path;
  }
  auto script = std::make_unique<_SCRIPTDATA>();
  for (const auto& [path, s] : c.scripts) {
    ASSERT_EQ(LoadScriptFile(path.c_str(), script.get()), 1) << path;
    EXPECT_EQ(std::memcmp(script.get(), s.get(), sizeof(_SCRIPTDATA)), 0) << path;
  }
  auto effect = std::make_unique<_SKILLEFFECTFILE>();
  for (const auto& [id, e] : c.effects) {
    ASSERT_EQ(LoadSkillEffectFile(id, effect.get()), 1) << id;
    EXPECT_EQ(std::memcmp(effect.get(), e.get(), sizeof(_SKILLEFFECTFILE)), 0) << id;
  }
}

#endif

}  // namespace
