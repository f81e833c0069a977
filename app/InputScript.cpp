/*
 * Turns script text into a list of InputEvent. LoadInputScript reads the whole file and passes it
 * to ParseInputScript, which strips comments from each line, reads the frame word and the event
 * word, and then the arguments that event needs. A line that fails adds one message and yields no
 * event, so the good lines of a faulty script still come back.
 */
#include "app/InputScript.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace {
// "N" (0 or more) or "+K" (K frames after the previous event).
bool ParseFrame(const std::string& word, InputEvent* e) {
  const bool relative = !word.empty() && word[0] == '+';
  const std::string digits = relative ? word.substr(1) : word;
  // Nine digits at most keep std::stoi within int (999999999 fits), so it cannot throw. A lone "+"
  // leaves no digits and is refused.
  if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) return false;
  e->frame = std::stoi(digits);
  e->relative = relative;
  return true;
}

bool ParseSeconds(const std::string& digits, int64_t* out) {
  if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) return false;
  *out = std::stoll(digits);
  // *out is already written when the limit refuses the value: 31622400 passes, 31622401 returns
  // false.
  return *out <= kInputClockMaxSeconds;
}
}  // namespace

std::vector<InputEvent> ParseInputScript(const std::string& text, std::vector<std::string>* errors) {
  std::vector<InputEvent> events;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string body = line;
    // Text and wait-log events keep their '#' characters; comments are cut elsewhere.
    std::istringstream probe(body);
    std::string frameWord, word;
    // The first two words decide: "5 text a # b" keeps its '#', while "5 down 1 2 # tap" is cut
    // before it.
    if (!(probe >> frameWord >> word) || (word != "text" && word != "wait-log")) {
      auto hash = body.find('#');
      if (hash != std::string::npos) body.erase(hash);
    }
    if (body.find_first_not_of(" \t") == std::string::npos) continue;
    std::istringstream in(body);
    InputEvent e;
    std::string kind;
    auto bad = [&](const char* why) {
      if (errors) errors->push_back("line " + std::to_string(number) + ": " + why);
    };
    std::string frameText;
    if (!(in >> frameText >> kind) || !ParseFrame(frameText, &e)) {
      bad("expected a frame number (N or +K) and an event");
      continue;
    }
    if (kind == "down" || kind == "move" || kind == "up") {
      e.kind = kind == "down" ? InputEvent::Kind::Down : kind == "move" ? InputEvent::Kind::Move : InputEvent::Kind::Up;
      if (!(in >> e.x >> e.y) || !std::isfinite(e.x) || !std::isfinite(e.y)) {
        bad("expected X Y");
        continue;
      }
      if (!(in >> e.id)) e.id = 0;
    } else if (kind == "back") {
      e.kind = InputEvent::Kind::Back;
    } else if (kind == "quit") {
      e.kind = InputEvent::Kind::Quit;
    } else if (kind == "text" || kind == "wait-log") {
      e.kind = kind == "text" ? InputEvent::Kind::Text : InputEvent::Kind::WaitLog;
      std::getline(in, e.text);
      // getline starts right after the event word, so the separating space is still there. Only
      // one is removed; further spaces belong to the text.
      if (!e.text.empty() && e.text.front() == ' ') e.text.erase(0, 1);
      if (e.kind == InputEvent::Kind::WaitLog && e.text.empty()) {
        bad("wait-log needs the text to wait for");
        continue;
      }
    } else if (kind == "clock") {
      e.kind = InputEvent::Kind::Clock;
      std::string amount;
      if (!(in >> amount) || amount.size() < 2 || amount[0] != '+' || !ParseSeconds(amount.substr(1), &e.seconds)) {
        bad("clock needs +SECONDS (0 to one year)");
        continue;
      }
    } else {
      bad("unknown event");
      continue;
    }
    events.push_back(e);
  }
  const bool inFileOrder = std::any_of(events.begin(), events.end(), [](const InputEvent& e) {
    return e.relative || e.kind == InputEvent::Kind::WaitLog;
  });
  // Relative and wait events take their meaning from the line before, so sorting would break them.
  // The stable sort keeps events of the same frame in file order, such as a down and an up both at
  // frame 5.
  if (!inFileOrder)
    std::stable_sort(events.begin(), events.end(),
                     [](const InputEvent& a, const InputEvent& b) { return a.frame < b.frame; });
  return events;
}

// False means only that the file could not be opened, and *events is then untouched. Bad lines
// still return true, so the caller has to look at *errors.
bool LoadInputScript(const std::string& path, std::vector<InputEvent>* events, std::vector<std::string>* errors) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return false;
  std::stringstream buffer;
  buffer << f.rdbuf();
  *events = ParseInputScript(buffer.str(), errors);
  return true;
}
