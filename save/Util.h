#pragma once
// Shared utilities of the module (g_Util): clocks, dates and the save clock, the door to the shared
// random table (save/RandTable.h), timer catch-up, time texts, the pause switch, point paths and the
// waiting spinner. One instance lives for the whole run; frame thread only. The pause switch and
// the spinner draw, so they are defined with the drawing layer (gfx/UtilScreen.cpp).
#include <cstdint>
#include <string>

#include "data/ListData.h"
#include "save/RandTable.h"
#include "save/RandTags.h"

struct Point2D {
  float x = 0.0f;
  float y = 0.0f;
};

class CUtil {
 public:
  CUtil();

  // Wall-clock milliseconds less the clock base, wrapping at 32 bits. Take differences of two
  // readings in uint32_t so that they stay right across the wrap.
  uint32_t _TimeGetTime();
  // Reads the local date and time into the date fields below.
  void GetDate();
  // The save clock in seconds: reads the date, then minute, second, hour, day of month and month
  // (0..11, each month counted as 30 days). The year is not part of it.
  int64_t MakeCurDatelong();
  // Brings a countdown up to date. deadline is in save-clock seconds, period in seconds; the timer
  // receives the milliseconds still to go. Returns the number of periods that have ended.
  int AccountTicket(int64_t* timer, int64_t deadline, int64_t period);
  // Splits milliseconds into hours, minutes and seconds; each out pointer may be null.
  void MakeTimeFormat(int64_t millis, int* hours, int* minutes, int* seconds);
  // "a:b" / "a:b:c", each number with a leading "0" when below 10.
  std::string MakeTimeString(int a, int b);
  std::string MakeTimeString(int a, int b, int c);
  // Animation step from the frame counter: a steps of b frames each, 0..a-1 and again; with
  // pingPong 0, 1, .., a, a-1, .., 1 and again. Returns 0 when a * b is not positive.
  int GetDelay(int a, int b, bool pingPong);

  // Next value of the shared random table (0..1999); the tag (RandTags.h) goes into the trace.
  int16_t Rand(int tag = RAND_UNTAGGED) { return g_RandTable.Draw(tag); }
  // Cursor of the next Rand (0..999); both sides of a network battle keep theirs in step.
  int GetRandCursor() const { return g_RandTable.Cursor(); }
  // Refuses (and logs) a cursor outside 0..999; returns 1 when taken.
  int SetRandCursor(int cursor) { return g_RandTable.SetCursor(cursor); }
  const uint16_t* GetRandTable() const { return g_RandTable.Values(); }
  // Replaces the first count entries (at most the table size); refuses the whole set, leaving the
  // table as it was, when any value is 2000 or more. Returns 1 when taken.
  int SetRandTable(const uint16_t* values, int count) { return g_RandTable.SetValues(values, count); }

  // Application paused: the render target is marked lost and screens stop processing.
  void SetPause();
  // Application resumed: the render target is rebuilt and screens process again.
  void SetResume();

  // Points along the straight line (x0, y0)-(x1, y1): the start, the position after step n and
  // after every further n + 1 steps of the longer axis, and the end point unless the last point
  // already is it. At most capacity points are stored; when the path does not fit, the last
  // stored point is the end point. count receives the number stored.
  void PointMove(Point2D* out, int x0, int y0, int x1, int y1, int n, int* count, int capacity);
  // count points of the quadratic curve through the three control points (t from 0 to 1).
  void ComputeBezier3P(const Point2D* control, int count, Point2D* out);
  // The 360 / step points of the circle about (cx, cy) through (sx, sy), starting with the point
  // nearest the start. angles (may be null) receives each point's direction in degrees plus the
  // angle offset, in 0..360; the offset is cleared afterwards. At most capacity points are given.
  void PointCycle(Point2D* out, int cx, int cy, int sx, int sy, int step, int* count, float* angles,
                  int capacity);
  void SetAngleOffset(int degrees) { m_AngleOffset = degrees; }
  // The waiting spinner: ten dots of sprite slot 0 on the circle about (cx, cy) through (sx, sy),
  // marching one place per frame. Used with (590, 310)/(590, 290) and (400, 210)/(400, 160).
  void DrawSpinner(int cx, int cy, int sx, int sy);

  // The list format (data/ListData.h). Static, so they work before g_Util exists.
  static int ParseListData(_LISTDATA* list, const char* text, int length) {
    return ::ParseListData(list, text, length);
  }
  static void ParseListFree(_LISTDATA* list) { ::ParseListFree(list); }
  static int LoadListData(_LISTDATA* list, const char* path) { return ::LoadListData(list, path); }

  // Date fields as GetDate leaves them.
  int m_Year = 0;     // year - 1900
  int m_Month = 0;    // 0..11
  int m_Day = 1;      // day of month 1..31
  int m_Hour = 0;
  int m_Min = 0;
  int m_Sec = 0;
  int m_WeekDay = 0;  // 0 = Sunday
  int m_YearDay = 0;  // 0..365

 private:
  int m_AngleOffset = 0;
  uint32_t m_ClockBase = 0;
};

extern CUtil* g_Util;
