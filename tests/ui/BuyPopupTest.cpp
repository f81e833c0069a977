// The currency exchange popups through the frame loop's touch routing: offers bought or refused for
// want of gold coins, the row and close edges, the data file each purchase writes, and the pictures
// the food and wine popups load outside the lobby. (The town's "+" buttons that open them belong to
// the lobby; here the popup is opened by setting g_BuyPopup as they do.)
#include <gtest/gtest.h>

#include <filesystem>

#include "HeadlessGL.h"
#include "ShellReset.h"
#include "TestScreen.h"
#include "core/FrameGlobals.h"
#include "gfx/Graphics.h"
#include "gfx/PopupCtrl.h"
#include "platform/Files.h"
#include "RunProgram.h"
#include "save/Encryption.h"
#include "save/FileManager.h"
#include "save/Profile.h"
#include "save/SaveCalls.h"
#include "shell/BuyPopup.h"
#include "shell/MainFrame.h"

namespace {
class BuyPopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessApp();
    ResetShellState();
    if (!g_Enc) g_Enc = new CEncryption();
    InitProfile();
    g_PopupCtrl = new CPopupCtrl();
    g_Proc = new TestScreen(&log_);
    log_.clear();
    g_SaveCalls->ClearMarks();
  }
  void TearDown() override { ResetShellState(); }
  void Touch(int x, int y) {
    const TouchPoint t{0, static_cast<float>(x), 480.0f - static_cast<float>(y)};
    g_MainFrame->TouchesBegan({t});
  }
  int Get(_ENUMBER& n) { return g_Enc->GetValue(&n); }
  std::vector<std::string> log_;
};

TEST_F(BuyPopupTest, AnOfferIsPaidInGoldCoinsOrAsksForMore) {
  struct Case {
    int popup, row, y;  // the row's middle
    _ENUMBER* currency;
    int amount, price;
  } cases[] = {
      {2, 4, 112 + 4 * 48 + 20, &g_Gold, 200000, 150},
      {3, 3, 160 + 3 * 48 + 20, &g_Token, 99, 40},
      {4, 1, 218 + 48 + 20, &g_MiJu, 11, 99},
  };
  for (const Case& c : cases) {
    for (int jewels : {c.price - 1, c.price}) {
      SetUp();
      g_Enc->SetValue(&g_Jewel, jewels);
      const int before = Get(*c.currency);
      g_BuyPopup = c.popup;
      Touch(400, c.y);
      const bool bought = jewels >= c.price;
      EXPECT_EQ(g_BuyPopup, 0) << "either way the popup closes";
      EXPECT_EQ(Get(*c.currency) - before, bought ? c.amount : 0) << c.popup << " with " << jewels;
      EXPECT_EQ(Get(g_Jewel), bought ? 0 : jewels);
      EXPECT_EQ(g_SaveCalls->MarkCount(kSecData), bought ? 1 : 0) << "a purchase saves the data";
      ASSERT_EQ(g_PopupCtrl->GetCount(), 1);
      EXPECT_EQ(g_PopupCtrl->GetCode(0), bought ? -1 : 1) << "success notice or the 'buy gold coins?' question";
      EXPECT_EQ(g_PopupCtrl->GetCurPopupStyle(), bought ? 2 : 1);
      EXPECT_TRUE(log_.empty()) << "the screen never sees the touch";
    }
  }
}

TEST_F(BuyPopupTest, APurchaseIsInTheDataFileAfterwards) {
  const std::string dir = MakeTempDir("buy");
  g_FileManager->SetDataDir(dir);
  g_FileManager->SetUploadInfoRead(true);
  InstallSaveSink();
  g_Enc->SetValue(&g_Jewel, 60);
  const int gold = Get(g_Gold);
  g_BuyPopup = 2;
  Touch(400, 112 + 2 * 48 + 20);  // 55000 brass coins for 50 gold coins
  ASSERT_TRUE(g_FileManager->HasPending()) << "the purchase queued the data section";
  g_FileManager->FastProcess();
  ASSERT_TRUE(std::filesystem::exists(dir + "/data"));

  // A fresh start reads the purchase back from the file.
  InitProfile();
  g_FileManager->LoadData();
  g_FileManager->FastProcess();
  EXPECT_EQ(Get(g_Jewel), 10);
  EXPECT_EQ(Get(g_Gold), gold + 55000);
  g_SaveCalls->SetSink(nullptr);
  std::filesystem::remove_all(dir);
}

TEST_F(BuyPopupTest, RowsAreHitBelowTheirTopToFortyOneBelowAndTheCloseAreaCloses) {
  // Food: rows from y 160, x 251..544; close 511..547 x 111..151.
  struct Case {
    int x, y;
    int bought;  // the row bought, -1 none
    bool closes;
  } cases[] = {
      {400, 160, -1, false}, {400, 161, 0, true},  {400, 201, 0, true},  {400, 202, -1, false},
      {251, 180, 0, true},   {544, 180, 0, true},  {250, 180, -1, false}, {545, 180, -1, false},
      {529, 130, -1, true},  {511, 111, -1, true}, {548, 130, -1, false}, {20, 20, -1, false},
  };
  for (const Case& c : cases) {
    SetUp();
    g_Enc->SetValue(&g_Jewel, 1000);
    const int food = Get(g_Token);
    g_BuyPopup = 3;
    Touch(c.x, c.y);
    EXPECT_EQ(g_BuyPopup, c.closes ? 0 : 3) << c.x << "," << c.y;
    EXPECT_EQ(Get(g_Token) - food, c.bought == 0 ? 10 : 0) << c.x << "," << c.y;
  }
}

TEST_F(BuyPopupTest, FoodAndWineLoadTheirPicturesOutsideTheLobby) {
  const std::string oldRoot = FilesAssetRoot();
  FilesSetAssetRoot(STONEHARBORS_ASSETS);
  g_Grp->UnloadSprite(19);
  g_Grp->UnloadSprite(20);
  g_BuyPopup = 4;
  HeadlessApp().GetRenderer().BeginFrame();
  Draw_BuyPopup();
  EXPECT_GT(g_Grp->GetSpriteCount(19), 23) << "the gold-coin icon's sheet";
  EXPECT_GT(g_Grp->GetSpriteCount(20), 2) << "the close button's sheet";
  FilesSetAssetRoot(oldRoot);
}
}  // namespace
