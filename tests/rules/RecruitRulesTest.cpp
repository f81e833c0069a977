// The recruiting rules on the built game data, without a screen: the summon grades over many
// draws, which generals and items a draw may give, the shop's rebuild bands and purchases, and the
// jail's recruit, favour and exile.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "ProfileFixture.h"
#include "battle/UnitCtrl.h"
#include "data/UnitList.h"
#include "data/UnitTable.h"
#include "save/Encryption.h"
#include "save/Inventory.h"
#include "save/JailRules.h"
#include "save/Profile.h"
#include "save/RandTable.h"
#include "save/SaveCalls.h"
#include "save/ShopRules.h"
#include "save/SummonRules.h"
#include "save/Util.h"

namespace {

class Recruiting : public ProfileFixture {
 protected:
  void TearDown() override {
    g_SummonFixedUnit = 0;
    ProfileFixture::TearDown();
  }
  static int Gold() { return g_Enc->GetValue(&g_Jewel); }
  static void SetGold(int v) { g_Enc->SetValue(&g_Jewel, v); }
  const _UNITINFO* Info(int unit) const { return g_UnitTable->GetUnitInfo(g_UnitTable->FindUnitInfoSlot(unit)); }
};

// 10,000 draws of each kind on the generator: the grade shares follow the written bands.
TEST_F(Recruiting, TenThousandSummonsFollowTheGradeBands) {
  struct Kind {
    int kind;
    std::map<int, double> share;  // grade -> expected share
  } kinds[] = {
      {kSummonSingle, {{2, 0.70}, {3, 0.27}, {4, 0.025}, {5, 0.005}}},
      {kSummonHonour, {{0, 0.60}, {1, 0.30}, {2, 0.08}, {3, 0.02}}},
      {kSummonItem, {{1, 0.60}, {2, 0.30}, {3, 0.08}, {4, 0.02}}},
  };
  constexpr int kDraws = 10000;
  for (const Kind& k : kinds) {
    std::map<int, int> counts;
    for (int i = 0; i < kDraws; ++i) {
      const int drawn = DrawSummon(k.kind);
      ASSERT_GE(drawn, 0);
      if (k.kind == kSummonItem) {
        const _ITEMINFO* item = inv_->GetItemInfo(drawn - 10000);
        ASSERT_NE(item, nullptr);
        ASSERT_LT(item->num[kItemNumId], 1000);  // never an icon item
        ++counts[item->num[kItemNumGrade]];
      } else {
        ASSERT_LT(drawn, 500) << "a boss was drawn";
        ++counts[Info(drawn)->baseGrade];
      }
      // The bag and the roster are emptied so that every draw is given.
      inv_->Init();
    }
    for (const auto& [grade, share] : k.share) {
      // Three standard deviations of a binomial share, and never under a tenth of a percent.
      const double sd = std::sqrt(share * (1 - share) / kDraws);
      EXPECT_NEAR(counts[grade] / static_cast<double>(kDraws), share, std::max(3 * sd, 0.001))
          << "kind " << k.kind << " grade " << grade;
    }
    int total = 0;
    for (const auto& [grade, n] : counts) total += n;
    EXPECT_EQ(total, kDraws) << "grades outside the bands for kind " << k.kind;
  }
}

TEST_F(Recruiting, SummonPricesFreeTimerAndTheTutorialsGeneral) {
  // A single draw is free only while the timer is 0, and restarts it; then it costs 30.
  SetGold(30);
  g_GetChaTimer = 0;
  EXPECT_EQ(PayForSummon(kSummonSingle), kSummonFree);
  EXPECT_EQ(g_GetChaTimer, kFreeSummonPeriod);
  EXPECT_EQ(g_SaveCalls->MarkCount(kSecTimerInfo), 1);
  EXPECT_EQ(Gold(), 30);
  EXPECT_EQ(PayForSummon(kSummonSingle), kSummonPaid);
  EXPECT_EQ(Gold(), 0);
  // Short by one coin: refused, nothing taken.
  SetGold(29);
  EXPECT_EQ(PayForSummon(kSummonSingle), kSummonNoGold);
  SetGold(269);
  EXPECT_EQ(PayForSummon(kSummonTen), kSummonNoGold);
  EXPECT_EQ(Gold(), 269);
  EXPECT_EQ(g_AchSuccCnt[5], 0);
  SetGold(270);
  EXPECT_EQ(PayForSummon(kSummonTen), kSummonPaid);
  EXPECT_EQ(Gold(), 0);
  EXPECT_EQ(g_AchSuccCnt[5], 1);
  g_Enc->SetValue(&g_HonnerPoint, 199);
  EXPECT_EQ(PayForSummon(kSummonHonour), kSummonNoHonour);
  g_Enc->SetValue(&g_HonnerPoint, 200);
  EXPECT_EQ(PayForSummon(kSummonHonour), kSummonPaid);
  EXPECT_EQ(g_Enc->GetValue(&g_HonnerPoint), 0);
  EXPECT_EQ(g_daySuccCnt[7], 1);

  // While the lobby tutorial runs every general draw gives its fixed general.
  g_SummonFixedUnit = kTutorialSummonUnit;
  for (int i = 0; i < 5; ++i) EXPECT_EQ(DrawSummon(kSummonTen), kTutorialSummonUnit);
  EXPECT_EQ(inv_->m_GetUnitCnt, 5);
}

TEST_F(Recruiting, AGradeWithoutGeneralsDrawsTheNextLowerOne) {
  // Take the grade-5 generals out of the drawable catalogue (they become grade 9): a grade-5 draw
  // then gives a grade-4 general.
  for (int i = 0; i < g_OrgLoadUnit; ++i)
    if (g_UnitTable->m_UnitInfo[i].baseGrade == 5) g_UnitTable->m_UnitInfo[i].baseGrade = 9;
  for (int i = 0; i < 200; ++i) {
    const int slot = DrawSummonGeneral(5);
    ASSERT_GE(slot, 0);
    EXPECT_EQ(g_UnitTable->m_UnitInfo[slot].baseGrade, 4);
    EXPECT_LT(g_LoadUnitInfo[slot], 500);
  }
}

TEST_F(Recruiting, WineCostsTenForOneAndNinetyNineForEleven) {
  struct Case {
    int gold, count;
    bool bought;
    int goldAfter, wineAfter;
  } cases[] = {{10, 1, true, 0, 1}, {9, 1, false, 9, 0}, {99, 11, true, 0, 11}, {98, 11, false, 98, 0},
               {500, 2, false, 500, 0}};
  for (const Case& c : cases) {
    SetGold(c.gold);
    g_Enc->SetValue(&g_MiJu, 0);
    EXPECT_EQ(BuyWine(c.count), c.bought) << c.gold << " for " << c.count;
    EXPECT_EQ(Gold(), c.goldAfter);
    EXPECT_EQ(g_Enc->GetValue(&g_MiJu), c.wineAfter);
  }
}

// Many rebuilds: every offer is unsold and lies in its band; jewels carry no option.
TEST_F(Recruiting, ShopRebuildsStayInTheirBands) {
  std::map<int, int> grades;
  for (int round = 0; round < 300; ++round) {
    g_SellState[3] = 1;
    SetRefreshTime();
    for (int s = 0; s < kShopSlots; ++s) {
      const _ITEMINFO* item = inv_->GetItemInfo(g_SellList[s]);
      ASSERT_NE(item, nullptr);
      const int grade = item->num[kItemNumGrade];
      ++grades[grade];
      const ShopBand* band = nullptr;
      for (const ShopBand& b : kShopBands)
        if (b.grade == grade) band = &b;
      ASSERT_NE(band, nullptr) << "grade " << grade;
      EXPECT_EQ(g_SellState[s], 0);
      EXPECT_EQ(g_SellType[s], band->currency);
      EXPECT_GE(g_SellPrice[s], band->priceBase);
      EXPECT_LT(g_SellPrice[s], band->priceBase + band->priceSpan);
      const int num = item->num[kItemNumId];
      EXPECT_LT(num, 1000);
      if (num >= kJewelFirst && num <= kJewelLast) {
        EXPECT_EQ(g_SellItemOption[s], -1);
      } else {
        EXPECT_EQ(g_SellItemOption[s], 3 + item->num[kItemNumKind]);
        EXPECT_GE(g_SellItemOptionValue[s], band->optionBase);
        EXPECT_LT(g_SellItemOptionValue[s], band->optionBase + band->optionSpan);
      }
    }
  }
  // 3,600 offers reach every band; the top one (1 %) about 36 times.
  EXPECT_EQ(grades.size(), 5u);
  EXPECT_GT(grades[4], 10);
  EXPECT_GT(grades[0], grades[1]);
}

TEST_F(Recruiting, ShopBuysOnceAndRefusesWithoutTakingAnything) {
  SetRefreshTime();
  g_SellType[0] = 0;
  g_SellPrice[0] = 120;
  g_SellType[1] = 1;
  g_SellPrice[1] = 5000;
  SetGold(120);
  g_Enc->SetValue(&g_Gold, 4999);
  g_SaveCalls->ClearMarks();
  EXPECT_EQ(BuyShopItem(1), kShopNoBrass);
  EXPECT_EQ(g_SaveCalls->TotalMarks(), 0);
  EXPECT_EQ(BuyShopItem(0), kShopBought);
  EXPECT_EQ(Gold(), 0);
  EXPECT_EQ(inv_->m_ItemIdx[0], g_SellList[0]);
  EXPECT_EQ(inv_->m_ItemOption[0], g_SellItemOption[0]);
  for (int sec : {kSecInventory, kSecData, kSecShopInfo}) EXPECT_EQ(g_SaveCalls->MarkCount(sec), 1) << sec;
  SetGold(500);
  EXPECT_EQ(BuyShopItem(0), kShopSold);
  EXPECT_EQ(Gold(), 500);
  // A full bag refuses before the price is paid.
  for (int s = 0; s < kItemSlotMax; ++s) inv_->m_ItemIdx[s] = 0;
  g_SellType[2] = 0;
  g_SellPrice[2] = 1;
  EXPECT_EQ(BuyShopItem(2), kShopBagFull);
  EXPECT_EQ(Gold(), 500);
  // The paid refresh: 9 coins are not enough, 10 are.
  SetGold(9);
  EXPECT_FALSE(RefreshShopPaid());
  EXPECT_EQ(g_SellState[0], 1);
  SetGold(10);
  EXPECT_TRUE(RefreshShopPaid());
  EXPECT_EQ(Gold(), 0);
  EXPECT_EQ(g_SellState[0], 0);
}

class Jail : public Recruiting {
 protected:
  void SetUp() override {
    Recruiting::SetUp();
    g_GameSwitch[0] = 2;  // jailed whatever the roll
    ASSERT_EQ(inv_->InsertJailUnit(200, -1), 1);  // grade 0
    g_GameSwitch[0] = 2;
    ASSERT_EQ(inv_->InsertJailUnit(2, -1), 1);  // grade 3
    g_SaveCalls->ClearMarks();
  }
};

TEST_F(Jail, RecruitPricesFailuresAndSuccess) {
  _JAILUNIT& p = inv_->m_JailUnit[1];
  p.appointRate = 0;  // every try fails
  p.timeLeft = 5400000;
  SetGold(1000);
  // Each failure advances the counter by two: free, then 20, then 80, then the last price (160).
  const int prices[] = {0, 20, 80, 160, 160};
  for (int price : prices) {
    const int before = Gold();
    EXPECT_EQ(TryRecruit(1), kRecruitFailed);
    EXPECT_EQ(before - Gold(), price);
  }
  EXPECT_EQ(p.reserved, 10);
  EXPECT_EQ(p.timeLeft, 0);  // an hour off each time, never below 0
  EXPECT_EQ(AppointPrice(1), 10);
  // Short of the price: refused, nothing changes.
  SetGold(159);
  EXPECT_EQ(TryRecruit(1), kRecruitNoGold);
  EXPECT_EQ(p.reserved, 10);
  EXPECT_EQ(Gold(), 159);
  // A sure chance: the general joins at its default grade and leaves the jail at once.
  inv_->m_JailUnit[0].appointRate = 100;
  g_SaveCalls->ClearMarks();
  EXPECT_EQ(TryRecruit(0), kRecruitJoined);
  EXPECT_EQ(inv_->m_JailCnt, 1);
  EXPECT_EQ(inv_->m_JailUnit[0].unitNum, 2);
  EXPECT_EQ(inv_->m_GetUnit[inv_->m_GetUnitCnt - 1].unitNum, 200);
  for (int sec : {kSecJailInfo, kSecData, kSecParty}) EXPECT_GE(g_SaveCalls->MarkCount(sec), 1) << sec;
  // The escaped one goes when the jail looks.
  EXPECT_EQ(RemoveEscaped(), 1);
  EXPECT_EQ(inv_->m_JailCnt, 0);
}

TEST_F(Jail, FavourIsCappedAndExilePaysByGrade) {
  _JAILUNIT& p = inv_->m_JailUnit[1];  // grade 3: 10 wine a gift, +10
  p.appointRate = 95;
  g_Enc->SetValue(&g_MiJu, 19);
  EXPECT_EQ(GiveFavour(1), kFavourGiven);
  EXPECT_EQ(p.appointRate, 100);
  EXPECT_EQ(g_Enc->GetValue(&g_MiJu), 9);
  EXPECT_EQ(GiveFavour(1), kFavourFull);
  p.appointRate = 50;
  EXPECT_EQ(GiveFavour(1), kFavourNoWine);
  EXPECT_EQ(g_Enc->GetValue(&g_MiJu), 9);
  EXPECT_EQ(p.appointRate, 50);
  g_Enc->SetValue(&g_Gold, 0);
  EXPECT_EQ(ExileJail(1), 3500);
  EXPECT_EQ(g_Enc->GetValue(&g_Gold), 3500);
  EXPECT_EQ(ExileJail(0), 350);
  EXPECT_EQ(inv_->m_JailCnt, 0);
  EXPECT_EQ(ExileJail(0), -1);
}
}  // namespace
