#pragma once
// Helpers of the battle scenarios: battle runs of the real program, their log lines and result
// lines, and the screenshots they write.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "RunProgram.h"
#include "platform/Renderer.h"

struct Shot {
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  // Mean brightness (0..255) of a rectangle.
  double Mean(int x0, int y0, int x1, int y1) const {
    double sum = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const size_t i = (static_cast<size_t>(y) * w + x) * 4;
        sum += (rgba[i] + rgba[i + 1] + rgba[i + 2]) / 3.0;
      }
    return sum / ((x1 - x0) * (y1 - y0));
  }
  // Mean difference (0..255) of the colour channels of a rectangle against another shot: a
  // picture drawn over the field shows even where it is as bright as what it covers.
  double MeanDifference(const Shot& o, int x0, int y0, int x1, int y1) const {
    double sum = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const size_t i = (static_cast<size_t>(y) * w + x) * 4;
        for (int c = 0; c < 3; ++c) sum += std::abs(static_cast<int>(rgba[i + c]) - static_cast<int>(o.rgba[i + c])) / 3.0;
      }
    return sum / ((x1 - x0) * (y1 - y0));
  }
  // Share of pixels of a rectangle whose channels differ by less than `spread` (grey pixels).
  double GreyShare(int x0, int y0, int x1, int y1, int spread) const {
    int grey = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const size_t i = (static_cast<size_t>(y) * w + x) * 4;
        const int hi = std::max({rgba[i], rgba[i + 1], rgba[i + 2]}), lo = std::min({rgba[i], rgba[i + 1], rgba[i + 2]});
        grey += hi - lo < spread;
      }
    return static_cast<double>(grey) / ((x1 - x0) * (y1 - y0));
  }
  // Pixels of a rectangle within `tolerance` of a colour in every channel.
  int CountColour(int x0, int y0, int x1, int y1, const uint8_t* rgb, int tolerance) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const size_t i = (static_cast<size_t>(y) * w + x) * 4;
        n += std::abs(rgba[i] - rgb[0]) <= tolerance && std::abs(rgba[i + 1] - rgb[1]) <= tolerance &&
             std::abs(rgba[i + 2] - rgb[2]) <= tolerance;
      }
    return n;
  }
  // Pixels of a rectangle where channel `c` (0 red, 1 green, 2 blue) exceeds both others by `margin`.
  int CountDominant(int x0, int y0, int x1, int y1, int c, int margin) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const size_t i = (static_cast<size_t>(y) * w + x) * 4;
        const int v = rgba[i + c], a = rgba[i + (c + 1) % 3], b = rgba[i + (c + 2) % 3];
        n += v > a + margin && v > b + margin;
      }
    return n;
  }
};

inline Shot LoadShot(const std::string& path) {
  Shot s;
  if (!ReadPng(path, &s.rgba, &s.w, &s.h)) s.w = s.h = 0;
  return s;
}

inline std::vector<std::string> Lines(const std::string& output) {
  std::vector<std::string> lines;
  size_t p = 0;
  while (p < output.size()) {
    size_t e = output.find('\n', p);
    if (e == std::string::npos) e = output.size();
    lines.push_back(output.substr(p, e - p));
    p = e + 1;
  }
  return lines;
}

// The number after `marker` in the n-th (from 0) log line that holds every text of `with` and the
// marker, or -1.
inline int NumberAfter(const std::string& output, const std::string& marker, std::vector<std::string> with = {},
                       int n = 0) {
  int seen = 0;
  for (const std::string& line : Lines(output)) {
    const size_t at = line.find(marker);
    if (at == std::string::npos) continue;
    bool all = true;
    for (const std::string& w : with) all = all && line.find(w) != std::string::npos;
    if (!all || seen++ != n) continue;
    return std::atoi(line.c_str() + at + marker.size());
  }
  return -1;
}

inline std::vector<std::string> ResultLines(const std::string& output) {
  std::vector<std::string> lines;
  for (const std::string& line : Lines(output))
    if (line.rfind("BATTLE END ", 0) == 0) lines.push_back(line);
  return lines;
}

// The value of `key=` in a result line ("" when absent).
inline std::string Field(const std::string& line, const std::string& key) {
  const size_t at = line.find(" " + key + "=");
  if (at == std::string::npos) return std::string();
  const size_t from = at + key.size() + 2;
  return line.substr(from, line.find(' ', from) - from);
}

// A headless battle run of the program with its writable folder in `dir` and the debug log.
inline ProgramResult Battle(const std::string& dir, std::vector<std::string> extra) {
  std::vector<std::string> args = {"--headless", "--data", dir + "/data", "--log", "debug"};
  args.insert(args.end(), extra.begin(), extra.end());
  return RunProgram(args);
}
