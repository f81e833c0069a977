/*
 * Checks that the virtual clock keeps exact time over many frames, that clock text is either
 * parsed into the right date or refused, and that asset paths stay under the asset root.
 */
#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "platform/Files.h"

namespace {
TEST(VirtualClockTest, SixtyFramesAreExactlyOneSecond) {
  VirtualClock clock(1000);
  for (int i = 0; i < 59; ++i) clock.AdvanceFrame();
  // 59 frames of 1/60 s are 983.33 ms, read as 983. The fraction must be kept for the 60th frame
  // to land on 1000.
  EXPECT_EQ(clock.WallMillis(), 1000 + 983);
  clock.AdvanceFrame();
  EXPECT_EQ(clock.WallMillis(), 2000);
  // An hour of frames: a step rounded to 17 ms would end 72 seconds ahead.
  for (int i = 0; i < 3600 * 60; ++i) clock.AdvanceFrame();
  EXPECT_EQ(clock.WallMillis(), 2000 + 3600 * 1000);
}

TEST(ClockTextTest, ParsesValidTimesAndRefusesOthers) {
  struct Case {
    const char* text;
    bool ok;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, weekday = 0;
  } cases[] = {
      {"2026-12-22T20:50:31", true, 2026, 12, 22, 20, 50, 31, 2},
      {"2024-02-29T00:00:00", true, 2024, 2, 29, 0, 0, 0, 4},
      {"2023-02-29T00:00:00", false},
      {"2026-13-01T00:00:00", false},
      {"2026-01-01 00:00:00", false},
      {"2026-01-01T00:00:00Z", false},
      {"", false},
  };
  for (const Case& c : cases) {
    int64_t ms = 0;
    ASSERT_EQ(ParseClockText(c.text, &ms), c.ok) << c.text;
    // Refused texts have no date to compare.
    if (!c.ok) continue;
    VirtualClock clock(ms);
    LocalDateTime t = clock.Local();
    EXPECT_EQ(t.year, c.year) << c.text;
    EXPECT_EQ(t.month, c.month);
    EXPECT_EQ(t.day, c.day);
    EXPECT_EQ(t.hour, c.hour);
    EXPECT_EQ(t.minute, c.minute);
    EXPECT_EQ(t.second, c.second);
    EXPECT_EQ(t.weekday, c.weekday);
  }
}

TEST(FilesTest, AssetPathsCannotClimbOutOfTheAssetRoot) {
  FilesSetAssetRoot("/data/assets");
  EXPECT_EQ(FilesAssetPath("unit/unit.inf"), "/data/assets/unit/unit.inf");
  EXPECT_EQ(FilesAssetPath("../secret"), "");
  // Goes down one folder and up two, so it ends above the root although it starts inside.
  EXPECT_EQ(FilesAssetPath("unit/../../x"), "");
  EXPECT_EQ(FilesAssetPath("/etc/passwd"), "");
  EXPECT_EQ(FilesAssetPath(""), "");
}
}  // namespace
