#include "app/InputScript.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

std::vector<InputEvent> ParseInputScript(const std::string& text, std::vector<std::string>* errors) {
  std::vector<InputEvent> events;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string body = line;
    // A text event keeps its '#' characters; comments are cut elsewhere.
    std::istringstream probe(body);
    int frame;
    std::string word;
    if (!(probe >> frame >> word) || word != "text") {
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
    if (!(in >> e.frame >> kind) || e.frame < 0) {
      bad("expected a frame number and an event");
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
    } else if (kind == "text") {
      e.kind = InputEvent::Kind::Text;
      std::getline(in, e.text);
      if (!e.text.empty() && e.text.front() == ' ') e.text.erase(0, 1);
    } else {
      bad("unknown event");
      continue;
    }
    events.push_back(e);
  }
  std::stable_sort(events.begin(), events.end(),
                   [](const InputEvent& a, const InputEvent& b) { return a.frame < b.frame; });
  return events;
}

bool LoadInputScript(const std::string& path, std::vector<InputEvent>* events, std::vector<std::string>* errors) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return false;
  std::stringstream buffer;
  buffer << f.rdbuf();
  *events = ParseInputScript(buffer.str(), errors);
  return true;
}
