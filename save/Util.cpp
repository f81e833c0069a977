/*
 * Derives clock readings, countdowns, time texts and animation steps from the platform clock and
 * the frame counter. Constructing the object also resets, draws from and reseeds the shared
 * generator. MakeCurDatelong refreshes the date fields through GetDate before summing them, and
 * AccountTicket takes its current time from there, so calling either one overwrites those fields.
 */
#include "save/Util.h"

#include <climits>

#include "core/FrameGlobals.h"
#include "platform/Clock.h"
#include "platform/Log.h"

CUtil* g_Util = nullptr;

CUtil::CUtil() {
  // The table takes the generator's first values; the generator then goes on from the clock, so two
  // runs differ while a run with a fixed clock repeats.
  g_Rand48.Reset();
  g_RandTable.Fill(g_Rand48);
  g_Rand48.Seed(GetClock().WallMillis() / 1000);
}

uint32_t CUtil::_TimeGetTime() {
  return static_cast<uint32_t>(static_cast<uint64_t>(GetClock().WallMillis())) - m_ClockBase;
}

void CUtil::GetDate() {
  LocalDateTime t = GetClock().Local();
  m_Year = t.year - 1900;
  m_Month = t.month - 1;
  m_Day = t.day;
  m_Hour = t.hour;
  m_Min = t.minute;
  m_Sec = t.second;
  m_WeekDay = t.weekday;
  m_YearDay = t.yearday;
}

int64_t CUtil::MakeCurDatelong() {
  GetDate();
  return static_cast<int64_t>(m_Min) * 60 + m_Sec + static_cast<int64_t>(m_Hour) * 3600 +
         static_cast<int64_t>(m_Day) * 86400 + static_cast<int64_t>(m_Month) * 2592000;
}

// The first period ends at the deadline itself and the next one starts there. With period 300 and
// a clock 650 s past the deadline, 650 / 300 + 1 = 3 periods have ended and 300 - 50 = 250 s
// remain, stored as 250000. A period of zero or less after the deadline yields 0 for both.
int CUtil::AccountTicket(int64_t* timer, int64_t deadline, int64_t period) {
  int64_t v = MakeCurDatelong() - deadline;
  int64_t left = 0;
  int64_t ended = 0;
  if (v < 0) {
    left = -v * 1000;
  } else if (period <= 0) {
    LOG_DEBUG("UTIL", "timer period %lld is not positive", static_cast<long long>(period));
  } else {
    ended = v / period + 1;
    left = (v != 0 ? period - v % period : period) * 1000;
  }
  if (timer) *timer = left;
  return ended > INT_MAX ? INT_MAX : static_cast<int>(ended);
}

// Hours are not folded into days: 90000000 ms gives 25, 0, 0.
void CUtil::MakeTimeFormat(int64_t millis, int* hours, int* minutes, int* seconds) {
  int64_t s = millis / 1000;
  if (hours) *hours = static_cast<int>(s / 3600);
  if (minutes) *minutes = static_cast<int>(s % 3600 / 60);
  if (seconds) *seconds = static_cast<int>(s % 60);
}

namespace {
void AppendTimePart(std::string* out, int v) {
  if (v < 10) *out += '0';
  *out += std::to_string(v);
}
}  // namespace

std::string CUtil::MakeTimeString(int a, int b) {
  std::string s;
  AppendTimePart(&s, a);
  s += ':';
  AppendTimePart(&s, b);
  return s;
}

std::string CUtil::MakeTimeString(int a, int b, int c) {
  std::string s = MakeTimeString(a, b);
  s += ':';
  AppendTimePart(&s, c);
  return s;
}

int CUtil::GetDelay(int a, int b, bool pingPong) {
  int64_t c = static_cast<int64_t>(a) * b;
  if (c <= 0) {
    LOG_DEBUG("UTIL", "GetDelay(%d, %d) has no steps", a, b);
    return 0;
  }
  int64_t t = g_ProcTimer;
  if (!pingPong) return static_cast<int>(t % c / b);
  // The ping-pong cycle lasts 2 * a * b frames. With a = 4 and b = 2, frame 10 gives d = 5 and e =
  // 1; d above e marks the way back, so the step is 8 - 5 = 3.
  int64_t d = t % (2 * c) / b;
  int64_t e = t % c / b;
  return static_cast<int>(d <= e ? d : 2 * a - d);
}

