#pragma once
// Scripted input for headless runs: one event a line, "N down X Y [ID]", "N move X Y [ID]",
// "N up X Y [ID]", "N back", "N text STRING", "N quit", "N clock +SECONDS" (the virtual clock jumps
// forward) and "N wait-log TEXT" (later events wait until a log line holding TEXT appears). N is
// the frame before whose callback the event is delivered, or "+K": K frames after the previous event
// (for a wait, after the frame its line appeared in). X and Y are screen coordinates (origin
// top-left). '#' starts a comment, except in text and wait-log lines.
//
// A script made only of absolute frames is delivered in frame order (lines may come in any order);
// once it holds a wait or a relative frame, lines are delivered in file order.
#include <cstdint>
#include <string>
#include <vector>

struct InputEvent {
  enum class Kind { Down, Move, Up, Back, Text, Quit, Clock, WaitLog };
  int frame = 0;          // absolute frame, or with relative the frames after the previous event
  bool relative = false;
  Kind kind = Kind::Down;
  float x = 0, y = 0;
  int id = 0;
  int64_t seconds = 0;    // Clock: how far the clock jumps
  std::string text;       // Text: what the edit box receives; WaitLog: what the line must hold
};

// Longest clock jump one event may make: a year.
constexpr int64_t kInputClockMaxSeconds = 366LL * 24 * 3600;

// Parses the whole text. Bad lines are reported in *errors ("line N: ...") and skipped.
std::vector<InputEvent> ParseInputScript(const std::string& text, std::vector<std::string>* errors);
bool LoadInputScript(const std::string& path, std::vector<InputEvent>* events, std::vector<std::string>* errors);
