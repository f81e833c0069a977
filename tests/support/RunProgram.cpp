/*
 * Runs a program to its end through the shell and gathers its output, exit code and log file. Also
 * holds the temporary folder and file reading helpers that the other test support code uses.
 */
#include "RunProgram.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {
std::string Quote(const std::string& s) {
  std::string q = "'";
  // A single quote closes the string, adds an escaped quote and opens it again: it's becomes
  // 'it'\''s'.
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}
}  // namespace

ProgramResult RunProgramWith(const ProgramRun& run) {
  std::map<std::string, std::string> env = run.env;
  std::string home;
  if (!env.count("XDG_STATE_HOME") || !env.count("XDG_DATA_HOME")) {
    home = MakeTempDir("home");
    // emplace keeps a value the caller has set, so only the missing variable points into the
    // temporary home.
    env.emplace("XDG_STATE_HOME", home + "/state");
    env.emplace("XDG_DATA_HOME", home + "/data");
  }
  std::string cmd = "env";
  for (const auto& [key, value] : env) cmd += " " + key + "=" + Quote(value);
  cmd += " " + Quote(run.binary);
  for (const auto& a : run.args) cmd += " " + Quote(a);
  cmd += " 2>&1";
  ProgramResult r;
  FILE* p = popen(cmd.c_str(), "r");
  if (p) {
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
    int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // Must be read before the temporary home is removed, as the log may lie in it.
  r.logFile = ReadText(env["XDG_STATE_HOME"] + "/stoneharbors/stoneharbors.log");
  if (!home.empty()) std::filesystem::remove_all(home);
  return r;
}

ProgramResult RunProgram(const std::vector<std::string>& args) {
  ProgramRun run;
  run.args = args;
  return RunProgramWith(run);
}

std::string MakeTempDir(const std::string& name) {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/sh-" + name + "-XXXXXX";
  // mkdtemp writes the chosen name over the X's, so it needs a writable, terminated buffer. The
  // result is empty if it fails.
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  char* dir = mkdtemp(buf.data());
  return dir ? std::string(dir) : std::string();
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A missing file reads the same as an empty one.
  if (!in) return {};
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}
