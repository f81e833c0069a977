// Damaged section files: each is refused with a log line and leaves its section's safe values,
// and the sections read with it are not lost.
#include "SaveFixture.h"
#include "save/Profile.h"

namespace {
TEST_F(SaveTest, DamagedSectionsKeepTheirDefaultsAndLoseNothingElse) {
  struct Case {
    const char* name;
    int section;
    std::string text;
    const char* logPart;
  } cases[] = {
      {"junk", kSecData, std::string("\x89PNG\r\n\x1a\n binary junk without fields", 35), "damaged"},
      {"non-numeric field", kSecData, "12;x9;", "damaged"},
      {"protected number junk", kSecData, "1;2;;;;;;", "damaged"},
      {"1 MB line of ';'", kSecData, std::string(1 << 20, ';'), "larger than"},
      {"a million fields", kSecData, std::string(1000000, ';'), "more than"},
      {"negative general count", kSecParty, "", "refused"},
      {"more generals than the table", kSecParty, "", "refused"},
      {"more prisoners than the jail", kSecJailInfo, "121;", "refused"},
      {"negative prisoners", kSecJailInfo, "-1;", "refused"},
      {"more created generals than the table", kSecNewGen, "1000;", "refused"},
  };
  // Party texts: 133 fields of 0, then the count.
  std::string head;
  for (int i = 0; i < 133; ++i) head += "0;";
  cases[5].text = head + "-4;";
  cases[6].text = head + "500;";

  FillGeneration(8);
  const std::string mission = g_FileManager->SectionText(kSecMission);
  for (const Case& c : cases) {
    FreshProfile();
    logged.clear();
    g_Inventory->m_GetUnitCnt = 2;
    g_Inventory->m_Party[0] = 1;
    g_Inventory->m_JailCnt = 3;
    g_NewUnitCount = 0;
    Write(SectionName(c.section), c.text);
    Write("mission", mission);
    g_FileManager->LoadSection(c.section);
    g_FileManager->LoadMission();
    g_FileManager->FastProcess();
    EXPECT_FALSE(g_FileManager->HasPending()) << c.name;
    EXPECT_TRUE(Logged(c.logPart)) << c.name;
    // The section's own values stay the start values (or what was there).
    EXPECT_EQ(g_Enc->GetValue(&g_Gold), 1500) << c.name;
    EXPECT_EQ(g_UserLv, 1) << c.name;
    EXPECT_EQ(g_Inventory->m_GetUnitCnt, 2) << c.name;
    EXPECT_EQ(g_Inventory->m_Party[0], 1) << c.name;
    EXPECT_EQ(g_Inventory->m_JailCnt, 3) << c.name;
    EXPECT_EQ(g_NewUnitCount, 0) << c.name;
    // The section read after it is there.
    EXPECT_EQ(g_daySuccCnt[0], 8) << c.name;
  }
  // The oversized file was put aside, not deleted.
  EXPECT_TRUE(std::filesystem::exists(dir / "data.bad"));
}

TEST_F(SaveTest, ADamagedVersionStillReadsTheGame) {
  FillGeneration(2);
  Write("party", g_FileManager->SectionText(kSecParty));
  Write("version", "zz;");
  FreshProfile();
  g_FileManager->LoadVersion();
  g_FileManager->FastProcess();
  EXPECT_EQ(g_FirstGame, 0);
  EXPECT_EQ(g_Inventory->m_GetUnitCnt, 12);
  EXPECT_FALSE(std::filesystem::exists(dir / "arrange"));  // no new game over the old one
}
}  // namespace
