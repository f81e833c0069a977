#pragma once
// When the events of an input script are due, in a headless (frame-counted) run: absolute frames,
// frames relative to the previous event, and waits for a log line. Also the --exit-on texts, which
// end the run after the frame in which a matching line appears. The log lines are watched only while
// something waits for them.
#include <functional>
#include <string>
#include <vector>

#include "app/InputScript.h"

// Frames a run without --frames keeps going while its script waits for a log line.
constexpr int kScriptWaitCapFrames = 36000;

class ScriptSchedule {
 public:
  ScriptSchedule(std::vector<InputEvent> events, std::vector<std::string> exitOn);
  ~ScriptSchedule();
  ScriptSchedule(const ScriptSchedule&) = delete;
  ScriptSchedule& operator=(const ScriptSchedule&) = delete;

  // Hands every event due before `frame` runs to deliver (waits are settled here, never delivered).
  void DeliverDue(int frame, const std::function<void(const InputEvent&)>& deliver);
  // The frame about to run or running; log lines seen now count for it.
  void SetFrame(int frame) { frame_ = frame; }

  bool Done() const { return next_ >= events_.size(); }
  bool Waiting() const { return waiting_; }
  const std::string& WaitText() const { return waitText_; }
  // An --exit-on text was seen (in the frame ExitFrame()).
  bool ExitSeen() const { return exitFrame_ > 0; }
  int ExitFrame() const { return exitFrame_; }
  // The last absolute frame any event asks for (0 when none): a run without --frames lasts at least
  // that long.
  int LastAbsoluteFrame() const;

 private:
  void OnLine(const char* tag, const char* text);
  void ArmWait();

  std::vector<InputEvent> events_;
  std::vector<std::string> exitOn_;
  size_t next_ = 0;
  int anchor_ = 0;  // frame of the previous event (or of the line a wait saw)
  int frame_ = 0;
  bool waiting_ = false;
  std::string waitText_;
  int waitSeenFrame_ = 0;  // frame the awaited line appeared in; 0 while not seen
  int exitFrame_ = 0;
};
