// Experience curves: the total experience at which a level is complete, for generals and (four
// times as steep) for the player.
#include <cmath>

#include "battle/UnitCtrl.h"
#include "platform/Log.h"

namespace {
// Levels beyond the level table are held at its end, so the curve never leaves the int range.
constexpr int kCurveLevelMax = kUnitLevelMax + 1;

int CurveLevel(int level) {
  if (level >= 0 && level <= kCurveLevelMax) return level;
  LOG_DEBUG("UNIT", "experience level %d outside 0..%d", level, kCurveLevelMax);
  return level < 0 ? 0 : kCurveLevelMax;
}

int CurveExp(int level, double factor) {
  const float x = static_cast<float>(CurveLevel(level)) * 50.0f / 49.0f;
  const float y = static_cast<float>(15.0 * std::pow(static_cast<double>(x), 2.5) * factor);
  int v = static_cast<int>(y);
  if (static_cast<int>(y * 10.0f) % 10 > 4) ++v;
  return v;
}

int FirstLevelReaching(int level, int exp, int (*curve)(int)) {
  int m = CurveLevel(level);
  if (m > kUnitLevelMax) m = kUnitLevelMax;
  while (m < kUnitLevelMax && curve(m) < exp) ++m;
  return m;
}
}  // namespace

int CUnitCtrl::GetLevelExp(int level) { return CurveExp(level, 1.0); }
int CUnitCtrl::GetNextExp(int level) { return GetLevelExp(level + 1) - GetLevelExp(level); }
int CUnitCtrl::CheckLevelUp(int level, int exp) { return FirstLevelReaching(level, exp, &CUnitCtrl::GetLevelExp); }

int CUnitCtrl::GetUserLevelExp(int level) { return CurveExp(level, 4.0); }
int CUnitCtrl::GetUserNextExp(int level) { return GetUserLevelExp(level + 1) - GetUserLevelExp(level); }
int CUnitCtrl::CheckUserLevelUp(int level, int exp) {
  return FirstLevelReaching(level, exp, &CUnitCtrl::GetUserLevelExp);
}
