// Experience curves of generals and of the player.
#include <gtest/gtest.h>

#include <climits>

#include "battle/UnitCtrl.h"

namespace {

TEST(ExpCurve, WorkedValuesAndRounding) {
  EXPECT_EQ(CUnitCtrl::GetLevelExp(0), 0);
  EXPECT_EQ(CUnitCtrl::GetLevelExp(1), 16);   // 15.78 rounds up
  EXPECT_EQ(CUnitCtrl::GetLevelExp(2), 89);   // 89.25 rounds down
  EXPECT_EQ(CUnitCtrl::GetLevelExp(3), 246);
  // The next-level amount is the gap between two totals: 89 - 16 = 73.
  EXPECT_EQ(CUnitCtrl::GetNextExp(1), 89 - 16);
  EXPECT_EQ(CUnitCtrl::GetUserLevelExp(1), 63);
  EXPECT_EQ(CUnitCtrl::GetUserLevelExp(2), 357);
  EXPECT_EQ(CUnitCtrl::GetUserNextExp(1), 357 - 63);
}

TEST(ExpCurve, LevelUpBoundaries) {
  EXPECT_EQ(CUnitCtrl::CheckLevelUp(1, 0), 1);
  EXPECT_EQ(CUnitCtrl::CheckLevelUp(1, 16), 1);   // exactly complete stays
  EXPECT_EQ(CUnitCtrl::CheckLevelUp(1, 17), 2);
  // One call can climb several levels, here from 1 to 3, and a total that exactly completes level
  // 3 still stays there.
  EXPECT_EQ(CUnitCtrl::CheckLevelUp(1, 246), 3);
  EXPECT_EQ(CUnitCtrl::CheckLevelUp(1, 247), 4);
  EXPECT_EQ(CUnitCtrl::CheckLevelUp(5, 0), 5);    // never goes down
  EXPECT_EQ(CUnitCtrl::CheckUserLevelUp(1, 64), 2);
  EXPECT_EQ(CUnitCtrl::CheckUserLevelUp(1, CUnitCtrl::GetUserLevelExp(50)), 50);
}

TEST(ExpCurve, LevelsOutsideTheTableStayInRange) {
  EXPECT_EQ(CUnitCtrl::GetLevelExp(30000), CUnitCtrl::GetLevelExp(100));
  EXPECT_EQ(CUnitCtrl::GetLevelExp(-5), 0);
  // A positive result shows that the total did not overflow into a negative number.
  EXPECT_GT(CUnitCtrl::GetUserLevelExp(30000), 0);
  EXPECT_EQ(CUnitCtrl::CheckLevelUp(1, INT_MAX), 99);
  // A level above the cap comes down to 99 even with no experience.
  EXPECT_EQ(CUnitCtrl::CheckUserLevelUp(30000, 0), 99);
  // The totals must rise strictly, or two levels would share one boundary and CheckLevelUp could
  // not tell them apart.
  for (int n = 1; n < 100; ++n) ASSERT_GT(CUnitCtrl::GetLevelExp(n + 1), CUnitCtrl::GetLevelExp(n)) << n;
}

}  // namespace
