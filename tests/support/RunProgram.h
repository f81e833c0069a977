#pragma once
// Runs the real program (build/stoneharbors) with arguments; returns its exit code and output.
// Every run gets its own XDG_STATE_HOME and XDG_DATA_HOME under the temporary folder (unless the
// caller names them), so no test writes a log or settings into the real home.
#include <map>
#include <string>
#include <vector>

struct ProgramResult {
  int exitCode = -1;
  std::string output;  // stdout and stderr together
  std::string logFile;  // what the run left in $XDG_STATE_HOME/stoneharbors/stoneharbors.log
};
struct ProgramRun {
  std::string binary = STONEHARBORS_BINARY;
  std::vector<std::string> args;
  std::map<std::string, std::string> env;  // set for this run only
};
ProgramResult RunProgramWith(const ProgramRun& run);
ProgramResult RunProgram(const std::vector<std::string>& args);
// A fresh folder under the system's temporary folder, for one test's files.
std::string MakeTempDir(const std::string& name);
// A whole file's bytes ("" when it cannot be read).
std::string ReadText(const std::string& path);
