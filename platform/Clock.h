#pragma once
// The one clock the module asks: wall milliseconds, a monotonic tick and the local date and time.
// The desktop uses the system clock; the headless driver installs a virtual clock that advances by
// exactly one 60 Hz frame per step, so timers and day changes are testable without waiting.
#include <cstdint>
#include <string>

struct LocalDateTime {
  int year = 1970, month = 1, day = 1;  // month 1..12, day 1..31
  int hour = 0, minute = 0, second = 0;
  int weekday = 4;                      // 0 = Sunday
  int yearday = 0;                      // 0..365
};

class IClock {
 public:
  virtual ~IClock() = default;
  virtual int64_t WallMillis() = 0;  // milliseconds since 1970-01-01 00:00:00 UTC
  virtual int64_t TickMillis() = 0;  // monotonic milliseconds, arbitrary origin
  virtual LocalDateTime Local() = 0; // the local calendar time of WallMillis()
};

class SystemClock : public IClock {
 public:
  int64_t WallMillis() override;
  int64_t TickMillis() override;
  LocalDateTime Local() override;
};

// Starts at a given local time (treated as the clock's own zone, with no daylight saving) and moves
// only when Advance is called: frame n is at start + n * 1000 / 60 ms, so 60 frames are exactly 1 s.
class VirtualClock : public IClock {
 public:
  explicit VirtualClock(int64_t startWallMillis = kDefaultStart);
  int64_t WallMillis() override;
  int64_t TickMillis() override;
  LocalDateTime Local() override;
  void AdvanceFrame() { ++frames_; }
  void AdvanceMillis(int64_t ms) { extraMillis_ += ms; }
  void SetWallMillis(int64_t ms);
  int64_t Frames() const { return frames_; }

  // 2026-01-05 10:00:00 (a Monday morning).
  static constexpr int64_t kDefaultStart = 1767607200000LL;

 private:
  int64_t start_;
  int64_t frames_ = 0;
  int64_t extraMillis_ = 0;
};

// Parses "YYYY-MM-DDTHH:MM:SS" into milliseconds since the epoch (fields as a UTC calendar time).
bool ParseClockText(const std::string& text, int64_t* outMillis);
// Breaks milliseconds since the epoch into calendar fields, taking the value as UTC.
LocalDateTime CalendarFromMillis(int64_t wallMillis);

IClock& GetClock();
// Installs a clock (not owned); nullptr returns to the system clock.
void SetClock(IClock* clock);
