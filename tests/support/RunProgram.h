#pragma once
// Runs the real program (build/stoneharbors) with arguments; returns its exit code and output.
#include <string>
#include <vector>

struct ProgramResult {
  int exitCode = -1;
  std::string output;  // stdout and stderr together
};
ProgramResult RunProgram(const std::vector<std::string>& args);
// A fresh folder under the system's temporary folder, for one test's files.
std::string MakeTempDir(const std::string& name);
