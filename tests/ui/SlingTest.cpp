// Slings: drags held within the edge, spring-back, flicks and their decay, horizontal rules,
// table limits and bad drag input, on a virtual clock.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "ShellReset.h"
#include "gfx/UICtrl.h"
#include "platform/Clock.h"
#include "core/FrameGlobals.h"

namespace {
// Scrolls sling lists through touches and Process calls, with a VirtualClock standing in for real
// time. The clock matters only between the last move and the release, where the elapsed
// milliseconds decide whether the gesture becomes a flick; spring-back and slowing are counted in
// Process calls. A sling's stored position goes negative as the list scrolls on, so Offset flips
// the sign and the tests read 0 as the start and max as the end.
class SlingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetShellState();
    SetClock(&clock);
    ui = std::make_unique<CUICtrl>();
  }
  void TearDown() override {
    // The clock is a member of the fixture and dies with it, so the global pointer to it has to be
    // cleared here.
    SetClock(nullptr);
    ResetShellState();
  }
  // A vertical list area 0..400 x 0..400 with offsets 0..max.
  void MakeList(int id, float max, int dir = 1) {
    ui->Create(UI_SLING, id, 0, 0, 400, 400);
    ui->SetSlingDir(id, dir);
    // The limits are set per axis, 1 for vertical and 0 for horizontal, and the axis must match
    // the sling's direction.
    ui->SetSlingMin(id, dir == 1 ? 1 : 0, 0);
    ui->SetSlingMax(id, dir == 1 ? 1 : 0, max);
  }
  float Offset(int id, int axis = 1) const { return -ui->GetSlingPos(id, axis); }

  VirtualClock clock;
  std::unique_ptr<CUICtrl> ui;
};

TEST_F(SlingTest, DragStopsAtTheEdgeAndSpringsBack) {
  // A drag may pull 12 pixels past either end. Moving by 100 would give offset -100 and is held at
  // -12; moving by -700 would give 700 and is held at 500 + 12. One frame of spring-back covers
  // those 12 pixels.
  struct Case {
    float dragBy, heldAt, restAt;
  } cases[] = {
      {100, -12, 0},     // pulled past the start
      {-700, 512, 500},  // pulled past the end
      {-120, 120, 120},  // inside the limits: stays where it was left
  };
  for (const Case& c : cases) {
    ui->Initialze();
    MakeList(1, 500);
    ui->TouchIn(200, 200);
    clock.AdvanceMillis(5);
    ui->TouchMove(200, 200 + c.dragBy);
    EXPECT_EQ(Offset(1), c.heldAt) << c.dragBy;
    ui->Process();  // still held: only the drag limit applies
    EXPECT_EQ(Offset(1), c.heldAt) << c.dragBy;
    clock.AdvanceMillis(100);  // a slow release: no flick
    ui->TouchOut(200, 200 + c.dragBy);
    EXPECT_EQ(ui->GetSling(1)->fling, UI_FLING_NONE);
    ui->Process();
    EXPECT_EQ(Offset(1), c.restAt) << c.dragBy;
    ui->Process();
    EXPECT_EQ(Offset(1), c.restAt) << c.dragBy;
  }
}

TEST_F(SlingTest, SpringReturnsTwelvePixelsPerFrame) {
  MakeList(1, 500);
  ui->SetSlingPos(1, 1, 40);  // offset -40, e.g. left there by the screen
  std::vector<float> offsets;
  for (int i = 0; i < 5; ++i) {
    ui->Process();
    offsets.push_back(Offset(1));
  }
  // The last step is only 4 pixels, because the spring stops at the edge and does not overshoot
  // it.
  EXPECT_EQ(offsets, (std::vector<float>{-28, -16, -4, 0, 0}));
}

TEST_F(SlingTest, FlickStartsCappedAndSlowsByTwoPerFrame) {
  MakeList(1, 2000);
  ui->TouchIn(200, 300);
  ui->TouchMove(200, 294);
  ui->TouchMove(200, 288);  // the last step is 6 pixels upwards
  clock.AdvanceMillis(10);
  // The release repeats the last position, so the flick's 6 pixels come from the final move and
  // not from the release.
  ui->TouchOut(200, 288);
  const _UISLING* s = ui->GetSling(1);
  EXPECT_EQ(s->fling, UI_FLING_UP);
  EXPECT_EQ(s->speed, 50);  // 6 x 20 = 120, limited to 50
  std::vector<float> offsets;
  // The speed falls from 50 by 2 a frame, so the list moves for 25 frames; the other five show
  // that it stays at rest.
  for (int i = 0; i < 30; ++i) {
    ui->Process();
    offsets.push_back(Offset(1));
  }
  EXPECT_EQ(offsets[0], 12 + 50);
  EXPECT_EQ(offsets[1], 12 + 50 + 48);
  EXPECT_EQ(offsets[2], 12 + 50 + 48 + 46);
  EXPECT_EQ(offsets[24], 12 + 650);  // 50 + 48 + ... + 2
  EXPECT_EQ(offsets[29], 12 + 650);
  EXPECT_EQ(s->fling, UI_FLING_NONE);
}

TEST_F(SlingTest, FlickRules) {
  struct Case {
    const char* name;
    int dir;
    float fromX, fromY, toX, toY;  // the last move
    int flingMs;
    int fling, speed;
  } cases[] = {
      {"down", 1, 200, 200, 200, 205, 10, UI_FLING_DOWN, 50},
      {"small vertical step", 1, 200, 200, 200, 203, 10, UI_FLING_NONE, 0},
      {"too slow", 1, 200, 200, 200, 230, 24, UI_FLING_NONE, 0},
      {"horizontal needs no minimum", 0, 200, 200, 201, 200, 10, UI_FLING_RIGHT, 20},
      {"left", 0, 200, 200, 190, 200, 10, UI_FLING_LEFT, 50},
      {"vertical motion on a horizontal list", 0, 200, 200, 200, 240, 10, UI_FLING_NONE, 0},
  };
  for (const Case& c : cases) {
    ui->Initialze();
    MakeList(1, 2000, c.dir);
    ui->TouchIn(c.fromX, c.fromY);
    // A move to the starting point fixes where the last step begins, so the step is exactly from
    // here to toX, toY. Its length times 20 gives the speed: 1 pixel gives 20, while 5 pixels give
    // 100, cut to 50.
    ui->TouchMove(c.fromX, c.fromY);
    ui->TouchMove(c.toX, c.toY);
    clock.AdvanceMillis(c.flingMs);
    ui->TouchOut(c.toX, c.toY);
    const _UISLING* s = ui->GetSling(1);
    EXPECT_EQ(s->fling, c.fling) << c.name;
    if (c.fling != UI_FLING_NONE) {
      EXPECT_EQ(s->speed, c.speed) << c.name;
    }
  }
}

TEST_F(SlingTest, FlingIntoTheEndIsStoppedAndSprungBack) {
  MakeList(1, 100);
  ui->TouchIn(200, 300);
  ui->TouchMove(200, 290);
  ui->TouchMove(200, 280);
  clock.AdvanceMillis(5);
  // The drag leaves the offset at 20 and the last step of 10 gives the full speed of 50. The first
  // frame reaches 70 and the second passes the end at 100, where the fling must give way to the
  // spring.
  ui->TouchOut(200, 280);
  float maxOffset = 0;
  for (int i = 0; i < 40; ++i) {
    ui->Process();
    maxOffset = std::max(maxOffset, Offset(1));
    EXPECT_LE(Offset(1), 100 + 12 + 12) << i;
  }
  EXPECT_GT(maxOffset, 100);
  EXPECT_EQ(Offset(1), 100);
}

TEST_F(SlingTest, RecreatedSlingKeepsItsScrollAndTheTableHoldsTwenty) {
  MakeList(1, 500);
  ui->SetSlingPos(1, 1, -240);
  ui->Destroy(1);
  // Destroy drops the sling but its scroll survives for the same id, so a list that is rebuilt
  // opens where it was left.
  ui->Create(UI_SLING, 1, 0, 0, 400, 400);
  EXPECT_EQ(ui->GetSlingPos(1, 1), -240);

  ui->Initialze();
  for (int id = 0; id < kUISlingMax + 1; ++id) ui->Create(UI_SLING, id, 0, 0, 10, 10);
  EXPECT_NE(ui->GetSling(kUISlingMax - 1), nullptr);
  EXPECT_EQ(ui->GetSling(kUISlingMax), nullptr);
  EXPECT_EQ(ui->GetSlotIndex(kUISlingMax), -1);
  EXPECT_EQ(ui->GetSlingPos(0, 2), -1000.0f);  // other axes are ignored
}

TEST_F(SlingTest, BadDragInputLeavesTheListUsable) {
  MakeList(1, 500);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  ui->TouchIn(200, 200);
  for (float v : {nan, inf, -inf}) {
    ui->TouchMove(200, v);
    ui->TouchMove(v, 200);
    ui->TouchOut(200, v);
    ui->Process();
  }
  EXPECT_EQ(Offset(1), 0);
  // This move still drags the list, which shows that the releases with bad coordinates above did
  // not end the touch.
  ui->TouchMove(200, -3e38f);  // far beyond the end: held at the edge
  EXPECT_EQ(Offset(1), 512);
  clock.AdvanceMillis(1);
  ui->TouchOut(200, 3e38f);  // a flick with an absurd step is capped
  EXPECT_LE(ui->GetSling(1)->speed, 50);
  for (int i = 0; i < 60; ++i) ui->Process();
  EXPECT_TRUE(std::isfinite(ui->GetSlingPos(1, 1)));
  EXPECT_GE(Offset(1), 0);
  EXPECT_LE(Offset(1), 500);
  ui->SetSlingPos(1, 1, nan);
  ui->SetSlingMax(1, 1, -50);  // negative maxima become 0
  // With the maximum now 0 the list has to spring back from at most 500. At 12 pixels a frame that
  // takes no more than 42 frames, so 60 are enough.
  for (int i = 0; i < 60; ++i) ui->Process();
  EXPECT_EQ(Offset(1), 0);
}
}  // namespace
