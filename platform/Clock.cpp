/*
 * Provides the system clock and a virtual clock behind one replaceable pointer, along with the
 * calendar arithmetic for the virtual one. The virtual clock computes its time from a start value,
 * a frame count and added milliseconds, then breaks it down as UTC. Text times are turned into the
 * same milliseconds, so they can serve as its start.
 */
#include "platform/Clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace {
SystemClock g_systemClock;
IClock* g_clock = &g_systemClock;

LocalDateTime FromTm(const std::tm& t) {
  LocalDateTime d;
  d.year = t.tm_year + 1900;
  d.month = t.tm_mon + 1;
  d.day = t.tm_mday;
  d.hour = t.tm_hour;
  d.minute = t.tm_min;
  d.second = t.tm_sec;
  d.weekday = t.tm_wday;
  d.yearday = t.tm_yday;
  return d;
}

// Days since 1970-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // January and February count as months 10 and 11 of the previous year, which puts the leap day
  // at the year's end.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Day of the year counted from March 1: for May 1 it is (153 * 2 + 2) / 5 = 61, the 31 + 30 days
  // of March and April.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}
}  // namespace

int64_t SystemClock::WallMillis() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t SystemClock::TickMillis() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

LocalDateTime SystemClock::Local() {
  std::time_t now = static_cast<std::time_t>(WallMillis() / 1000);
  std::tm t{};
  localtime_r(&now, &t);
  return FromTm(t);
}

VirtualClock::VirtualClock(int64_t startWallMillis) : start_(startWallMillis) {}

// Multiplying before dividing keeps rounding from piling up: frames 1, 2 and 3 fall at 16, 33 and
// 50 ms.
int64_t VirtualClock::WallMillis() { return start_ + frames_ * 1000 / 60 + extraMillis_; }
int64_t VirtualClock::TickMillis() { return WallMillis(); }
LocalDateTime VirtualClock::Local() { return CalendarFromMillis(WallMillis()); }

void VirtualClock::SetWallMillis(int64_t ms) {
  start_ = ms;
  frames_ = 0;
  extraMillis_ = 0;
}

LocalDateTime CalendarFromMillis(int64_t wallMillis) {
  // Rounds down before 1970 too: -1 ms becomes second -1, where plain division would give 0.
  int64_t secs = wallMillis >= 0 ? wallMillis / 1000 : (wallMillis - 999) / 1000;
  std::time_t t = static_cast<std::time_t>(secs);
  std::tm tm{};
  gmtime_r(&t, &tm);
  return FromTm(tm);
}

bool ParseClockText(const std::string& text, int64_t* outMillis) {
  int y, mo, d, h, mi, s;
  char tail;
  // The extra %c catches trailing text: a seventh match means something followed the seconds.
  if (sscanf(text.c_str(), "%d-%d-%dT%d:%d:%d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6) return false;
  if (y < 1970 || y > 9999 || mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 ||
      mi > 59 || s < 0 || s > 59)
    return false;
  int64_t days = DaysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d));
  // An impossible day rolls into the next month, so 2026-02-30 comes back as March 2 and 2 differs
  // from 30.
  if (CalendarFromMillis(days * 86400000LL).day != d) return false;  // e.g. 02-30
  *outMillis = ((days * 24 + h) * 60 + mi) * 60000LL + s * 1000LL;
  return true;
}

IClock& GetClock() { return *g_clock; }
void SetClock(IClock* clock) { g_clock = clock ? clock : &g_systemClock; }
