/*
 * Formats each log line once into a fixed buffer and hands that text to up to four outputs: the
 * watcher, stderr, the log file and the sink. LogWrite filters by level before formatting, while
 * LogAlways skips the filter; both end in Emit. The level, the two callbacks and the open file are
 * plain globals without locking, so callers on several threads would have to serialise themselves.
 */
#include "platform/Log.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace {
LogLevel g_level = LogLevel::Info;
LogSink g_sink;
LogSink g_watcher;
FILE* g_file = nullptr;

const char* LevelName(LogLevel l) {
  switch (l) {
    case LogLevel::Debug: return "DEBUG";
    case LogLevel::Info: return "INFO";
    case LogLevel::Warn: return "WARN";
    case LogLevel::Error: return "ERROR";
    default: return "";
  }
}

// A va_list can be walked just once, so the text is formatted here a single time and shared by
// every output. Text beyond 1023 characters is cut off. The watcher runs before the shown test,
// which is how it gets lines that the level hides.
void Emit(LogLevel level, const char* tag, const char* fmt, va_list ap, bool shown) {
  char text[1024];
  vsnprintf(text, sizeof text, fmt, ap);
  const char* t = tag ? tag : "";
  if (g_watcher) g_watcher(level, t, text);
  if (!shown) return;
  fprintf(stderr, "[%s] %s: %s\n", LevelName(level), t, text);
  if (g_file) {
    // Flushed line by line: the file is what is left when the program dies or is killed.
    fprintf(g_file, "[%s] %s: %s\n", LevelName(level), t, text);
    fflush(g_file);
  }
  if (g_sink) g_sink(level, t, text);
}
}  // namespace

void LogSetLevel(LogLevel level) { g_level = level; }
LogLevel LogGetLevel() { return g_level; }
void LogSetSink(LogSink sink) { g_sink = std::move(sink); }
void LogSetWatcher(LogSink watcher) { g_watcher = std::move(watcher); }
// The same condition decides in LogWrite whether a line is formatted, so the two have to change
// together.
bool LogWants(LogLevel level) { return level >= g_level || g_watcher; }

bool LogParseLevel(const std::string& word, LogLevel* out) {
  static const struct { const char* name; LogLevel level; } kNames[] = {
      {"debug", LogLevel::Debug}, {"info", LogLevel::Info}, {"warn", LogLevel::Warn},
      {"error", LogLevel::Error}, {"off", LogLevel::Off}};
  for (const auto& n : kNames) {
    if (word == n.name) {
      *out = n.level;
      return true;
    }
  }
  return false;
}

void LogWrite(LogLevel level, const char* tag, const char* fmt, ...) {
  const bool shown = level >= g_level;
  if (!shown && !g_watcher) return;
  va_list ap;
  va_start(ap, fmt);
  Emit(level, tag, fmt, ap, shown);
  va_end(ap);
}

void LogAlways(LogLevel level, const char* tag, const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  Emit(level, tag, fmt, ap, true);
  va_end(ap);
}

std::string LogDefaultDir() {
  if (const char* xdg = std::getenv("XDG_STATE_HOME"); xdg && xdg[0] == '/') return std::string(xdg) + "/stoneharbors";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/state/stoneharbors";
  return {};
}

bool LogOpenFile(const std::string& dir, int keepRuns, const std::string& header, std::string* error) {
  namespace fs = std::filesystem;
  // Closing first means a second call does not rename a file still being written, and a failure
  // below leaves g_file null.
  LogCloseFile();
  if (dir.empty()) return *error = "no log folder (neither XDG_STATE_HOME nor HOME is set)", false;
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) return *error = "cannot make the log folder " + dir + ": " + ec.message(), false;
  const std::string base = dir + "/" + kLogFileName;
  auto numbered = [&](int n) { return n == 0 ? base : base + "." + std::to_string(n); };
  // Oldest first, so every rename goes to a name that is free.
  fs::remove(numbered(std::max(keepRuns - 1, 0)), ec);
  // With keepRuns 3, .log.2 is removed, then .log.1 becomes .log.2 and .log becomes .log.1. With 1
  // the loop does not run and the old log is simply gone.
  for (int n = keepRuns - 2; n >= 0; --n) {
    if (fs::exists(numbered(n), ec)) fs::rename(numbered(n), numbered(n + 1), ec);
  }
  g_file = std::fopen(base.c_str(), "w");
  if (!g_file) return *error = "cannot write the log file " + base + ": " + std::strerror(errno), false;
  fprintf(g_file, "%s\n", header.c_str());
  fflush(g_file);
  return true;
}

void LogCloseFile() {
  if (g_file) std::fclose(g_file);
  g_file = nullptr;
}
