#pragma once
// Scripted input for headless runs: one event a line, "N down X Y [ID]", "N move X Y [ID]",
// "N up X Y [ID]", "N back", "N text STRING", "N quit". N is the frame before whose callback the
// event is delivered; X and Y are screen coordinates (origin top-left). '#' starts a comment.
#include <string>
#include <vector>

struct InputEvent {
  enum class Kind { Down, Move, Up, Back, Text, Quit };
  int frame = 0;
  Kind kind = Kind::Down;
  float x = 0, y = 0;
  int id = 0;
  std::string text;
};

// Parses the whole text. Bad lines are reported in *errors ("line N: ...") and skipped.
std::vector<InputEvent> ParseInputScript(const std::string& text, std::vector<std::string>* errors);
bool LoadInputScript(const std::string& path, std::vector<InputEvent>* events, std::vector<std::string>* errors);
