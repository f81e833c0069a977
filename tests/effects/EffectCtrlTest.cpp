// The effect table: record search, every kind's motion and lifetime, side effects on battle state.
#include <gtest/gtest.h>

#include <vector>

#include "gfx/EffectCtrl.h"
#include "gfx/EffectGlobals.h"
#include "gfx/Graphics.h"

namespace {
class Effects : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!g_Grp) g_Grp = new Graphics();  // no renderer: draws do nothing but run
    fx.Init();
    g_TurnBack = 0;
    g_RoundShowTime = 0;
    g_ComboCnt = 0;
  }
  // Steps (Process then Draw) until record 0 is freed; returns the number of steps, or -1.
  int StepsToEnd(int limit = 400) {
    for (int step = 1; step <= limit; ++step) {
      fx.Process();
      fx.Draw();
      if (fx.Record(0).kind == 0) return step;
    }
    return -1;
  }
  CEffectCtrl fx;
};

TEST_F(Effects, SearchStartsAtTheIndexAndAFullTableDropsNewEffects) {
  for (int i = 0; i < CEffectCtrl::kRecords; ++i) fx.Create(1, i, 0, -1, -1, -1);
  EXPECT_EQ(fx.LiveCount(), 100);
  EXPECT_EQ(fx.SearchIndex(), 0);
  fx.Create(4, 5, 5, 99, -1, -1);
  EXPECT_EQ(fx.SearchIndex(), 0);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(fx.Record(i).kind, 1);
  // Records 0..4 live, search index 0: the next effect takes record 5, the index becomes 1.
  for (int i = 5; i < 100; ++i) fx.Destroy(i);
  fx.Create(6, 50, 60, 7, -1, -1);
  EXPECT_EQ(fx.Record(5).kind, 6);
  EXPECT_EQ(fx.Record(5).counter, -1);
  EXPECT_FLOAT_EQ(fx.Record(5).x, 50);
  EXPECT_EQ(fx.Record(5).value, 7);
  EXPECT_EQ(fx.SearchIndex(), 1);
  fx.Destroy(-1);
  fx.Destroy(100);
}

TEST_F(Effects, EveryKindLivesItsNumberOfSteps) {
  struct Case {
    int kind, x, y, value, value2, value3, steps;
  };
  const Case cases[] = {
      {1, 100, 100, 1, -1, -1, 9},     {2, 100, 100, -1, -1, -1, 9},   {4, 100, 100, 123, -1, -1, 29},
      {5, 100, 100, 456, -1, -1, 29},  {6, 100, 100, 7, -1, -1, 29},   {7, 1200, 240, 3, 0, -1, 100},
      {8, 800, 200, 0, 0, -1, 90},     {9, 800, 200, 0, 0, -1, 90},    {10, 300, 200, 53, 81, -1, 66},
      {11, 400, 240, -1, -1, -1, 61},  {12, 120, 30, -1, -1, -1, 28},  {13, 540, 240, 5, 1, -1, 55},
      {13, 260, 240, 5, -1, -1, 55},   {14, 200, 200, 4, -1, -1, 81},  {15, 200, 200, -1, -1, -1, 29},
      {16, 200, 200, -1, -1, -1, 81},  {17, 400, 240, -1, -1, -1, 121},
  };
  g_ComboCnt = 20;
  for (const auto& c : cases) {
    fx.Init();
    fx.Create(c.kind, c.x, c.y, c.value, c.value2, c.value3);
    EXPECT_EQ(StepsToEnd(), c.steps) << "kind " << c.kind;
  }
  // Kinds outside the table are neither updated nor ended.
  fx.Init();
  fx.Create(3, 10, 10, 0, 0, 0);
  fx.Create(18, 10, 10, 0, 0, 0);
  for (int i = 0; i < 500; ++i) fx.Process();
  EXPECT_EQ(fx.Record(0).counter, -1);
  EXPECT_EQ(fx.LiveCount(), 2);
}

TEST_F(Effects, RisingNumberFadesInWhileItRises) {
  fx.Create(4, 100, 200, 55, -1, -1);
  std::vector<int> alpha;
  for (int i = 0; i < 28; ++i) {
    fx.Process();
    alpha.push_back(fx.Record(0).value2);
  }
  EXPECT_FLOAT_EQ(fx.Record(0).y, 172);
  EXPECT_EQ(alpha[0], 9);
  EXPECT_EQ(alpha[1], 19);
  EXPECT_EQ(alpha.back(), 255);
  EXPECT_EQ(fx.Record(0).value, 55);
}

// The banner is only a picture: how long it holds the turn track is the battle rules' count, so the
// battle's flags are left as they are.
TEST_F(Effects, RoundBannerSlidesInHoldsAndLeavesTheBattleStateAlone) {
  for (int value : {1, 2}) {
    fx.Init();
    g_RoundShowTime = 1;
    fx.Create(7, 1200, 240, value, 0, -1);
    int steps = 0;
    float maxVeil = 0;
    for (int step = 1; fx.Record(0).kind == 7; ++step) {
      g_TurnBack = 1;
      fx.Process();
      steps = step;
      EXPECT_EQ(g_TurnBack, 1);
      if (step == 20) {
        EXPECT_FLOAT_EQ(fx.Record(0).x, 400);
        EXPECT_EQ(fx.Record(0).value2, 1);
        EXPECT_EQ((fx.Record(0).value3 + 1) * 8, 160);
      }
      if (step == 79) {
        EXPECT_FLOAT_EQ(fx.Record(0).x, 400);
      }
      if (step == 80) {
        EXPECT_FLOAT_EQ(fx.Record(0).x, 360);
      }
      if (fx.Record(0).kind == 7) maxVeil = std::max(maxVeil, static_cast<float>(fx.Record(0).value3));
    }
    EXPECT_EQ(g_RoundShowTime, 1);
    EXPECT_EQ(maxVeil, 19);
    EXPECT_EQ(steps, 100) << "value " << value;
  }
}

TEST_F(Effects, CutInSlidesInAndOutOnEitherSide) {
  struct Case {
    int x, side;
    float in, out;  // x after the slide-in and at the last step
  } cases[] = {{540, 1, 460, 560}, {260, -1, 340, 240}};
  for (const auto& c : cases) {
    fx.Init();
    fx.Create(13, c.x, 240, 9, c.side, -1);
    for (int i = 0; i < 4; ++i) fx.Process();
    EXPECT_FLOAT_EQ(fx.Record(0).x, c.in);
    for (int i = 4; i < 49; ++i) fx.Process();
    EXPECT_FLOAT_EQ(fx.Record(0).x, c.in);
    for (int i = 49; i < 54; ++i) fx.Process();
    EXPECT_FLOAT_EQ(fx.Record(0).x, c.out);
    EXPECT_EQ(fx.Record(0).counter, 53);
  }
}

TEST_F(Effects, CaptionsScaleAndFade) {
  // Kind 15 grows to value 11 (scale 1.55) by counter 5, holds, shrinks back to 0 at counter 27.
  fx.Create(15, 100, 100, -1, -1, -1);
  std::vector<int> v;
  for (int i = 0; i < 28; ++i) {
    fx.Process();
    v.push_back(fx.Record(0).value);
  }
  EXPECT_EQ(v[5], 11);
  EXPECT_EQ(v[16], 11);
  EXPECT_EQ(v[17], 10);
  EXPECT_EQ(v[27], 0);
  // Kind 14 drifts up by half a pixel and stays opaque for 61 steps.
  fx.Init();
  fx.Create(14, 100, 100, 2, -1, -1);
  for (int i = 0; i < 61; ++i) fx.Process();
  EXPECT_EQ(fx.Record(0).value2, -1);
  EXPECT_FLOAT_EQ(fx.Record(0).y, 69.5f);
  fx.Process();
  EXPECT_EQ(fx.Record(0).value2, 0);
}

TEST_F(Effects, ComboSpinsOnceWhileGrowingThenBack) {
  fx.Create(17, 400, 240, -1, -1, -1);
  std::vector<int> value, turn;
  for (int i = 0; i < 120; ++i) {
    fx.Process();
    value.push_back(fx.Record(0).value);
    turn.push_back(fx.Record(0).value2);
  }
  EXPECT_EQ(value[10], 10);
  EXPECT_EQ(turn[10], 10);  // one full turn of 36 degrees a step
  EXPECT_EQ(turn[11], 0);
  EXPECT_EQ(value[59], 10);
  EXPECT_EQ(value[69], 0);
  EXPECT_EQ(turn[69], -10);
  EXPECT_EQ(value[119], 0);
}

TEST(EffectPictures, BoxAndBandFramesByCounter) {
  const int box[][2] = {{-1, 0}, {0, 0}, {4, 1}, {8, 0}, {31, 1}, {32, 2}, {55, 7}, {56, 7}, {120, 7}};
  for (auto [counter, pic] : box) EXPECT_EQ(EffectBoxPicture(counter), pic) << counter;
  const int band[][2] = {{-1, 0}, {0, 0}, {3, 1}, {4, 3}, {5, 3}, {6, 4}, {15, 8}, {16, 3}, {51, 8}, {52, 9}};
  for (auto [counter, frame] : band) EXPECT_EQ(EffectBandFrame(counter), frame) << counter;
}
}  // namespace
