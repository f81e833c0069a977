// Clocks, save clock, timer catch-up, time texts, animation steps and the random table.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/Clock.h"
#include "save/Util.h"
#include "core/FrameGlobals.h"

namespace {
// A text that does not parse is reported as a failure, but the test goes on with whatever value is
// left in ms.
int64_t At(const char* text) {
  int64_t ms = 0;
  EXPECT_TRUE(ParseClockText(text, &ms)) << text;
  return ms;
}

// Installs a clock that moves only when the test moves it. TearDown takes it out again because the
// clock is a member and would otherwise be left dangling, and zeroes the global frame counter for
// the tests that follow.
class UtilClock : public ::testing::Test {
 protected:
  void SetUp() override { SetClock(&clock); }
  void TearDown() override {
    SetClock(nullptr);
    g_ProcTimer = 0;
  }
  VirtualClock clock;
  CUtil util;
};
}  // namespace

TEST(UtilRandom, TableIsTheCLibraryGeneratorFromItsInitialState) {
  // seed48 takes the lowest 16 bits first, so the state is 0x1234ABCD330E. It has to be set right
  // before the comparison because lrand48 keeps one state for the whole process.
  unsigned short initial[3] = {0x330E, 0xABCD, 0x1234};
  seed48(initial);
  CUtil util;
  const uint16_t* table = util.GetRandTable();
  // The remainder limits table entries to 0 through 1999, the same range that SetRandTable
  // accepts.
  for (int i = 0; i < kRandTableSize; ++i) ASSERT_EQ(table[i], lrand48() % 2000) << "entry " << i;
  // Pinned independently of the C library.
  EXPECT_EQ(table[0], 1618);
  EXPECT_EQ(table[1], 587);
  EXPECT_EQ(table[2], 1491);
}

TEST(UtilRandom, ReseedingFollowsTheCLibrarysSeeding) {
  // Zero, one, an ordinary time value and a negative seed; both generators must agree from the
  // first draw on.
  for (long seed : {0L, 1L, 1767607200L, -5L}) {
    srand48(seed);
    Rand48 ours;
    ours.Seed(seed);
    for (int i = 0; i < 5; ++i) ASSERT_EQ(ours.Next(), lrand48()) << "seed " << seed << " draw " << i;
  }
}

TEST(UtilRandom, RandWalksTheFirstThousandEntriesAndWraps) {
  CUtil util;
  const uint16_t* table = util.GetRandTable();
  for (int i = 0; i < kRandTableUsed; ++i) ASSERT_EQ(util.Rand(), table[i]) << "call " << i;
  EXPECT_EQ(util.GetRandCursor(), 0);
  // After the wrap the entry comes back whole: table[0] is 1618 although the argument is 7, so the
  // argument does not limit the result.
  EXPECT_EQ(util.Rand(7), table[0]);
}

TEST(UtilRandom, CursorAndTableFromOutsideAreChecked) {
  CUtil util;
  const uint16_t* table = util.GetRandTable();
  // Valid cursors are 0 to 999. A rejected one returns 0 and leaves the cursor alone; from 999 one
  // draw wraps to 0.
  EXPECT_EQ(util.SetRandCursor(-1), 0);
  EXPECT_EQ(util.SetRandCursor(1000), 0);
  EXPECT_EQ(util.GetRandCursor(), 0);
  ASSERT_EQ(util.SetRandCursor(999), 1);
  EXPECT_EQ(util.Rand(), table[999]);
  EXPECT_EQ(util.GetRandCursor(), 0);

  uint16_t good[3] = {0, 1999, 5};
  // 2000 is one too large. A single bad entry rejects the whole array, so table[1] keeps its old
  // value.
  uint16_t bad[3] = {1, 2000, 3};
  uint16_t before = table[1];
  EXPECT_EQ(util.SetRandTable(bad, 3), 0);
  EXPECT_EQ(table[1], before);
  ASSERT_EQ(util.SetRandTable(good, 3), 1);
  // Read through the pointer fetched at the start, so SetRandTable has to fill the existing table
  // in place.
  EXPECT_EQ(table[1], 1999);
}

TEST_F(UtilClock, MillisecondClockWrapsAt32Bits) {
  clock.SetWallMillis(At("2026-01-05T10:00:00"));
  uint32_t first = util._TimeGetTime();
  // Milliseconds since 1970 no longer fit into 32 bits, so the expected value is the low half.
  EXPECT_EQ(first, static_cast<uint32_t>(At("2026-01-05T10:00:00")));
  for (int i = 0; i < 60; ++i) clock.AdvanceFrame();
  // Unsigned subtraction gives the right distance even when the counter wraps in between. Sixty
  // frames make exactly 1000 ms, with no rounding loss per frame.
  EXPECT_EQ(static_cast<uint32_t>(util._TimeGetTime() - first), 1000u);
}

TEST_F(UtilClock, DateFieldsAndSaveClock) {
  clock.SetWallMillis(At("2026-03-05T10:20:30"));
  util.GetDate();
  // The fields follow the C library's tm: years since 1900, months and days of the year from 0,
  // Sunday as weekday 0. March 5 is day 31 + 28 + 4 = 63.
  EXPECT_EQ(util.m_Year, 126);
  EXPECT_EQ(util.m_Month, 2);
  EXPECT_EQ(util.m_Day, 5);
  EXPECT_EQ(util.m_Hour, 10);
  EXPECT_EQ(util.m_Min, 20);
  EXPECT_EQ(util.m_Sec, 30);
  EXPECT_EQ(util.m_WeekDay, 4);
  EXPECT_EQ(util.m_YearDay, 63);

  // The value is month index * 30 days + day of the month + time of day, in seconds. January 31
  // gives 31 days and February 1 gives 30 + 1, so the two are equal and differences across a
  // month's end are not real time.
  struct Case {
    const char* when;
    int64_t seconds;
  } cases[] = {
      {"2026-03-05T10:20:30", 20 * 60 + 30 + 10 * 3600 + 5 * 86400 + 2 * 2592000LL},
      {"2026-01-31T00:00:00", 31 * 86400},
      {"2026-02-01T00:00:00", 31 * 86400},  // every month counts as 30 days
      {"2027-02-01T00:00:00", 31 * 86400},  // the year is not part of it
      {"2026-12-31T23:59:59", 59 * 60 + 59 + 23 * 3600 + 31 * 86400 + 11 * 2592000LL},
  };
  for (const Case& c : cases) {
    clock.SetWallMillis(At(c.when));
    EXPECT_EQ(util.MakeCurDatelong(), c.seconds) << c.when;
  }
}

TEST_F(UtilClock, AccountTicketCatchesUpTimers) {
  clock.SetWallMillis(At("2026-04-10T12:00:00"));
  const int64_t now = util.MakeCurDatelong();
  // Once the deadline has passed by d seconds, d / period + 1 periods have ended and period - d %
  // period seconds remain, given in milliseconds. For d = 601 and a period of 300 that is 3 ended
  // and 299000 ms left.
  struct Case {
    int64_t deadline, period;
    int ended;
    int64_t timer;
  } cases[] = {
      {now + 10, 300, 0, 10000},
      {now, 300, 1, 300000},
      {now - 601, 300, 3, 299000},
      {now - 600, 300, 3, 300000},
      {now - 1, 300, 1, 299000},
      {now - 5, 0, 0, 0},  // no period: nothing ends, no division by zero
  };
  for (const Case& c : cases) {
    // Starting from -7 shows that the timer is written even where the expected value is 0.
    int64_t timer = -7;
    EXPECT_EQ(util.AccountTicket(&timer, c.deadline, c.period), c.ended) << "deadline now" << c.deadline - now;
    EXPECT_EQ(timer, c.timer) << "deadline now" << c.deadline - now;
  }
}

TEST(UtilText, TimeFormatAndStrings) {
  CUtil util;
  int h = -1, m = -1, s = -1;
  // 3723999 ms is 3600 + 120 + 3 seconds; the 999 ms left over are dropped, not rounded up.
  util.MakeTimeFormat(3723999, &h, &m, &s);
  EXPECT_EQ(h, 1);
  EXPECT_EQ(m, 2);
  EXPECT_EQ(s, 3);
  // Hours run past 24 without turning into days, and a null pointer skips a field that is not
  // wanted.
  util.MakeTimeFormat(90061000LL * 2, &h, nullptr, nullptr);  // 50 hours 2 min 2 s
  EXPECT_EQ(h, 50);

  EXPECT_EQ(util.MakeTimeString(5, 7), "05:07");
  EXPECT_EQ(util.MakeTimeString(10, 0), "10:00");
  // Two digits are a minimum width, so a longer first number is printed in full.
  EXPECT_EQ(util.MakeTimeString(123, 9), "123:09");
  EXPECT_EQ(util.MakeTimeString(1, 2, 3), "01:02:03");
  EXPECT_EQ(util.MakeTimeString(23, 59, 10), "23:59:10");
}

// The step is the frame counter divided by b. With pingPong it climbs to a itself and comes back,
// a cycle of 2 * a steps; without it the steps run from 0 to a - 1 and start again. Zero for a or
// b gives step 0, with no division by it.
TEST(UtilDelay, StepsFromTheFrameCounter) {
  CUtil util;
  struct Case {
    int a, b;
    bool pingPong;
    std::vector<int> steps;  // for frames 0, 1, 2, ...
  } cases[] = {
      {10, 1, true, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 1}},
      {3, 2, false, {0, 0, 1, 1, 2, 2, 0, 0, 1}},
      {2, 3, true, {0, 0, 0, 1, 1, 1, 2, 2, 2, 1, 1, 1, 0}},
      {0, 5, false, {0, 0}},
      {4, 0, true, {0, 0}},
  };
  for (const Case& c : cases) {
    for (size_t t = 0; t < c.steps.size(); ++t) {
      g_ProcTimer = static_cast<int>(t);
      EXPECT_EQ(util.GetDelay(c.a, c.b, c.pingPong), c.steps[t])
          << "a " << c.a << " b " << c.b << " frame " << t;
    }
  }
  // The counter is global, so it goes back to 0 for the tests that run later.
  g_ProcTimer = 0;
}
