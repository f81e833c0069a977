// Move points of the control table: scripted straight-line movements through up to ten waypoints.
#include "gfx/UICtrl.h"
#include "platform/Log.h"
#include "save/Util.h"

namespace {
// Paths are walked point by point; coordinates far off the screen are brought in first.
int Coord(int v) { return v < -100000 ? -100000 : v > 100000 ? 100000 : v; }
}  // namespace

// Overwrites every field the walk uses, so a free slot and one in mid-walk can both be set up
// here. The arrays are read only below n, which is why callers may pass null ones when n is 0 or
// less.
void CUICtrl::SetupMovePoint(_UIMOVEPOINT& m, int id, int x, int y, const int* xs, const int* ys,
                             const int* speeds, int n) {
  if (n < 0) n = 0;
  if (n > kUIMoveWaypoints) {
    LOG_DEBUG("UICTRL", "move point %d: %d waypoints, using %d", id, n, kUIMoveWaypoints);
    n = kUIMoveWaypoints;
  }
  m.id = id;
  m.count = n;
  m.cur = 0;
  m.x = Coord(x);
  m.y = Coord(y);
  for (int i = 0; i < n; ++i) {
    m.wx[i] = Coord(xs[i]);
    m.wy[i] = Coord(ys[i]);
    m.speed[i] = speeds[i];
  }
  m.step = 0;
  m.pathCount = 0;
  m.pathReady = 0;
  // With no waypoints the point counts as arrived at once and StepMovePoints skips it.
  m.state = n > 0 ? 0 : 1;
}

void CUICtrl::CreateMovePoint(int id, int x, int y, const int* xs, const int* ys, const int* speeds, int n) {
  // Negative ids are refused because -1 marks a free slot.
  if (id < 0 || (n > 0 && (!xs || !ys || !speeds))) return;
  // An id already in the table keeps its current walk; ReMovePoint is the call that replaces it.
  for (const _UIMOVEPOINT& m : m_Move)
    if (m.id == id) return;
  for (_UIMOVEPOINT& m : m_Move) {
    if (m.id == -1) {
      SetupMovePoint(m, id, x, y, xs, ys, speeds, n);
      return;
    }
  }
  LOG_DEBUG("UICTRL", "move point table full, id %d not created", id);
}

// Restarts an existing point from the given x, y, not from where it has got to; an unknown id is
// ignored.
void CUICtrl::ReMovePoint(int id, int x, int y, const int* xs, const int* ys, const int* speeds, int n) {
  if (id < 0 || (n > 0 && (!xs || !ys || !speeds))) return;
  for (_UIMOVEPOINT& m : m_Move) {
    if (m.id == id) {
      SetupMovePoint(m, id, x, y, xs, ys, speeds, n);
      return;
    }
  }
}

void CUICtrl::GetMovePoint(int id, int* x, int* y) const {
  for (const _UIMOVEPOINT& m : m_Move) {
    // Without the id check, asking for -1 would match a free slot and return its leftover
    // position.
    if (id >= 0 && m.id == id) {
      if (x) *x = m.x;
      if (y) *y = m.y;
      return;
    }
  }
  if (x) *x = -1000;
  if (y) *y = -1000;
}

int CUICtrl::GetMoveState(int id) const {
  for (const _UIMOVEPOINT& m : m_Move)
    if (id >= 0 && m.id == id) return m.state;
  return -1;
}

void CUICtrl::DestroyMovePoint(int id) {
  for (_UIMOVEPOINT& m : m_Move) {
    if (id >= 0 && m.id == id) {
      m.id = -1;
      m.state = -1;
    }
  }
}

// Each call moves a running point by one path entry. Two waypoints with three entries each take
// six calls, and state turns 1 during the sixth.
void CUICtrl::StepMovePoints() {
  for (_UIMOVEPOINT& m : m_Move) {
    if (m.id == -1 || m.state != 0) continue;
    if (m.cur >= m.count) {
      m.state = 1;
      continue;
    }
    // The path is built once per waypoint, starting from the current position, so each leg
    // continues where the last one stopped.
    if (!m.pathReady) {
      const int tx = m.wx[m.cur], ty = m.wy[m.cur];
      m.pathCount = 0;
      if (g_Util) {
        Point2D points[kUIMovePathPoints];
        g_Util->PointMove(points, m.x, m.y, tx, ty, m.speed[m.cur], &m.pathCount, kUIMovePathPoints);
        if (m.pathCount < 0) m.pathCount = 0;
        if (m.pathCount > kUIMovePathPoints) m.pathCount = kUIMovePathPoints;
        for (int i = 0; i < m.pathCount; ++i) {
          m.path[i][0] = points[i].x;
          m.path[i][1] = points[i].y;
        }
      }
      // Compared as whole numbers because m.x and m.y are stored that way: a last entry of 99.6
      // for target 100 becomes 99, so the target is added as one more entry.
      const bool endsThere = m.pathCount > 0 && static_cast<int>(m.path[m.pathCount - 1][0]) == tx &&
                             static_cast<int>(m.path[m.pathCount - 1][1]) == ty;
      // If g_Util is null the path is empty, and the target becomes its single entry: the point
      // jumps there in one step.
      if (!endsThere && m.pathCount < kUIMovePathPoints) {
        m.path[m.pathCount][0] = static_cast<float>(tx);
        m.path[m.pathCount][1] = static_cast<float>(ty);
        ++m.pathCount;
      }
      m.step = 0;
      m.pathReady = 1;
    }
    if (m.step < m.pathCount) {
      m.x = static_cast<int>(m.path[m.step][0]);
      m.y = static_cast<int>(m.path[m.step][1]);
      ++m.step;
    }
    if (m.step >= m.pathCount) {
      m.pathReady = 0;
      if (++m.cur >= m.count) m.state = 1;
    }
  }
}
