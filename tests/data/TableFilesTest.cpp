// Unit list, unit records, item table and unit texts: readers against their writers, and the
// handling of oversized or damaged files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "battle/UnitCtrl.h"
#include "data/DataFileCtrl.h"
#include "data/DataFileWriter.h"
#include "data/ItemTableFile.h"
#include "data/UnitList.h"
#include "data/UnitNames.h"
#include "data/UnitRecordFile.h"
#include "platform/Files.h"
#include "save/Inventory.h"

namespace {

// Points the global asset root at a private temporary folder, so loaders that take relative names
// such as unit/unit.inf find the files a test has just saved.
class TableFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    oldRoot = FilesAssetRoot();
    // Process id plus test name keeps the folders of parallel runs and of different tests apart.
    dir = std::filesystem::temp_directory_path() /
          ("tables-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir / "unit");
    std::filesystem::create_directories(dir / "item");
    FilesSetAssetRoot(dir.string());
  }
  // LoadUnitList leaves its counts in globals, so they are zeroed here; otherwise the next test
  // would start with this one's catalogue.
  void TearDown() override {
    FilesSetAssetRoot(oldRoot);
    std::filesystem::remove_all(dir);
    g_LoadUnitCount = 0;
    g_OrgLoadUnit = 0;
  }
  // A failed ASSERT in this helper leaves just the helper: the failure is recorded, but the
  // calling test runs on.
  void Save(const DataFileWriter& w, const std::string& name) { ASSERT_TRUE(w.SaveTo((dir / name).string())); }
  std::string oldRoot;
  std::filesystem::path dir;
};

// A record with a different value in every field, as held in memory.
_UNITINFO SampleUnit(int16_t id) {
  _UNITINFO u;
  // The round-trip test compares whole records with memcmp, so padding and the bytes behind each
  // text's end need a known value.
  std::memset(&u, 0, sizeof(u));
  // One counter feeds the numeric fields, so two swapped fields show up as a difference. The list
  // below takes 1 to 12, and skill slot 0 then runs from skillKind 13 to skillPower 22.
  int16_t v = 1;
  for (int16_t* f : {&u.iconKind, &u.baseGrade, &u.stars, &u.attr, &u.atk, &u.def, &u.hp, &u.tp, &u.cri,
                     &u.skillInPlace, &u.skillNameImg, &u.activeEffect})
    *f = v++;
  for (int s = 0; s < kUnitSkillSlots; ++s) {
    u.skillKind[s] = v++;
    u.skillValue1[s] = v++;
    // Negative (-15 in slot 0), so a reader that lost the sign would be caught.
    u.skillValue2[s] = static_cast<int16_t>(-v++);
    u.skillTrigger[s] = v++;
    u.skillTriggerValue[s] = v++;
    u.skillDuration[s] = v++;
    u.skillTargetCnt[s] = v++;
    u.skillCoolTime[s] = v++;
    u.skillTargetSide[s] = v++;
    u.skillPower[s] = v++;
  }
  for (int g = 0; g < kUnitGroups; ++g) {
    for (int k = 0; k < kUnitGroupPartners; ++k) u.groupPartner[g][k] = v++;
    u.groupSkill[g] = v++;
  }
  u.id = id;
  // These replace the counter's values. Class 3 is the same in file and memory, while attribute 2
  // is stored in the file as 3.
  u.cls = 3;
  u.attr = 2;
  std::snprintf(u.name, sizeof(u.name), "관우 %d", id);
  for (int t = 0; t < kUnitSkillTexts; ++t) std::snprintf(u.skillText[t], kUnitSkillTextSize, "기술 %d-%d", id, t);
  return u;
}

// The result is not cleared first: ReadUnitRecord has to set the whole record, since the
// round-trip test compares it byte for byte.
_UNITINFO ReadBack(const DataFileWriter& w) {
  DataFileCtrl r;
  r.OpenMemory(w.Bytes(), false);
  _UNITINFO out;
  ReadUnitRecord(r, &out);
  return out;
}

}  // namespace

TEST(UnitRecord, RoundTripKeepsEveryField) {
  const _UNITINFO u = SampleUnit(17);
  DataFileWriter w;
  WriteUnitRecord(w, u);
  const _UNITINFO back = ReadBack(w);
  EXPECT_EQ(0, std::memcmp(&u, &back, sizeof(u)));
}

// Classes 1 and 2 trade places between file and memory while 0 and 3 stay; the attribute is held
// one lower than stored, so 0 becomes -1. The bytes are written by hand because a round trip would
// hide a reader and writer that were wrong in the same way.
TEST(UnitRecord, ClassExchangeAndAttributeAsStored) {
  struct Case {
    int16_t fileClass, heldClass, fileAttr, heldAttr;
  } cases[] = {{1, 2, 1, 0}, {2, 1, 4, 3}, {3, 3, 2, 1}, {0, 0, 0, -1}};
  for (const Case& c : cases) {
    DataFileWriter w;
    w.WriteShort(5);
    w.WriteShort(c.fileClass);
    w.WriteString("장비");
    // Index 3 is the attribute, after iconKind, baseGrade and stars. The data stops after these
    // shorts, so the checks look just at fields up to here.
    for (int i = 0; i < 12; ++i) w.WriteShort(i == 3 ? c.fileAttr : 0);
    const _UNITINFO u = ReadBack(w);
    EXPECT_EQ(c.heldClass, u.cls) << "file class " << c.fileClass;
    EXPECT_EQ(c.heldAttr, u.attr) << "file attribute " << c.fileAttr;
    EXPECT_STREQ("장비", u.name);
  }
}

// The reader keeps 99 bytes of the name but has to step over all 150. Otherwise the other 51 would
// be taken for numbers and the later fields would shift.
TEST(UnitRecord, OverlongTextsAreCutAndLaterFieldsStayInPlace) {
  _UNITINFO u = SampleUnit(9);
  DataFileWriter w;
  w.WriteShort(u.id);
  // Written raw, without the class exchange, which is harmless because class 3 is the same in both
  // forms.
  w.WriteShort(u.cls);
  std::string longName;
  while (longName.size() < 150) longName += "가";  // three-byte characters
  w.WriteString(longName);
  DataFileWriter rest;
  WriteUnitRecord(rest, u);
  // Everything after the name, taken from a proper record.
  const size_t afterName = 4 + 2 + std::strlen(u.name);
  std::vector<uint8_t> bytes = w.Bytes();
  // Id and class take 4 bytes, the text length 2 and the name 8 (two three-byte characters, a
  // space and a digit), so the copy starts at offset 14, the first field behind the name.
  bytes.insert(bytes.end(), rest.Bytes().begin() + static_cast<std::ptrdiff_t>(afterName), rest.Bytes().end());
  DataFileCtrl r;
  r.OpenMemory(bytes, false);
  _UNITINFO back;
  ReadUnitRecord(r, &back);
  EXPECT_EQ(99u, std::strlen(back.name));  // 33 whole characters
  EXPECT_EQ(u.skillPower[5], back.skillPower[5]);
  EXPECT_STREQ(u.skillText[8], back.skillText[8]);
}

TEST_F(TableFiles, UnitListTruncatesAndTableFindsUnits) {
  // 151 ids: the list keeps 150.
  DataFileWriter big;
  std::vector<int> ids(151);
  for (int i = 0; i < 151; ++i) ids[static_cast<size_t>(i)] = i + 1;
  WriteUnitList(big, ids.data(), 151);
  Save(big, "unit/unit.inf");
  EXPECT_EQ(150, LoadUnitList());
  EXPECT_EQ(150, g_OrgLoadUnit);
  // Index 149 holds id 150, so the surplus id 151 is the one dropped.
  EXPECT_EQ(150, g_LoadUnitInfo[149]);

  // Ids 3 and 7 have records, 9 has none.
  const int small[] = {3, 7, 9};
  DataFileWriter list;
  WriteUnitList(list, small, 3);
  Save(list, "unit/unit.inf");
  for (int id : {3, 7}) {
    DataFileWriter rec;
    WriteUnitRecord(rec, SampleUnit(static_cast<int16_t>(id)));
    char name[32];
    UnitRecordFileName(id, name, sizeof(name));
    EXPECT_STREQ(id == 3 ? "unit/003.unt" : "unit/007.unt", name);
    Save(rec, name);
  }
  ASSERT_EQ(3, LoadUnitList());
  // No load call is made on the controller, so the list and the record files have to be in place
  // by now.
  CUnitCtrl units;
  // Slots follow the order of the list, not the id: id 3 is slot 0 and id 7 slot 1.
  EXPECT_EQ(0, units.FindUnitInfoSlot(3));
  EXPECT_EQ(1, units.FindUnitInfoSlot(7));
  EXPECT_EQ(-1, units.FindUnitInfoSlot(9));  // missing file: its record stays all zero
  EXPECT_EQ(-1, units.FindUnitInfoSlot(42));
  EXPECT_EQ(0, units.m_UnitInfo[2].id);
  EXPECT_STREQ("관우 7", units.m_UnitInfo[1].name);
  // The argument is a slot, not an id. Unit 3 exists, but a list of three ends at slot 2.
  EXPECT_EQ(nullptr, units.GetUnitInfo(3));

  // A negative count or a missing list gives an empty catalogue.
  DataFileWriter negative;
  negative.WriteInt(-4);
  Save(negative, "unit/unit.inf");
  // The load before gave 3, so 0 shows that a bad count empties the old catalogue instead of
  // keeping it.
  EXPECT_EQ(0, LoadUnitList());
  std::filesystem::remove(dir / "unit/unit.inf");
  EXPECT_EQ(0, LoadUnitList());
  EXPECT_EQ(0, g_LoadUnitCount);
}

namespace {
_ITEMINFO SampleItem(int16_t id, int16_t picture) {
  _ITEMINFO it;
  std::memset(&it, 0, sizeof(it));
  it.price = 1000 + id;
  for (int i = 0; i < kItemNumCount; ++i) it.num[i] = static_cast<int16_t>(id * 10 + i);
  // Replaces two of the patterned numbers, because lookups go by the id and the picture number
  // decides which items share a slot.
  it.num[kItemNumId] = id;
  it.num[kItemNumImage] = picture;
  std::snprintf(it.name, sizeof(it.name), "청룡도 %d", id);
  std::snprintf(it.desc, sizeof(it.desc), "설명 %d", id);
  // ReadItemTable gives -1 here and the memcmp below relies on it; real slots are handed out when
  // CInventory loads the table.
  it.imgSlot = -1;
  return it;
}
}  // namespace

TEST_F(TableFiles, ItemTableRoundTripAndSharedPictures) {
  const _ITEMINFO items[] = {SampleItem(1, 5), SampleItem(2, 8), SampleItem(3, 5), SampleItem(4, 1200),
                             SampleItem(5, -1), SampleItem(6, 8)};
  DataFileWriter w;
  WriteItemTable(w, items, 6);
  Save(w, "item/item.itm");

  DataFileCtrl r;
  r.OpenMemory(w.Bytes(), false);
  _ITEMINFO back[6];
  ASSERT_EQ(6, ReadItemTable(r, back, 6));
  for (int i = 0; i < 6; ++i) EXPECT_EQ(0, std::memcmp(&items[i], &back[i], sizeof(_ITEMINFO))) << i;

  CInventory inv;
  inv.Load("item/item.itm");
  ASSERT_EQ(6, inv.m_ItemInfoCnt);
  // Pictures 5 and 8 are each taken once; numbers outside the map get no picture.
  EXPECT_EQ(2, inv.m_ItemImageCnt);
  // Picture 5 comes first and gets slot 0, picture 8 gets slot 1. Item 3 reuses slot 0 and item 6
  // slot 1, while 1200 and -1 leave their items at -1.
  const int want[] = {0, 1, 0, -1, -1, 1};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(want[i], inv.m_ItemInfo[i].imgSlot) << i;
  EXPECT_EQ(1, inv.GetItemImageSlot(6));
  // Item 4 holds -1, yet the getter answers 0, as for an unknown id. A 0 can therefore mean slot 0
  // or no picture.
  EXPECT_EQ(0, inv.GetItemImageSlot(4));
  EXPECT_EQ(0, inv.GetItemImageSlot(77));  // unknown item
}

TEST_F(TableFiles, ItemTableKeepsAtMostTwoHundred) {
  std::vector<_ITEMINFO> items;
  // Picture numbers cycle through 0, 1 and 2, so 200 items need just three pictures.
  for (int i = 0; i < 201; ++i) items.push_back(SampleItem(static_cast<int16_t>(i + 1), static_cast<int16_t>(i % 3)));
  DataFileWriter w;
  WriteItemTable(w, items.data(), 201);
  Save(w, "item/item.itm");
  CInventory inv;
  inv.Load("item/item.itm");
  EXPECT_EQ(200, inv.m_ItemInfoCnt);
  EXPECT_EQ(200, inv.m_ItemInfo[199].num[kItemNumId]);
  EXPECT_EQ(3, inv.m_ItemImageCnt);

  std::filesystem::remove(dir / "item/item.itm");
  inv.Load("item/item.itm");
  // The same inventory held 200 items, so a missing file has to reset the count.
  EXPECT_EQ(0, inv.m_ItemInfoCnt);
}

TEST_F(TableFiles, UnitTextsRoundTrip) {
  DataFileWriter w;
  ASSERT_TRUE(WriteUnitNames(w, {"위", "촉", "오"}));
  // LoadUnitNames takes no path, so the file must have this name.
  Save(w, "unitinfo.dat");
  ASSERT_EQ(3, LoadUnitNames());
  EXPECT_STREQ("촉", g_UnitName.Get(1));
  DataFileWriter bad;
  // A text with a semicolon is refused through the return value, so callers must check it before
  // saving.
  EXPECT_FALSE(WriteUnitNames(bad, {"a;b"}));
}
