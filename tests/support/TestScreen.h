/*
 * Writes one text line per call into a list the test owns, so a test can compare the exact order
 * in which a screen was set up, run and destroyed. The list must outlive the screen, because the
 * destructor adds a line too.
 */
#pragma once
// A screen that records what the frame loop does to it.
#include <string>
#include <vector>

#include "core/IProcess.h"

class TestScreen : public IProcess {
 public:
  explicit TestScreen(std::vector<std::string>* log, int exitAnswer = 0) : log_(log), exitAnswer_(exitAnswer) {}
  ~TestScreen() override { Add("destroyed"); }
  void Draw() override { Add("Draw"); }
  void Process() override { Add("Process"); }
  void Init() override { Add("Init"); }
  void Free() override { Add("Free"); }
  void TouchIn(int x, int y, int id) override { Add("TouchIn " + Xy(x, y, id)); }
  void TouchOut(int x, int y, int id) override { Add("TouchOut " + Xy(x, y, id)); }
  void TouchMove(int x, int y, int id) override { Add("TouchMove " + Xy(x, y, id)); }
  int SendMess(int code, int a, int b, int c) override {
    Add("SendMess " + std::to_string(code) + " " + std::to_string(a) + " " + std::to_string(b) + " " +
        std::to_string(c));
    // Only the exit check gets the answer chosen by the test; other messages are recorded and
    // answered 0.
    return code == MSG_EXIT_CHECK ? exitAnswer_ : 0;
  }

 private:
  void Add(const std::string& s) {
    // With a null log the screen still answers but records nothing.
    if (log_) log_->push_back(s);
  }
  static std::string Xy(int x, int y, int id) {
    return std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(id);
  }
  std::vector<std::string>* log_;
  int exitAnswer_;
};
