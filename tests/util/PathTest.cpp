// Straight paths, quadratic curves and the spinner circle.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "save/Util.h"

namespace {
using Points = std::vector<std::pair<int, int>>;

// Runs PointMove into a buffer with one element more than it is told about and returns the stored
// points as whole numbers. The count starts at -1, so a call that never sets it gives an empty
// list, which matches none of the cases.
Points Move(int x0, int y0, int x1, int y1, int n, int capacity = 64) {
  CUtil util;
  // The fill value -99 lies outside the coordinates of the cases, so a changed spare element at
  // the end proves a write past the capacity.
  std::vector<Point2D> out(static_cast<size_t>(capacity) + 1, Point2D{-99, -99});
  int count = -1;
  util.PointMove(out.data(), x0, y0, x1, y1, n, &count, capacity);
  EXPECT_EQ(out[static_cast<size_t>(capacity)].x, -99) << "wrote past the capacity";
  Points p;
  for (int i = 0; i < count; ++i) p.emplace_back(static_cast<int>(out[i].x), static_cast<int>(out[i].y));
  return p;
}
}  // namespace

// Along the longer axis the first gap is n and the later ones are n + 1, until the end point
// closes the list: n = 4 over ten pixels gives 0, 4, 9, 10. The shorter axis takes the nearest
// pixel: in the steep case y = 5 belongs to x = 5 / 3, stored as 2.
TEST(UtilPath, StraightLines) {
  struct Case {
    int x0, y0, x1, y1, n, capacity;
    Points want;
  } cases[] = {
      {0, 0, 10, 0, 4, 64, {{0, 0}, {4, 0}, {9, 0}, {10, 0}}},
      {0, 0, 9, 0, 4, 64, {{0, 0}, {4, 0}, {9, 0}}},  // end already stored: not repeated
      {10, 0, 0, 0, 4, 64, {{10, 0}, {6, 0}, {1, 0}, {0, 0}}},
      {0, 0, 3, 9, 2, 64, {{0, 0}, {1, 2}, {2, 5}, {3, 8}, {3, 9}}},  // steep: y is the long axis
      {0, 0, 4, 4, 1, 64, {{0, 0}, {1, 1}, {3, 3}, {4, 4}}},
      {5, 5, 5, 5, 4, 64, {{5, 5}}},
      {0, 0, 7, 0, 0, 64, {{0, 0}, {7, 0}}},  // no step size: start and end only
      // Too long for the caller's array: cut, and the last point is still the end.
      {0, 0, 100, 0, 1, 3, {{0, 0}, {1, 0}, {100, 0}}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Move(c.x0, c.y0, c.x1, c.y1, c.n, c.capacity), c.want)
        << "(" << c.x0 << "," << c.y0 << ")-(" << c.x1 << "," << c.y1 << ") step " << c.n;
}

TEST(UtilPath, QuadraticCurve) {
  CUtil util;
  const Point2D control[3] = {{0, 0}, {40, -80}, {80, 0}};
  Point2D out[5];
  // Five points divide the curve parameter into quarters. At 0.25 the middle control point weighs
  // 2 * 0.75 * 0.25 = 0.375, so y is -80 * 0.375 = -30. The curve peaks at -40, half the height of
  // that control point.
  util.ComputeBezier3P(control, 5, out);
  const float want[5][2] = {{0, 0}, {20, -30}, {40, -40}, {60, -30}, {80, 0}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_FLOAT_EQ(out[i].x, want[i][0]) << i;
    EXPECT_FLOAT_EQ(out[i].y, want[i][1]) << i;
  }
  // Starting from -1 shows that the point really is written. One point is a case of its own
  // because there is no interval to divide the parameter by.
  Point2D one{-1, -1};
  util.ComputeBezier3P(control, 1, &one);  // a single point is the start
  EXPECT_FLOAT_EQ(one.x, 0);
  EXPECT_FLOAT_EQ(one.y, 0);
}

TEST(UtilPath, SpinnerCircleStartsNearestTheStartPoint) {
  CUtil util;
  struct Case {
    int cx, cy, sx, sy;
  } cases[] = {{400, 210, 400, 160}, {590, 310, 590, 290}};
  for (const Case& c : cases) {
    Point2D p[10];
    float angle[10];
    int count = 0;
    // Asks for 90 degrees to be added to the angles that the next PointCycle reports; the points
    // themselves stay where they are.
    util.SetAngleOffset(90);
    util.PointCycle(p, c.cx, c.cy, c.sx, c.sy, 36, &count, angle, 10);
    ASSERT_EQ(count, 10);
    const double r = std::hypot(c.sx - c.cx, c.sy - c.cy);
    // Neighbours are 36 degrees apart, so their distance is twice the radius times the sine of 18
    // degrees: about 30.9 for the first circle, whose radius is 50.
    const double chord = 2 * r * std::sin(18 * M_PI / 180);
    double firstDist = std::hypot(p[0].x - c.sx, p[0].y - c.sy);
    for (int i = 0; i < 10; ++i) {
      EXPECT_NEAR(std::hypot(p[i].x - c.cx, p[i].y - c.cy), r, 1.5) << i;
      EXPECT_GE(std::hypot(p[i].x - c.sx, p[i].y - c.sy), firstDist) << i;
      // The modulo also pairs the last point with the first, which checks that ten steps of 36
      // degrees close the ring.
      const Point2D& q = p[(i + 1) % 10];
      EXPECT_NEAR(std::hypot(q.x - p[i].x, q.y - p[i].y), chord, 2.0) << i;
      double deg = std::atan2(p[i].y - c.cy, p[i].x - c.cx) * 180 / M_PI + 90;
      // atan2 plus 90 lies between -90 and 270; adding 360 before fmod brings it into the same 0
      // to 360 range as the reported angles.
      deg = std::fmod(deg + 360, 360);
      EXPECT_GE(angle[i], 0);
      EXPECT_LT(angle[i], 360);
      // The remainder folds the difference into -180 to 180, so 359.9999 and 0.0001 count as
      // close.
      EXPECT_NEAR(std::remainder(angle[i] - deg, 360.0), 0, 1e-3) << i;
    }
    // The offset holds for one path only.
    util.PointCycle(p, c.cx, c.cy, c.sx, c.sy, 36, &count, angle, 10);
    EXPECT_NEAR(std::remainder(angle[0] - std::atan2(p[0].y - c.cy, p[0].x - c.cx) * 180 / M_PI, 360.0), 0, 1e-3);
  }
}

TEST(UtilPath, CircleStepsThatGiveNoPoints) {
  CUtil util;
  Point2D p[4];
  // Starting from -1 shows that a step of 0 still writes the count. A step above a full turn gives
  // no points either, and the angle array may be null.
  int count = -1;
  util.PointCycle(p, 0, 0, 0, 10, 0, &count, nullptr, 4);
  EXPECT_EQ(count, 0);
  util.PointCycle(p, 0, 0, 0, 10, 400, &count, nullptr, 4);
  EXPECT_EQ(count, 0);
  util.PointCycle(p, 0, 0, 0, 10, 36, &count, nullptr, 4);  // ten points asked, room for four
  EXPECT_EQ(count, 4);
}
