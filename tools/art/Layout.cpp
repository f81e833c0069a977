/*
 * Turns the text of the layout files into a map from sheet name to frame index to FrameSpec.
 * LoadLayouts strips comments and blank lines, remembers which sheet's block is open and hands the
 * frame lines to ParseLine, which writes straight into that sheet. An empty reason string means a
 * line was accepted; the first non-empty one stops the load, and the frames read before it stay in
 * the map.
 */
#include "tools/art/Layout.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

bool ParseLine(const std::string& line, SheetLayout& layout, std::string& why) {
  std::istringstream in(line);
  std::vector<std::string> w;
  std::string word;
  while (in >> word) w.push_back(word);
  if (w.size() < 3) {
    why = "need RANGE LOOK WxH";
    return false;
  }
  int a = 0, b = 0;
  // "12-15" fills both ends; "12" matches only the first number, so it falls through to the single
  // form and becomes the range 12 to 12.
  if (std::sscanf(w[0].c_str(), "%d-%d", &a, &b) != 2) {
    if (std::sscanf(w[0].c_str(), "%d", &a) != 1) {
      why = "bad range " + w[0];
      return false;
    }
    b = a;
  }
  FrameSpec frameSpec;
  frameSpec.look = w[1];
  frameSpec.first = a;
  if (std::sscanf(w[2].c_str(), "%dx%d", &frameSpec.w, &frameSpec.h) != 2 || frameSpec.w <= 0 || frameSpec.h <= 0) {
    why = "bad size " + w[2];
    return false;
  }
  for (size_t i = 3; i < w.size(); ++i) {
    size_t eq = w[i].find('=');
    if (eq == std::string::npos) {
      why = "expected key=value, got " + w[i];
      return false;
    }
    std::string key = w[i].substr(0, eq), value = w[i].substr(eq + 1);
    // The line was split at whitespace, so a label takes back the following words up to the next
    // one with '=': "label=Big red hot=3,4" gives "Big red".
    if (key == "label") {
      while (i + 1 < w.size() && w[i + 1].find('=') == std::string::npos) value += " " + w[++i];
      frameSpec.label = value;
    } else if (key == "color") {
      frameSpec.color = value;
    } else if (key == "hot") {
      if (std::sscanf(value.c_str(), "%d,%d", &frameSpec.hx, &frameSpec.hy) != 2) {
        why = "bad hot " + value;
        return false;
      }
      frameSpec.hotSet = true;
    } else if (key == "at") {
      // The defaults survive when only two numbers match: "380,200" puts the hot spot at (20, 40).
      int l = 0, t = 0, x = 400, y = 240;
      int n = std::sscanf(value.c_str(), "%d,%d@%d,%d", &l, &t, &x, &y);
      if (n != 2 && n != 4) {
        why = "bad at " + value;
        return false;
      }
      frameSpec.hx = x - l;
      frameSpec.hy = y - t;
      frameSpec.hotSet = true;
    } else {
      why = "unknown key " + key;
      return false;
    }
  }
  // Reached only once the whole line has parsed, so a bad line stores no frames. A later line
  // replaces an earlier one for the same index.
  for (int i = a; i <= b; ++i) layout[i] = frameSpec;
  return true;
}

}  // namespace

bool LoadLayouts(const std::string& dir, std::map<std::string, SheetLayout>& layouts, std::string& error) {
  std::vector<std::filesystem::path> files;
  for (const auto& it : std::filesystem::directory_iterator(dir))
    if (it.path().extension() == ".txt") files.push_back(it.path());
  // Directory order is unspecified; sorting fixes which file overrides which.
  std::sort(files.begin(), files.end());
  for (const auto& path : files) {
    std::ifstream in(path);
    std::string line;
    int lineNo = 0;
    // Starts null for each file, so a block can't run on into the next one. Map insertions don't
    // move elements, so the pointer stays valid.
    SheetLayout* current = nullptr;
    while (std::getline(in, line)) {
      ++lineNo;
      size_t hash = line.find('#');
      if (hash != std::string::npos) line.resize(hash);
      size_t start = line.find_first_not_of(" \t\r");
      if (start == std::string::npos) continue;
      line = line.substr(start);
      std::string why;
      if (line[0] == '[') {
        size_t end = line.find(']');
        if (end == std::string::npos) why = "unclosed [";
        else current = &layouts[line.substr(1, end - 1)];
      } else if (!current) {
        why = "frame line before any [sheet]";
      } else {
        ParseLine(line, *current, why);
      }
      if (!why.empty()) {
        error = path.filename().string() + ":" + std::to_string(lineNo) + ": " + why;
        return false;
      }
    }
  }
  return true;
}
