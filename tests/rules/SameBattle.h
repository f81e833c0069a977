#pragma once
// The determinism check both battle tests make: for each cursor the same battle twice gives the
// same hash and length, and speed 2 gives the same hash in fewer frames.
#include <gtest/gtest.h>

#include <initializer_list>

#include "SimWorld.h"
#include "battle/BattleGlobals.h"

inline void ExpectTheSameBattleAtEitherSpeed(SimWorld& world, std::initializer_list<int> cursors) {
  for (int cursor : cursors) {
    g_SpeedMode = 1;
    const AutoBattleOutcome a = world.Run(cursor);
    const AutoBattleOutcome b = world.Run(cursor);
    g_SpeedMode = 2;
    const AutoBattleOutcome fast = world.Run(cursor);
    g_SpeedMode = 1;
    ASSERT_NE(a.result, 0) << cursor;
    EXPECT_EQ(a.hash, b.hash) << cursor;
    EXPECT_EQ(a.frames, b.frames) << cursor;
    EXPECT_EQ(a.hash, fast.hash) << "speed 2 changes only the pace, cursor " << cursor;
    EXPECT_LT(fast.frames, a.frames) << cursor;
  }
}
