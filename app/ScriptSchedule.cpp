#include "app/ScriptSchedule.h"

#include <algorithm>
#include <cstring>

#include "platform/Log.h"

ScriptSchedule::ScriptSchedule(std::vector<InputEvent> events, std::vector<std::string> exitOn)
    : events_(std::move(events)), exitOn_(std::move(exitOn)) {
  const bool waits = std::any_of(events_.begin(), events_.end(),
                                 [](const InputEvent& e) { return e.kind == InputEvent::Kind::WaitLog; });
  if (waits || !exitOn_.empty())
    LogSetWatcher([this](LogLevel, const char* tag, const char* text) { OnLine(tag, text); });
  ArmWait();
}

void ScriptSchedule::ArmWait() {
  // A wait watches from the moment it is the next event, so a line that the event before it makes
  // at once (a touch that opens a popup) is not missed.
  if (next_ >= events_.size() || events_[next_].kind != InputEvent::Kind::WaitLog) return;
  waiting_ = true;
  waitText_ = events_[next_].text;
  waitSeenFrame_ = 0;
  LOG_DEBUG("INPUT", "frame %d: watching for a log line with \"%s\"", frame_, waitText_.c_str());
}

ScriptSchedule::~ScriptSchedule() { LogSetWatcher(nullptr); }

void ScriptSchedule::OnLine(const char* tag, const char* text) {
  // The schedule's own lines quote the texts it waits for; they never count.
  if (std::strcmp(tag, "INPUT") == 0) return;
  // The line as it is printed after its level: "TAG: text".
  std::string line = std::string(tag) + ": " + text;
  if (waiting_ && waitSeenFrame_ == 0 && line.find(waitText_) != std::string::npos) waitSeenFrame_ = frame_;
  if (exitFrame_ == 0) {
    for (const std::string& t : exitOn_) {
      if (line.find(t) != std::string::npos) {
        exitFrame_ = frame_;
        break;
      }
    }
  }
}

void ScriptSchedule::DeliverDue(int frame, const std::function<void(const InputEvent&)>& deliver) {
  frame_ = frame;
  while (next_ < events_.size()) {
    const InputEvent& e = events_[next_];
    const int due = e.relative ? anchor_ + e.frame : e.frame;
    if (frame < due) return;
    if (e.kind == InputEvent::Kind::WaitLog) {
      if (waitSeenFrame_ == 0) return;
      LOG_DEBUG("INPUT", "frame %d: \"%s\" seen in frame %d", frame, waitText_.c_str(), waitSeenFrame_);
      waiting_ = false;
      anchor_ = std::max(waitSeenFrame_, due);
      ++next_;
      ArmWait();
      continue;
    }
    // The wait after it is armed first: delivering a touch can log its line at once.
    anchor_ = frame;
    ++next_;
    ArmWait();
    deliver(e);
  }
}

int ScriptSchedule::LastAbsoluteFrame() const {
  int last = 0;
  for (const InputEvent& e : events_)
    if (!e.relative) last = std::max(last, e.frame);
  return last;
}
