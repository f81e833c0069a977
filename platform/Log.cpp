#include "platform/Log.h"

#include <cstdarg>
#include <cstdio>

namespace {
LogLevel g_level = LogLevel::Info;
LogSink g_sink;
const char* LevelName(LogLevel l) {
  switch (l) {
    case LogLevel::Debug: return "DEBUG";
    case LogLevel::Info: return "INFO";
    case LogLevel::Warn: return "WARN";
    case LogLevel::Error: return "ERROR";
    default: return "";
  }
}
}  // namespace

void LogSetLevel(LogLevel level) { g_level = level; }
LogLevel LogGetLevel() { return g_level; }
void LogSetSink(LogSink sink) { g_sink = std::move(sink); }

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
  if (level < g_level) return;
  char text[1024];
  va_list ap;
  va_start(ap, fmt);
  vsnprintf(text, sizeof text, fmt, ap);
  va_end(ap);
  fprintf(stderr, "[%s] %s: %s\n", LevelName(level), tag ? tag : "", text);
  if (g_sink) g_sink(level, tag ? tag : "", text);
}
