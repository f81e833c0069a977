// A new player's first town: the country choice, the tutorial battle it leads to and its resume,
// the first town after the tutorial; the attendance board.
#include <gtest/gtest.h>

#include "LobbyFixture.h"
#include "RunProgram.h"
#include "battle/BattleGlobals.h"
#include "battle/BattleInfo.h"
#include "core/FrameGlobals.h"
#include "gfx/PopupCtrl.h"
#include "lobby/LobbyIds.h"
#include "lobby/attend/Attend.h"
#include "lobby/country/SelectCountry.h"
#include "save/Encryption.h"
#include "save/FileManager.h"
#include "save/Inventory.h"
#include "save/Profile.h"

namespace {
using CountryTest = LobbyTest;

// Reads the section as it stands on disk, so a save that is still queued does not show.
std::string Section(const char* name) { return ReadText(g_FileManager->DataDir() + "/" + name); }

TEST_F(CountryTest, EachCountryGivesItsGeneralsAndAsksForTheTutorialBattle) {
  for (int k = 0; k < 3; ++k) {
    // The country screen comes up only in a first game, and choosing a country ends that, so every
    // round needs a new profile.
    SetUp();
    ASSERT_EQ(g_FirstGame, 1);
    OpenLobby();
    ASSERT_EQ(lobby->Mode(), 663);
    Click(105);  // only the country buttons answer
    EXPECT_EQ(lobby->Mode(), 663);
    Click(lobby_ctrl::kCountryFirst + k);
    g_FileManager->FastProcess();
    EXPECT_EQ(lobby->Mode(), 0);
    for (int i = 0; i < 3; ++i) {
      // The party holds positions in the roster, not unit numbers, so each has to be looked up
      // before it is compared.
      const _GETUNIT* u = g_Inventory->GetUnit(g_Inventory->m_Party[i]);
      ASSERT_NE(u, nullptr);
      EXPECT_EQ(u->unitNum, kCountryUnits[k][i]) << k;
      EXPECT_EQ(g_Inventory->m_SeizeParty[i], g_Inventory->m_Party[i]);
    }
    EXPECT_EQ(g_Tutorial, 1);
    EXPECT_EQ(g_GameSwitch[9], 5);
    EXPECT_EQ(Section("version"), "0;");
    EXPECT_EQ(Section("tuto"), "1;");
    // The fields run from g_GameSwitch[1] to g_GameSwitch[9]: eight zeros, then the 5 as the
    // ninth.
    EXPECT_EQ(Section("gameswitch"), "0;0;0;0;0;0;0;0;5;");
    // -1 marks an empty slot: three of the five party places are filled.
    EXPECT_EQ(Section("party").rfind("0;1;2;-1;-1;0;1;2;0;1;2;-1;-1;", 0), 0u) << Section("party");
    ASSERT_EQ(PopupCode(), lobby_code::kTutorialBattle);
    ConfirmPopup();
    EXPECT_EQ(NextState, PROC_GAME);
    EXPECT_EQ(g_BattleType, BATTLE_TUTORIAL);
    EXPECT_STREQ(g_BattleInfo.title, "첫 출진");  // the tutorial battle's file is loaded
    TearDown();
  }
}

TEST_F(CountryTest, AnUnfoughtTutorialStartsAgainAtTheNextEntry) {
  MakeReturningPlayer();
  // The same value the country choice leaves behind. Entering the lobby with it starts the battle
  // without a question or a click.
  g_GameSwitch[9] = 5;
  OpenLobby();
  EXPECT_EQ(NextState, PROC_GAME);
  EXPECT_EQ(g_BattleType, BATTLE_TUTORIAL);
}

TEST_F(CountryTest, TheFirstTownAfterTheTutorialKeepsItsOutcome) {
  MakeReturningPlayer();
  g_Tutorial = 1;
  g_GameSwitch[1] = 1;
  OpenLobby();
  EXPECT_EQ(g_Enc->GetValue(&g_Jewel), 100);
  EXPECT_EQ(g_Tutorial, 0);
  EXPECT_EQ(g_GameSwitch[1], 0);
  EXPECT_EQ(g_AutoMode, 1);
  EXPECT_EQ(Section("tuto"), "0;");
  // The first field is g_GameSwitch[1], so this shows its reset was saved as well.
  EXPECT_EQ(Section("gameswitch").rfind("0;", 0), 0u);
  EXPECT_EQ(NextState, -1);
  EXPECT_EQ(lobby->Mode(), 0);
}

TEST_F(CountryTest, AttendanceIgnoresTouchesWhileItSpinsInThenClosesOnTheNext) {
  MakeReturningPlayer();
  OpenLobby();
  // Closing the board goes on to the tutorial question when a tutorial is pending, and to no popup
  // otherwise.
  for (bool tutorial : {false, true}) {
    g_Tutorial = tutorial ? 1 : 0;
    lobby->InitAttend();
    ASSERT_EQ(lobby->Mode(), 667);
    // Stops one frame short of the full spin, so the first touch is ignored; the single frame
    // after it makes the next touch count.
    for (int f = 0; f < kAttendOpenFrames - 1; ++f) lobby->Process();
    lobby->TouchIn(400, 240, 0);
    EXPECT_EQ(lobby->Mode(), 667);
    lobby->Process();
    lobby->TouchIn(400, 240, 0);
    EXPECT_EQ(lobby->Mode(), 0);
    EXPECT_EQ(PopupCode(), tutorial ? lobby_code::kTutorialBattle : -100);
    while (g_PopupCtrl && g_PopupCtrl->isPopCtrl()) g_PopupCtrl->Destroy();
  }
}

TEST_F(CountryTest, TheStartNoticeLeadsToTheCountryOrTheAttendance) {
  MakeReturningPlayer();
  OpenLobby();
  g_Start = 1;
  // Sends the message directly, as if the notice's button had been pressed, so no notice needs to
  // be open.
  lobby->SendMess(MSG_POPUP_BUTTON, lobby_code::kStartNotice, 0, 0);
  EXPECT_EQ(lobby->Mode(), 667);
  EXPECT_EQ(g_Start, 0);
  // The board is closed first so that the second message starts from the town again.
  lobby->FreeAttend();
  // With this set the same message leads to the country choice instead of the attendance board.
  g_FirstGame = 1;
  lobby->SendMess(MSG_POPUP_BUTTON, lobby_code::kStartNotice, 0, 0);
  EXPECT_EQ(lobby->Mode(), 663);
}
}  // namespace
