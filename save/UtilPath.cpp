// Point paths of CUtil: straight lines, quadratic curves and the spinner circle.
#include <cmath>
#include <cstdlib>

#include "platform/Log.h"
#include "save/Util.h"

// Walks the line in whole pixels with an integer error term: the longer axis moves on each pass,
// the shorter one only when the error has reached zero. Every coordinate is thus exact and no
// rounding builds up.
void CUtil::PointMove(Point2D* out, int x0, int y0, int x1, int y1, int n, int* count, int capacity) {
  int stored = 0;
  auto store = [&](int x, int y) {
    if (stored < capacity) out[stored++] = Point2D{static_cast<float>(x), static_cast<float>(y)};
  };
  if (!out || capacity <= 0) {
    if (count) *count = 0;
    return;
  }
  store(x0, y0);

  int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
  int sx = x1 >= x0 ? 1 : -1, sy = y1 >= y0 ? 1 : -1;
  bool xLong = dx >= dy;
  int longLen = xLong ? dx : dy, shortLen = xLong ? dy : dx;
  int err = 2 * shortLen - longLen;
  int x = x0, y = y0;
  // Starting at 1 makes the first gap one step shorter than the later ones. For a flat line from 0
  // to 10 with n = 4, the stored x values are 0, 4, 9 and then the end point 10. With n = 0 the
  // counter never matches, leaving just the two ends.
  int steps = 1;
  bool full = false;
  for (int i = 0; i < longLen; ++i) {
    if (err >= 0) {
      if (xLong) y += sy; else x += sx;
      err -= 2 * longLen;
    }
    if (xLong) x += sx; else y += sy;
    err += 2 * shortLen;
    if (steps == n) {
      if (stored == capacity) full = true;
      store(x, y);
      steps = 0;
    } else {
      ++steps;
    }
  }
  // The start was stored and capacity is at least 1, so this index is valid. In a full buffer the
  // end point overwrites the last entry; with capacity 1 that replaces the start.
  Point2D& last = out[stored - 1];
  if (last.x != static_cast<float>(x1) || last.y != static_cast<float>(y1)) {
    if (stored == capacity) full = true;
    if (stored < capacity) ++stored;
    out[stored - 1] = Point2D{static_cast<float>(x1), static_cast<float>(y1)};
  }
  if (full) LOG_DEBUG("UTIL", "path of %d points cut", capacity);
  if (count) *count = stored;
}

void CUtil::ComputeBezier3P(const Point2D* cp, int count, Point2D* out) {
  if (!cp || !out || count <= 0) return;
  for (int i = 0; i < count; ++i) {
    // A single point would divide by zero here, so it takes t = 0 and lands on the first control
    // point.
    float t = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
    // Coefficient of t squared. The middle control point pulls the curve: for x values 0, 10, 0 it
    // is -20, and t = 0.5 gives -5 + 10 + 0 = 5.
    float ax = cp[2].x - cp[0].x - 2 * (cp[1].x - cp[0].x);
    float ay = cp[2].y - cp[0].y - 2 * (cp[1].y - cp[0].y);
    out[i].x = ax * t * t + 2 * (cp[1].x - cp[0].x) * t + cp[0].x;
    out[i].y = ay * t * t + 2 * (cp[1].y - cp[0].y) * t + cp[0].y;
  }
}

void CUtil::PointCycle(Point2D* out, int cx, int cy, int sx, int sy, int step, int* count,
                       float* angles, int capacity) {
  constexpr double kPi = 3.14159265358979323846;
  constexpr int kMaxPoints = 360;
  // Integer division drops a remainder: step 7 gives 51 points. A step above 360 gives none and
  // takes the empty exit.
  int n = step > 0 ? 360 / step : 0;
  if (!out || n <= 0 || capacity <= 0) {
    if (step <= 0) LOG_DEBUG("UTIL", "circle step %d refused", step);
    if (count) *count = 0;
    m_AngleOffset = 0;
    return;
  }
  // The cut comes before the ring is built, so a small capacity gives only the first n positions,
  // and the search and rotation below stay within them.
  if (n > capacity) n = capacity;
  if (n > kMaxPoints) n = kMaxPoints;

  // The base angle is in degrees and is added as it is to the step angle in radians; the dots'
  // places on the circle depend on that.
  double base = std::atan2(static_cast<double>(sy - cy), static_cast<double>(sx - cx)) * 180.0 / kPi + 270.0;
  double r = std::sqrt(static_cast<double>(cy - sy) * (cy - sy) + static_cast<double>(cx - sx) * (cx - sx));
  Point2D ring[kMaxPoints];
  int nearest = 0;
  bool found = false;
  double best = 10000.0;
  for (int k = 0; k < n; ++k) {
    double a = base + k * step * kPi / 180.0;
    int px = static_cast<int>(std::cos(a) * -r) + cx;
    int py = static_cast<int>(std::sin(a) * -r) + cy;
    ring[k] = Point2D{static_cast<float>(px), static_cast<float>(py)};
    double d = std::sqrt(static_cast<double>(px - sx) * (px - sx) + static_cast<double>(py - sy) * (py - sy));
    // The first match may equal the starting limit; after that only a strictly smaller distance
    // wins, so ties keep the lower k. If no point lies within 10000, the order starts at index 0.
    if (found ? d < best : d <= best) {
      best = d;
      nearest = k;
      found = true;
    }
  }
  for (int i = 0; i < n; ++i) {
    const Point2D& p = ring[(nearest + i) % n];
    out[i] = p;
    if (angles) {
      double deg = std::atan2(p.y - cy, p.x - cx) * 180.0 / kPi + m_AngleOffset;
      // fmod keeps the sign of its input, so -10 stays -10 and needs the added turn to become 350.
      deg = std::fmod(deg, 360.0);
      if (deg < 0) deg += 360.0;
      float f = static_cast<float>(deg);
      angles[i] = f >= 360.0f ? 0.0f : f;  // a hair below 0 wraps to a float 360
    }
  }
  if (count) *count = n;
  // The offset serves one call only, even when angles is null; the refusal path clears it too.
  m_AngleOffset = 0;
}
