// The rules sections apply while they are read: new days, offline time, the jail's time left, the
// daily popularity reward, and a new game.
#include <cstring>

#include "SaveFixture.h"
#include "save/AdTimers.h"
#include "save/OptionFile.h"
#include "save/Profile.h"

namespace {

// Checks what a section read does beyond copying fields, above all when the clock has moved since
// the text was made. The timed tests fill the global profile, turn one section into text at one
// virtual time, then read that text at another and compare the globals and the saves queued. That
// text passes through memory; the seize-reset and new-game tests run the queue over the test
// folder instead. Because the profile is global, the text has to be taken before FreshProfile,
// which wipes the values and empties the queue.
class LoadingRules : public SaveTest {
 protected:
  std::string WriteAt(const char* when, int section) {
    At(when);
    // The clock must be set first: the text is built from the globals and from the time at this
    // moment.
    return g_FileManager->SectionText(section);
  }
  void ReadAt(const char* when, int section, const std::string& text) {
    At(when);
    // No file or queue entry is involved in the read itself, but its rules can queue saves, which
    // is why tests look at Count() afterwards.
    g_FileManager->ReadSectionText(section, text);
  }
};

TEST_F(LoadingRules, NewDayCases) {
  struct Case {
    int section;
    const char* written;
    const char* read;
    bool newDay;
  } cases[] = {
      {kSecSeizeOpen, "2026-03-31T10:00:00", "2026-05-31T10:00:00", true},  // same day, other month
      {kSecSeizeOpen, "2026-03-31T00:00:00", "2026-03-31T23:59:59", false},
      {kSecSeizeOpen, "2025-03-31T10:00:00", "2026-03-31T10:00:00", false},  // the year is not kept
      {kSecShopInfo, "2026-01-05T11:59:00", "2026-01-05T12:00:00", true},    // another six hours
      {kSecShopInfo, "2026-01-05T12:00:00", "2026-01-05T17:59:59", false},
      {kSecShopInfo, "2026-01-05T18:00:00", "2026-01-06T18:00:00", true},
      {kSecMission, "2026-01-05T23:59:59", "2026-01-06T00:00:00", true},
      {kSecMission, "2026-01-05T00:00:00", "2026-01-05T23:00:00", false},
  };
  // The shop's periods start at fixed hours, not six hours after the last save: 11:59 to 12:00
  // crosses a boundary after one minute, while 12:00 to 17:59:59 crosses none. The same period on
  // the next day counts as new as well.
  for (const Case& c : cases) {
    FillGeneration(3);
    g_FileManager->m_MissionDay = -1;
    const std::string text = WriteAt(c.written, c.section);
    FreshProfile();
    g_SetItemList = 0;
    // 99 and the 42 below are values neither outcome expects, so a read that leaves them alone
    // fails. A kept day gives the 3 of generation 3, a new day the reset value.
    g_DiceCount = 99;
    g_daySuccCnt[0] = 42;
    g_SellList[0] = 0;
    ReadAt(c.read, c.section, text);
    const char* what = SectionName(c.section);
    switch (c.section) {
      case kSecSeizeOpen:
        EXPECT_EQ(g_DiceCount, c.newDay ? 5 : 3) << what << " " << c.read;
        EXPECT_EQ(g_SeizeInfo[0][0], c.newDay ? 1 : 3) << what << " " << c.read;
        break;
      case kSecShopInfo:
        EXPECT_EQ(g_SetItemList, c.newDay ? 1 : 0) << what << " " << c.read;
        EXPECT_EQ(g_SellList[0], c.newDay ? 0 : 3) << what << " " << c.read;
        break;
      case kSecMission:
        EXPECT_EQ(g_daySuccCnt[0], c.newDay ? 0 : 3) << what << " " << c.read;
        EXPECT_EQ(g_FileManager->Count(), c.newDay ? 1 : 0) << what << " " << c.read;  // saved again
        break;
    }
  }
}

// The seize section is queued ahead of the party on purpose. It notices the new day first, but a
// reset made at that point would be overwritten when the party section brings back its own seize
// fields.
TEST_F(LoadingRules, ANewDaySeizeResetWaitsForThePartySection) {
  FillGeneration(3);
  const std::string party = PatternText(kSecParty, 3);
  const std::string seize = WriteAt("2026-01-04T10:00:00", kSecSeizeOpen);
  Write("party", party);
  Write("seizeopen", seize);
  FreshProfile();
  At("2026-01-05T10:00:00");
  g_FileManager->LoadSeizeOpen();
  g_FileManager->LoadParty();
  // One call runs both reads and also the save that the reset queues, so the file read below is
  // already the new one.
  g_FileManager->FastProcess();
  // Yesterday's seize flags came back with the party, and the day's reset then cleared them.
  EXPECT_EQ(g_Inventory->m_SeizeFlag[0], 0);
  EXPECT_EQ(g_Inventory->m_SeizeLife[0], -1);
  EXPECT_EQ(g_Inventory->m_SeizeParty[0], g_Inventory->m_Party[0]);
  const std::string seizeText = File("seizeopen");
  SectionFields f;
  ASSERT_TRUE(f.Parse(seizeText));
  EXPECT_EQ(f.Field(2), "1");  // saved after the reset
}

// Food shows the catch-up: with 60000 ms left, 20 minutes bring one at minutes 1, 6, 11 and 16, so
// 10 becomes 14 and the next is again 60000 ms away. Four hours would bring 48, but the maximum of
// 30 caps it. A work timer that reaches exactly 0 is finished: the four-hour one turns to state 2
// at 14:00, while the six-hour one still has 7200000 ms.
TEST_F(LoadingRules, OfflineTimeIsCaughtUp) {
  FreshProfile();
  g_Enc->SetValue(&g_Token, 10);
  g_Enc->SetValue(&g_MAXToken, 30);
  g_TokenTimer = 60000;
  g_InWorkState[0] = 0;
  g_InWorkTImer[0] = 1000;  // idle: never touched
  g_InWorkState[1] = 1;
  g_InWorkTImer[1] = 21600000;
  g_InWorkState[3] = 1;
  g_InWorkTImer[3] = 14400000;
  g_UnityAdTimer[0].count = 0;
  g_UnityAdTimer[0].remain = 3600000;
  g_IncomeBuffTimer = 600000;
  g_GetChaTimer = 172800000;
  const std::string text = WriteAt("2026-01-05T10:00:00", kSecTimerInfo);

  struct Case {
    const char* read;
    int food;
    int64_t tokenLeft, work1Left;
    int work1State, work3State, adCount;
    int64_t adLeft, incomeLeft;
  } cases[] = {
      {"2026-01-05T10:20:00", 14, 60000, 20400000, 1, 1, 0, 2400000, 0},
      {"2026-01-05T14:00:00", 30, 60000, 7200000, 1, 2, 1, 0, 0},
      {"2026-01-06T10:00:00", 30, 60000, 0, 2, 2, 1, 0, 0},
      {"2026-01-05T10:00:30", 10, 30000, 21570000, 1, 1, 0, 3570000, 570000},
      {"2026-01-05T09:00:00", 10, 60000, 21600000, 1, 1, 0, 3600000, 600000},  // clock set back: all kept
  };
  for (const Case& c : cases) {
    // Catch-up adds to the food held now, so it returns to 10 for each case. The running timers
    // need no reset, since each read restores them from the text.
    g_Enc->SetValue(&g_Token, 10);
    ReadAt(c.read, kSecTimerInfo, text);
    EXPECT_EQ(g_Enc->GetValue(&g_Token), c.food) << c.read;
    EXPECT_EQ(g_TokenTimer, c.tokenLeft) << c.read;
    EXPECT_EQ(g_InWorkTImer[0], 1000) << c.read;
    EXPECT_EQ(g_InWorkState[0], 0) << c.read;
    EXPECT_EQ(g_InWorkTImer[1], c.work1Left) << c.read;
    EXPECT_EQ(g_InWorkState[1], c.work1State) << c.read;
    EXPECT_EQ(g_InWorkState[3], c.work3State) << c.read;
    EXPECT_EQ(g_UnityAdTimer[0].count, c.adCount) << c.read;
    EXPECT_EQ(g_UnityAdTimer[0].remain, c.adLeft) << c.read;
    EXPECT_EQ(g_IncomeBuffTimer, c.incomeLeft) << c.read;
  }
}

// Six hours are left at 10:00, so 16:00 gives exactly 0 and one second earlier gives 1000. A clock
// set back adds no time to the sentence.
TEST_F(LoadingRules, JailTimeLeft) {
  struct Case {
    const char* read;
    int64_t left;
  } cases[] = {{"2026-01-05T16:00:00", 0},      {"2026-01-05T15:59:59", 1000},
               {"2026-01-05T10:00:00", 21600000}, {"2026-01-05T09:00:00", 21600000}};
  FreshProfile();
  g_Inventory->m_JailCnt = 1;
  g_Inventory->m_JailUnit[0].timeLeft = 21600000;
  const std::string text = WriteAt("2026-01-05T10:00:00", kSecJailInfo);
  for (const Case& c : cases) {
    ReadAt(c.read, kSecJailInfo, text);
    EXPECT_EQ(g_Inventory->m_JailUnit[0].timeLeft, c.left) << c.read;
  }
}

// Tiers begin at 20, 40, 60, 80 and 100, and each case pair tests both edges. Every tier adds one
// die: popularity 60 is tier 3, giving 5 + 3 = 8 dice, 1500 + 3000 gold and 50 honour. Above 100
// nothing more is added.
TEST_F(LoadingRules, YesterdaysPopularityPaysItsTierOnce) {
  struct Case {
    int popular, tier, dice, gold, honour, food, jewel;
  } cases[] = {{19, 0, 5, 1500, 0, 30, 0},      {20, 1, 6, 1500, 0, 30, 0},     {39, 1, 6, 1500, 0, 30, 0},
               {40, 2, 7, 2500, 0, 30, 0},      {59, 2, 7, 2500, 0, 30, 0},     {60, 3, 8, 4500, 50, 30, 0},
               {79, 3, 8, 4500, 50, 30, 0},     {80, 4, 9, 6500, 100, 40, 0},   {99, 4, 9, 6500, 100, 40, 0},
               {100, 5, 10, 9500, 200, 60, 10}, {250, 5, 10, 9500, 200, 60, 10}};
  for (const Case& c : cases) {
    FreshProfile();
    g_PeopleQuestMon = 0;
    g_PeopleQuestDay = 4;  // yesterday
    g_Popular = c.popular;
    g_GetPeopleReward = 0;
    const std::string text = WriteAt("2026-01-04T10:00:00", kSecQuestInfo);
    ReadAt("2026-01-05T10:00:00", kSecQuestInfo, text);
    EXPECT_EQ(g_GetPeopleReward, c.tier) << c.popular;
    EXPECT_EQ(g_DiceCount, c.dice) << c.popular;
    EXPECT_EQ(g_Enc->GetValue(&g_Gold), c.gold) << c.popular;
    EXPECT_EQ(g_Enc->GetValue(&g_HonnerPoint), c.honour) << c.popular;
    EXPECT_EQ(g_Enc->GetValue(&g_Token), c.food) << c.popular;
    EXPECT_EQ(g_Enc->GetValue(&g_Jewel), c.jewel) << c.popular;
    EXPECT_EQ(g_Popular, 0);
    // Quest and data are saved, and the seize section when a reward was paid.
    const bool seize = g_FileManager->EntrySection(0) == kSecSeizeOpen;
    // Dice are stored in the seize-open section, so a paid reward has to save it too, and it is
    // queued ahead of the others.
    EXPECT_EQ(seize, c.tier > 0) << c.popular;
    EXPECT_EQ(g_FileManager->Count(), c.tier > 0 ? 3 : 2) << c.popular;
    // Read again the same day: nothing more is paid.
    g_FileManager->Init();
    g_FileManager->FastProcess();
    // The text comes from the state the first payment left, with the clock still on the same day.
    // Paying tier 3 again would show as 11 dice instead of 8.
    g_FileManager->ReadSectionText(kSecQuestInfo, g_FileManager->SectionText(kSecQuestInfo));
    EXPECT_EQ(g_DiceCount, c.dice) << c.popular;
  }
}

TEST_F(LoadingRules, AFreshFolderStartsANewGameAndWritesOnlyTheFormations) {
  FreshProfile();
  for (int s : {19, 10, 5, 16, 4, 18, 7, 6, 8, 14}) g_FileManager->LoadSection(s);
  g_FileManager->FastProcess();
  EXPECT_FALSE(g_FileManager->HasPending());
  std::vector<std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(dir)) files.push_back(e.path().filename().string());
  // Comparing the whole list also catches a leftover temporary file, and stops the test before it
  // parses an arrange file that is not there.
  ASSERT_EQ(files, std::vector<std::string>{"arrange"});
  const std::string arrange = File("arrange");
  SectionFields f;
  ASSERT_TRUE(f.Parse(arrange));
  EXPECT_EQ(f.Field(0), "1");
  EXPECT_EQ(f.Field(16), "1");
  EXPECT_EQ(f.Field(17), "0");
  EXPECT_EQ(f.Field(20), "0");
  // Reads that find no file leave the starting gold and dice in place.
  EXPECT_EQ(g_Enc->GetValue(&g_Gold), 1500);
  EXPECT_EQ(g_DiceCount, 5);
}

TEST_F(LoadingRules, OptionFile) {
  OptionValues v;
  v.speed = 1;
  // No file: all four switches on, speed and automatic as they were.
  v.push = v.music = 0;
  v.speed = 2;
  // False reports the missing file, yet the four switches have still been written to the caller's
  // values.
  EXPECT_FALSE(LoadOptionFile(dir.string(), &v));
  EXPECT_EQ(v.push + v.music + v.effects + v.vibrate, 4);
  EXPECT_EQ(v.speed, 2);
  struct Case {
    std::string bytes;
    int music, speed, autoMode;
  } cases[] = {
      {std::string("\1\0\0\0\0\0\0\0\1\0\0\0\1\0\0\0\2\0\0\0\1\0\0\0", 24), 0, 2, 1},
      {std::string("\1\0\0\0\1\0\0\0\1\0\0\0\1\0\0\0\3\0\0\0\2\0\0\0", 24), 1, 1, 0},          // bad speed
      {std::string("\1\0\0\0\0\0\0\0\1\0\0\0\1\0\0\0\2\0\0\0\1\0\0", 23), 1, 1, 0},            // damaged
      {std::string("\1\0\0\0\1\0\0\0\1\0\0\0\1\0\0\0\xff\xff\xff\xff\1\0\0\0", 24), 1, 1, 1},  // speed -1
  };
  // A file one byte short is refused whole, so its music value of 0 is not taken. In a full-length
  // file the values are judged one by one: speed -1 falls back to 1 while the automatic setting
  // beside it is kept.
  for (const Case& c : cases) {
    Write("option", c.bytes);
    OptionValues r;
    LoadOptionFile(dir.string(), &r);
    EXPECT_EQ(r.music, c.music) << c.bytes.size();
    EXPECT_EQ(r.speed, c.speed) << c.bytes.size();
    EXPECT_EQ(r.autoMode, c.autoMode) << c.bytes.size();
  }
  OptionValues w;
  w.vibrate = 0;
  w.speed = 2;
  ASSERT_TRUE(SaveOptionFile(dir.string(), w));
  // The explicit length matters: without it the expected string would end at its first zero byte.
  EXPECT_EQ(File("option"), std::string("\1\0\0\0\1\0\0\0\1\0\0\0\0\0\0\0\2\0\0\0\0\0\0\0", 24));
}
}  // namespace
