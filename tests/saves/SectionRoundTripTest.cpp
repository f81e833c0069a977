// Every profile section read back into a fresh profile writes the same bytes again, with the
// field count of its layout; the queue's field encoding and its local files.
#include <cstring>

#include "SaveFixture.h"
#include "data/UnitList.h"
#include "save/Profile.h"

namespace {
TEST_F(SaveTest, EverySectionRoundTripsByteForByte) {
  struct Row {
    int section;
    int fields;
  } rows[] = {{1, 134 + 13 * 12}, {2, 1602}, {3, 38}, {4, 721}, {5, 1},   {6, 2 + 7 * 6}, {7, 9},
              {8, 300},           {9, 1},    {10, 1 + 103 * 4}, {11, 8}, {12, 1}, {13, 1}, {14, 74},
              {15, 28},           {16, 231}, {17, 175},         {18, 62}, {19, 36}};
  const std::string party = PatternText(kSecParty, 3);
  for (const Row& r : rows) {
    const std::string written = PatternText(r.section, 3);
    SectionFields f;
    ASSERT_TRUE(f.Parse(written));
    EXPECT_EQ(f.Count(), r.fields) << SectionName(r.section);
    FreshProfile();
    // Items and the seize name generals: the party section is read before them, as at start-up.
    if (r.section == kSecInventory || r.section == kSecSeizeOpen) g_FileManager->ReadSectionText(kSecParty, party);
    g_FileManager->ReadSectionText(r.section, written);
    if (r.section == kSecUserInfo || r.section == kSecNickName) continue;  // read from the sign-in instead
    EXPECT_EQ(g_FileManager->SectionText(r.section), written) << SectionName(r.section);
  }
  EXPECT_TRUE(logged.empty()) << logged.front();
}

TEST_F(SaveTest, CreatedGeneralsReadTwiceStillEndTheTable) {
  const std::string text = PatternText(kSecNewGen, 3);
  for (int i = 0; i < 2; ++i) g_FileManager->ReadSectionText(kSecNewGen, text);
  EXPECT_EQ(g_LoadUnitCount, g_OrgLoadUnit + 4);
}

TEST_F(SaveTest, FieldEncoding) {
  SectionFields f;
  ASSERT_TRUE(f.Parse("5;-3;4294967296;70000;x;tail"));
  EXPECT_EQ(f.Count(), 5);  // text after the last ';' is no field
  EXPECT_EQ(f.Int(7), 5);
  EXPECT_EQ(f.Int(7), -3);
  EXPECT_EQ(f.LongLong(), 4294967296LL);
  EXPECT_EQ(f.Short(), 4464);  // 16-bit fields keep the low bits
  EXPECT_EQ(f.Int(7), 0);      // not a number
  EXPECT_TRUE(f.Damaged());
  EXPECT_EQ(f.Int(7), 7);      // past the end: the default
  // Texts lose their ';' and are cut to 511 bytes at a whole character.
  g_FileManager->InitBuff();
  g_FileManager->SaveChar("a;b");
  std::string longText;
  for (int i = 0; i < 200; ++i) longText += "가";  // 600 bytes
  g_FileManager->SaveChar(longText);
  ASSERT_TRUE(f.Parse(g_GoogleLoadBuffer));
  EXPECT_EQ(f.Count(), 2);
  EXPECT_EQ(f.Field(0), "a b");
  EXPECT_EQ(f.Field(1).size(), 510u);
}

TEST_F(SaveTest, LocalSavesReplaceTheirFilesAndLoadsFindThem) {
  FillGeneration(4);
  // Two saves of one section in one frame write twice; the second text is the file.
  g_FileManager->SaveData();
  g_Enc->SetValue(&g_Gold, 777);
  g_FileManager->SaveData();
  EXPECT_EQ(g_FileManager->Count(), 2);
  Write("data.tmp", "stale half-written text");
  g_FileManager->FastProcess();
  EXPECT_FALSE(g_FileManager->HasPending());
  EXPECT_FALSE(std::filesystem::exists(dir / "data.tmp"));
  FreshProfile();
  g_FileManager->LoadData();
  g_FileManager->FastProcess();
  EXPECT_EQ(g_Enc->GetValue(&g_Gold), 777);
  EXPECT_EQ(g_UserExp, 4);
}

TEST_F(SaveTest, SaveBlocksHoldTheirSectionsUntilCleared) {
  struct Case {
    int block, section;
  } cases[] = {{0, kSecParty}, {0, kSecData}, {0, kSecTimerInfo}, {1, kSecInventory}, {2, kSecArrange},
               {3, kSecData},  {4, kSecJailInfo}, {5, kSecGameSwitch}, {6, kSecScriptInfo}};
  for (const Case& c : cases) {
    g_FileManager->Init();
    g_SaveBlock[c.block] = 1;
    g_SaveCalls->Mark(c.section);
    EXPECT_EQ(g_FileManager->Count(), 0) << c.block << " " << c.section;
    g_FileManager->ClearSaveBlock(c.block);
    EXPECT_EQ(g_FileManager->EntrySection(0), c.block == 0 ? kSecParty : c.section) << c.block;
  }
  // A seize-info save brings the seize-open section with it.
  g_FileManager->Init();
  g_SaveCalls->SaveSeizeInfo();
  EXPECT_EQ(g_FileManager->EntrySection(0), kSecSeizeInfo);
  EXPECT_EQ(g_FileManager->EntrySection(1), kSecSeizeOpen);
}

TEST_F(SaveTest, AFailedWriteKeepsTheOldFileAndTheRetryWritesIt) {
  FillGeneration(5);
  g_FileManager->SaveMission();
  g_FileManager->FastProcess();
  const std::string old = File("mission");
  // A folder where the temporary file goes makes the write fail.
  std::filesystem::create_directory(dir / "mission.tmp");
  FillGeneration(6);
  g_FileManager->SaveMission();
  g_FileManager->SaveTuto();
  g_FileManager->FastProcess();
  EXPECT_TRUE(g_FileManager->ErrorFlag());
  EXPECT_EQ(g_FileManager->EntryState(g_FileManager->Current()), kEntryFailed);
  EXPECT_EQ(g_FileManager->Count(), 2);  // the queue waits at the failed entry
  EXPECT_EQ(File("mission"), old);
  g_FileManager->ReTry();
  g_FileManager->FastProcess();
  EXPECT_TRUE(g_FileManager->ErrorFlag());  // the cause is still there
  std::filesystem::remove(dir / "mission.tmp");
  g_FileManager->ReTry();
  g_FileManager->FastProcess();
  EXPECT_FALSE(g_FileManager->HasPending());
  EXPECT_EQ(File("mission"), PatternText(kSecMission, 6));
}

TEST_F(SaveTest, AFullQueueDropsOnlyWhatWouldRepeatAWaitingSave) {
  for (int i = 0; i < kSaveQueueMax; ++i) g_FileManager->SaveData();
  g_FileManager->SaveData();
  EXPECT_FALSE(Logged("dropped"));
  g_FileManager->SaveTuto();
  EXPECT_TRUE(Logged("dropped"));
  EXPECT_EQ(g_FileManager->Count(), kSaveQueueMax);
}
}  // namespace
