// Buttons and message boxes of the control table: presses, cancels, click timing, the screen-wide
// filters, hit rectangles, table limits and bad input.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "ShellReset.h"
#include "UiTestSupport.h"
#include "gfx/UICtrl.h"
#include "core/FrameGlobals.h"

namespace {
// Drives a CUICtrl table directly, without the frame loop: a test creates controls, feeds touches,
// and calls Process once for each frame it wants to pass. Results are read in two ways, from the
// table's own getters and from the messages that the MessageScreen in g_Proc has recorded. Timing
// is therefore counted in Process calls, not in real time. Tests that run several cases call
// Initialze between them, because creating an id that still exists changes nothing.
class ButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetShellState();
    sheets = std::make_unique<UiSheets>();
    g_Proc = screen = new MessageScreen();
    ui = std::make_unique<CUICtrl>();
  }
  void TearDown() override {
    // These two globals filter presses, and ScreenWideFilters ends with g_PeopleBarState at 2.
    // Clearing them keeps one test's filter from reaching the next.
    g_PopUp = 0;
    g_PeopleBarState = 0;
    sheets.reset();
    ResetShellState();
  }
  // A button whose hit rectangle is 150 < x < 250, 175 < y < 225.
  void MakeButton(int id, float x = 200, float y = 200) {
    // The size is passed as 0, 0; the 100 by 50 hit rectangle comes with the picture set on the
    // next line, so both calls are needed before a touch can land.
    ui->Create(UI_BUTTON, id, x, y, 0, 0);
    ui->SetImage(id, kTestButtonSlot, 0);
  }
  // Runs frames; returns the frame numbers (1-based) in which a click of id arrived.
  std::vector<int> Frames(int n, int id) {
    std::vector<int> at;
    for (int f = 1; f <= n; ++f) {
      // Messages pile up over frames, so only those added by this Process call are looked at. Two
      // clicks in one frame would list the frame twice and fail the comparison.
      const size_t before = screen->messages.size();
      ui->Process();
      for (size_t i = before; i < screen->messages.size(); ++i)
        if (screen->messages[i] == Message{0, id, UI_EVENT_CLICK, 0}) at.push_back(f);
    }
    return at;
  }

  std::unique_ptr<UiSheets> sheets;
  MessageScreen* screen = nullptr;
  std::unique_ptr<CUICtrl> ui;
};

TEST_F(ButtonTest, GesturesAndWhenTheClickArrives) {
  // An 'f' step uses only frames and the touch steps use only x and y; the unused fields are
  // filled with 0.
  struct Step {
    char op;  // 'i' in, 'm' move, 'o' out, 'f' run frames
    float x, y;
    int frames;
  };
  struct Case {
    const char* name;
    int attr;
    std::vector<Step> steps;
    std::vector<int> clickFrames;  // frame numbers counted over all 'f' steps
  } cases[] = {
      {"release inside after a full press: three frames later", 2,
       {{'i', 200, 200, 0}, {'f', 0, 0, 3}, {'o', 210, 205, 0}, {'f', 0, 0, 5}}, {6}},
      {"quick tap before any frame", 2, {{'i', 200, 200, 0}, {'o', 200, 200, 0}, {'f', 0, 0, 3}}, {1}},
      {"move out then release", 2,
       {{'i', 200, 200, 0}, {'f', 0, 0, 3}, {'m', 300, 200, 0}, {'o', 300, 200, 0}, {'f', 0, 0, 6}}, {}},
      {"move out and back in does not re-arm", 2,
       {{'i', 200, 200, 0}, {'m', 300, 200, 0}, {'m', 200, 200, 0}, {'o', 200, 200, 0}, {'f', 0, 0, 6}}, {}},
      {"release outside", 2, {{'i', 200, 200, 0}, {'o', 260, 200, 0}, {'f', 0, 0, 6}}, {}},
      {"attr 1 fires on the first frame of the press only", 1,
       {{'i', 200, 200, 0}, {'f', 0, 0, 4}, {'o', 200, 200, 0}, {'f', 0, 0, 4}}, {1}},
  };
  for (const Case& c : cases) {
    ui->Initialze();
    screen->messages.clear();
    MakeButton(7);
    ui->SetAttr(7, c.attr);
    std::vector<int> got;
    int frame = 0;
    for (const Step& s : c.steps) {
      if (s.op == 'i') ui->TouchIn(s.x, s.y);
      if (s.op == 'm') ui->TouchMove(s.x, s.y);
      if (s.op == 'o') ui->TouchOut(s.x, s.y);
      if (s.op == 'f') {
        // Frames counts from 1 on each call, so the frames of earlier 'f' steps are added. In the
        // first case 3 frames pass before the release and the click comes in the third frame after
        // it: 3 + 3 = 6.
        for (int f : Frames(s.frames, 7)) got.push_back(frame + f);
        frame += s.frames;
      }
    }
    EXPECT_EQ(got, c.clickFrames) << c.name;
    // Every gesture, clicked or cancelled, must end with the button idle and at full size, or the
    // next press would start from a half-finished state.
    EXPECT_EQ(ui->GetState(7), UI_BTN_IDLE) << c.name;
    EXPECT_FLOAT_EQ(ui->GetSize(7), 1.0f) << c.name;
  }
}

TEST_F(ButtonTest, ShrinksToPressedSizeAndGrowsBack) {
  MakeButton(7);
  ui->TouchIn(200, 200);
  std::vector<float> sizes;
  for (int i = 0; i < 4; ++i) {
    ui->Process();
    sizes.push_back(ui->GetSize(7));
  }
  ui->TouchOut(200, 200);
  for (int i = 0; i < 3; ++i) {
    ui->Process();
    sizes.push_back(ui->GetSize(7));
  }
  // The size drops by 0.04 a frame and stops at 0.92 while the finger is down. The release follows
  // the fourth sample, so the fifth is 0.96 and the sixth 1.0. With the click timing tested above,
  // the click arrives one frame after full size is reached.
  const float want[] = {0.96f, 0.92f, 0.92f, 0.92f, 0.96f, 1.0f, 1.0f};
  ASSERT_EQ(sizes.size(), 7u);
  for (size_t i = 0; i < sizes.size(); ++i) EXPECT_NEAR(sizes[i], want[i], 1e-4) << "step " << i;
}

TEST_F(ButtonTest, FirstInRecordOrderTakesTheTouch) {
  MakeButton(30);
  // This button covers 170 < x < 270, so the touch at 210 lies in both. Button 30 wins because it
  // was created first and holds the earlier record; the smaller id 20 gives no priority.
  MakeButton(20, 220, 200);  // overlaps 170 < x < 250
  ui->TouchIn(210, 200);
  EXPECT_EQ(ui->GetState(30), UI_BTN_PRESSED);
  EXPECT_EQ(ui->GetState(20), UI_BTN_IDLE);

  ui->Initialze();
  MakeButton(30);
  MakeButton(20, 220, 200);
  ui->SetEnable(30, 0);  // a disabled button lets the touch through
  ui->TouchIn(210, 200);
  EXPECT_EQ(ui->GetState(30), UI_BTN_IDLE);
  EXPECT_EQ(ui->GetState(20), UI_BTN_PRESSED);
}

TEST_F(ButtonTest, ScreenWideFilters) {
  // A popUp of 1 blocks button 10 but lets 673 and 674 through. A peopleBar of 1 blocks button
  // 105, while 0 and -1 leave it free.
  struct Case {
    int popUp, peopleBar, id;
    bool pressed;
  } cases[] = {
      {0, 0, 10, true},   {1, 0, 10, false},  {1, 0, 673, true}, {1, 0, 674, true},
      {0, 1, 105, false}, {0, 0, 105, true},  {0, -1, 105, true}, {0, 2, 106, true},
  };
  for (const Case& c : cases) {
    ui->Initialze();
    g_PopUp = c.popUp;
    g_PeopleBarState = c.peopleBar;
    MakeButton(c.id);
    ui->TouchIn(200, 200);
    EXPECT_EQ(ui->GetState(c.id) == UI_BTN_PRESSED, c.pressed) << c.id << " popup " << c.popUp;
    // Pressing one button by id ignores the filters.
    ui->SetState(c.id, UI_BTN_IDLE);
    // This overload names its button and returns 1 when the press is taken. The state was put back
    // to idle first, so the result does not depend on whether the filtered touch got through.
    EXPECT_EQ(ui->TouchIn(c.id, 200.0f, 200.0f), 1) << c.id;
  }
}

TEST_F(ButtonTest, HitRectangleIsStrictAndFollowsOffsetAndClickArea) {
  // area is x, y, width, height, and four times -1 means no click area. An offset of 30, -10 moves
  // the hit rectangle to 180 < x < 280, 165 < y < 215, so 270, 170 hits and 160, 200 misses. The
  // click area counts its far edge: 210, 210 presses with area 190 + 20, whereas 250 on the plain
  // rectangle does not.
  struct Case {
    int mergeX, mergeY;
    int area[4];
    float x, y;
    bool pressed;
  } cases[] = {
      {0, 0, {-1, -1, -1, -1}, 151, 176, true},  {0, 0, {-1, -1, -1, -1}, 150, 200, false},
      {0, 0, {-1, -1, -1, -1}, 250, 200, false}, {0, 0, {-1, -1, -1, -1}, 249, 224, true},
      {0, 0, {-1, -1, -1, -1}, 200, 225, false}, {30, -10, {-1, -1, -1, -1}, 270, 170, true},
      {30, -10, {-1, -1, -1, -1}, 160, 200, false}, {0, 0, {190, 190, 20, 20}, 200, 200, true},
      {0, 0, {190, 190, 20, 20}, 210, 210, true},   {0, 0, {190, 190, 20, 20}, 230, 200, false},
  };
  for (const Case& c : cases) {
    ui->Initialze();
    MakeButton(5);
    ui->SetMergy(5, c.mergeX, c.mergeY);
    ui->SetClickArea(5, c.area[0], c.area[1], c.area[2], c.area[3]);
    ui->TouchIn(c.x, c.y);
    EXPECT_EQ(ui->GetState(5) == UI_BTN_PRESSED, c.pressed) << c.x << "," << c.y << " offset " << c.mergeX;
  }
  // The click area only gates the press: moving out of it keeps the button pressed.
  ui->Initialze();
  MakeButton(5);
  ui->SetClickArea(5, 190, 190, 20, 20);
  ui->TouchIn(200, 200);
  ui->TouchMove(240, 200);
  EXPECT_EQ(ui->GetState(5), UI_BTN_PRESSED);
  // isAreaIn tests the hit rectangle and not the click area: 240 is outside 190..210 but inside
  // 150..250.
  EXPECT_TRUE(ui->isAreaIn(5, 240, 200));
  EXPECT_FALSE(ui->isAreaIn(5, 260, 200));
}

TEST_F(ButtonTest, MissingIdsGiveDefaultsAndChangeNothing) {
  MakeButton(1);
  ui->SetImage(99, 3, 4);
  ui->SetPos(99, 10, 10);
  ui->SetState(99, 1);
  ui->Destroy(99);
  // The outputs start at 0, so reading -1 shows that the call wrote its default instead of leaving
  // them alone. Defaults differ by getter: -1 for states and slots, -100 for positions, -1000 for
  // slings and move points.
  int slot = 0, frame = 0;
  ui->GetImage(99, &slot, &frame);
  EXPECT_EQ(slot, -1);
  EXPECT_EQ(frame, -1);
  float x = 0, y = 0;
  ui->GetPos(99, &x, &y);
  EXPECT_EQ(x, -100.0f);
  EXPECT_EQ(y, -100.0f);
  EXPECT_EQ(ui->GetState(99), -1);
  EXPECT_EQ(ui->GetEnable(99), -1);
  EXPECT_EQ(ui->GetShow(99), -1);
  EXPECT_EQ(ui->GetSlotIndex(99), -1);
  EXPECT_EQ(ui->GetSize(99), 1.0f);
  EXPECT_EQ(ui->GetSlingPos(99, 1), -1000.0f);
  EXPECT_EQ(ui->TouchIn(99, 200.0f, 200.0f), 0);
  EXPECT_FALSE(ui->isAreaIn(99, 200, 200));
  int mx = 0, my = 0;
  ui->GetMovePoint(99, &mx, &my);
  EXPECT_EQ(mx, -1000);
  EXPECT_EQ(ui->GetMoveState(99), -1);
  // The existing control is untouched and a second Create with its id changes nothing.
  ui->Create(UI_BUTTON, 1, 500, 500, 0, 0);
  ui->GetPos(1, &x, &y);
  EXPECT_EQ(x, 200.0f);
  // Still one record: neither the setters on id 99 nor the repeated Create added another.
  EXPECT_EQ(ui->GetCount(), 1);
}

TEST_F(ButtonTest, FullTablesAndBadCoordinatesAreHarmless) {
  // Filling an empty table gives each id the record of the same number. The last five find no free
  // record and are dropped.
  for (int id = 0; id < kUICtrlMax + 5; ++id) ui->Create(UI_BUTTON, id, 0, 0, 0, 0);
  EXPECT_EQ(ui->GetSlotIndex(kUICtrlMax - 1), kUICtrlMax - 1);
  EXPECT_EQ(ui->GetSlotIndex(kUICtrlMax), -1);
  ui->Destroy(3);
  ui->Create(UI_BUTTON, 5000, 0, 0, 0, 0);
  EXPECT_EQ(ui->GetSlotIndex(5000), 3);  // the freed record is reused

  ui->Initialze();
  MakeButton(1);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  for (float v : {nan, inf, -inf, 3e38f, -3e38f}) {
    ui->TouchIn(v, 200);
    ui->TouchIn(200, v);
    ui->TouchMove(v, v);
    ui->TouchOut(v, v);
    ui->SetPos(1, v, v);
    // Id 2 is refused for nan and both infinities, then created at 3e38. By the time -3e38 comes
    // round the id exists and Create is ignored, which is why button 2 ends at the positive limit
    // while button 1, moved by SetPos each time, ends at the negative one.
    ui->Create(UI_BUTTON, 2, v, 0, 0, 0);
    ui->Process();
  }
  EXPECT_EQ(ui->GetState(1), UI_BTN_IDLE);
  // Finite values far off the screen are kept within bounds; values that are not finite are refused.
  float x = 0, y = 0;
  ui->GetPos(1, &x, &y);
  EXPECT_EQ(x, -kUICoordLimit);
  ui->GetPos(2, &x, &y);
  EXPECT_EQ(x, kUICoordLimit);
  ui->Draw();
  // Ids outside the record's range are refused rather than cut.
  ui->Create(UI_BUTTON, 70000, 0, 0, 0, 0);
  EXPECT_EQ(ui->GetSlotIndex(70000), -1);
  // 70000 - 65536 = 4464 is the id that would appear if the number were cut to 16 bits.
  EXPECT_EQ(ui->GetSlotIndex(70000 - 65536), -1);
}

TEST_F(ButtonTest, CopyAndRestoreBringTheControlsBack) {
  MakeButton(1);
  MakeButton(2, 400, 200);
  ui->CopyState();
  ui->Destroy(1);
  ui->Destroy(2);
  // Button 50 takes up a freed record, so the restore has to replace the table's contents and not
  // just add the missing buttons.
  MakeButton(50);
  ui->RestoreState();
  EXPECT_EQ(ui->GetSlotIndex(1), 0);
  EXPECT_EQ(ui->GetSlotIndex(2), 1);
  EXPECT_EQ(ui->GetSlotIndex(50), -1);
  ui->TouchIn(200, 200);
  EXPECT_EQ(ui->GetState(1), UI_BTN_PRESSED);
}

TEST_F(ButtonTest, MessageBoxGrowsReportsOpenAndShrinksAway) {
  ui->Create(UI_MSGBOX, 40, 400, 240, 400, 240);
  std::vector<std::pair<int, int>> sizes;
  // Zero means not open yet and also keeps the loop running; the first message ends it.
  int openedAt = 0;
  for (int f = 1; f <= 12 && !openedAt; ++f) {
    ui->Process();
    const _UICTRL* c = ui->GetCtrl(40);
    sizes.emplace_back(c->boxW, c->boxH);
    if (!screen->messages.empty()) openedAt = f;
  }
  // Width 120 -> 170 -> 220 -> ... -> 400, then height 120 -> 150 -> ... -> 240.
  const std::vector<std::pair<int, int>> want = {{170, 120}, {220, 120}, {270, 120}, {320, 120}, {370, 120},
                                                 {400, 120}, {400, 150}, {400, 180}, {400, 210}, {400, 240}};
  EXPECT_EQ(sizes, want);
  // Width grows by 50 and is cut at 400, which takes 6 frames; height then grows by 30 for 4
  // frames. The open message comes in the same frame as the final size.
  EXPECT_EQ(openedAt, 10);
  EXPECT_EQ(screen->messages, (std::vector<Message>{{0, 40, UI_EVENT_BOX_OPEN, 0}}));
  EXPECT_EQ(ui->GetState(40), UI_BOX_OPEN);
  ui->Process();
  EXPECT_EQ(screen->messages.size(), 1u);  // reported once

  ui->SetState(40, UI_BOX_CLOSING);
  int frames = 0;
  // The limit of 30 makes a box that never vanishes fail the count below instead of hanging the
  // test.
  while (ui->GetSlotIndex(40) != -1 && frames < 30) {
    ui->Process();
    ++frames;
  }
  EXPECT_EQ(frames, 4 + 6);  // height 240 -> 120 in 4 steps, then width 400 -> 120 in 6
}

TEST_F(ButtonTest, MovePointsWalkTheirWaypoints) {
  // The path runs from 0, 0 to 10, 0 and then to 10, 10, each leg with its own speed. The move
  // state is 0 on the way and 1 on arrival.
  const int xs[] = {10, 10}, ys[] = {0, 10}, speeds[] = {1, 4};
  ui->CreateMovePoint(3, 0, 0, xs, ys, speeds, 2);
  int frames = 0;
  while (ui->GetMoveState(3) == 0 && frames < 200) {
    ui->Process();
    ++frames;
  }
  EXPECT_EQ(ui->GetMoveState(3), 1);
  int x = 0, y = 0;
  ui->GetMovePoint(3, &x, &y);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 10);
  EXPECT_LT(frames, 40);

  // The table holds fifty; more are ignored, an existing id is not re-created.
  for (int id = 100; id < 100 + kUIMovePointMax + 1; ++id) ui->CreateMovePoint(id, 1, 1, xs, ys, speeds, 2);
  // Point 3 already holds one of the fifty places, so 49 new ones fit, ids 100 to 148. Id 150, the
  // last one tried, is absent.
  EXPECT_EQ(ui->GetMoveState(100 + kUIMovePointMax - 2), 0);
  EXPECT_EQ(ui->GetMoveState(100 + kUIMovePointMax), -1);
  ui->CreateMovePoint(3, 50, 50, xs, ys, speeds, 2);
  ui->GetMovePoint(3, &x, &y);
  EXPECT_EQ(x, 10);
  // Restarting and bad waypoint counts.
  const int far[] = {2000000000};
  ui->ReMovePoint(3, 0, 0, xs, ys, speeds, -4);  // no waypoints: arrived at once
  EXPECT_EQ(ui->GetMoveState(3), 1);
  // The old point must go first, since creating an existing id is ignored. far has a single
  // element, so the waypoint count passed next must not exceed 1.
  ui->DestroyMovePoint(3);
  ui->CreateMovePoint(3, 0, 0, far, far, speeds, 1);
  for (int i = 0; i < 3; ++i) ui->Process();
  ui->GetMovePoint(3, &x, &y);
  EXPECT_LE(x, 100000);
}
}  // namespace
