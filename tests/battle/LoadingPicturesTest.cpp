// The lobby and battle loadings with the real drawing layer and the built pictures: every slot the
// screens draw from is filled, and a second loading replaces the loose pictures instead of piling up.
#include <gtest/gtest.h>

#include <memory>

#include "BattleFixture.h"
#include "HeadlessGL.h"
#include "battle/BattleGlobals.h"
#include "gfx/EffectGlobals.h"
#include "gfx/Graphics.h"
#include "platform/Files.h"
#include "shell/LoadManager.h"
#include "shell/BattlePictures.h"
#include "shell/LobbyImages.h"
#include "core/FrameGlobals.h"

namespace {

class LoadingPictures : public BattleWorld {
 protected:
  void SetUp() override {
    BattleWorld::SetUp();
    HeadlessApp();
    FilesSetAssetRoot(STONEHARBORS_ASSETS);
    grp = std::make_unique<Graphics>();
    g_Grp = grp.get();
  }
  void TearDown() override {
    g_LobbyImages.Release();
    for (Sprite*& s : g_Image) {
      if (s) g_Grp->UnloadImage(s);
      s = nullptr;
    }
    for (Sprite*& s : g_ImageMapObj) {
      if (s) g_Grp->UnloadImage(s);
      s = nullptr;
    }
    for (Sprite*& s : g_ImgBox) {
      if (s) g_Grp->UnloadImage(s);
      s = nullptr;
    }
    g_Grp = nullptr;
    grp.reset();
    g_ProcState = 0;
    BattleWorld::TearDown();
  }
  void Run(int state) {
    g_ProcState = state;
    CLoadManager lm;
    while (!lm.IsDone()) lm.Process();
  }
  std::unique_ptr<Graphics> grp;
};

TEST_F(LoadingPictures, LobbyLoadingFillsItsSheetsAndTheHolder) {
  inv->SetParty(1, Own(10, 0, 1, 0));
  Run(1);
  for (int slot : {18, 19, 20, 21, 23, 28, 34, 43, 204, 372, 423}) EXPECT_GT(grp->GetSpriteCount(slot), 0) << slot;
  EXPECT_GT(grp->GetSpriteCount(64), 0);   // the party's general in place 1
  EXPECT_EQ(grp->GetSpriteCount(63), 0);   // place 0 is empty
  EXPECT_NE(grp->GetNumberFont(9), nullptr);
  for (Sprite* s : g_LobbyImages.m_GetChaBack) EXPECT_NE(s, nullptr);
  for (Sprite* s : g_LobbyImages.m_GetStar) EXPECT_NE(s, nullptr);
  EXPECT_NE(g_LobbyImages.m_GetTitle, nullptr);
  EXPECT_NE(g_ImgBox[8], nullptr);
  Run(1);  // the second time replaces the loose pictures
  EXPECT_NE(g_LobbyImages.m_GetMark, nullptr);
}

TEST_F(LoadingPictures, BattleLoadingFillsMapUnitAndInterfacePictures) {
  inv->SetParty(0, Own(10, 0, 1, 0));
  g_BattleInfo.map = 5;
  g_BattleInfo.unitId[0][0] = 10;
  g_BattleInfo.unitLv[0][0] = 1;
  Run(2);
  EXPECT_NE(g_Image[8], nullptr);                      // the map
  EXPECT_NE(g_ImageMapObj[28], nullptr);               // map 5 has three decoration rows
  for (int i : {10, 15, 23, 32, 37, 47, 48, 57, 60, 62, 73, 74}) EXPECT_NE(g_Image[i], nullptr) << i;
  EXPECT_EQ(g_Image[75], nullptr);                     // only in a real-time match
  EXPECT_GT(grp->GetSpriteCount(88), 0);               // the one picture set both sides share
  EXPECT_EQ(grp->GetSpriteCount(89), 0);
  EXPECT_GT(grp->GetSpriteCount(181), 0);              // skill names of slots 0 and 5
  EXPECT_GT(grp->GetSpriteCount(186), 0);
  EXPECT_GT(grp->GetSpriteCount(10), 0);               // skill icon of place 0
  for (int slot : {5, 6, 7, 8, 9, 202, 210, 215, 219}) EXPECT_GT(grp->GetSpriteCount(slot), 0) << slot;

  // a battle on another map drops the decorations the first map had
  g_BattleInfo.map = 3;
  Run(2);
  EXPECT_NE(g_ImageMapObj[0], nullptr);
  EXPECT_EQ(g_ImageMapObj[10], nullptr);
  EXPECT_EQ(g_ImageMapObj[28], nullptr);
}

}  // namespace
