#pragma once
// One logging function for the whole program: a level, a short tag and a printf-style text.
// Lines go to stderr as "[LEVEL] TAG: text", to the log file when one is open; tests may install a
// sink to see them.
#include <functional>
#include <string>

enum class LogLevel { Debug = 0, Info = 1, Warn = 2, Error = 3, Off = 4 };

void LogWrite(LogLevel level, const char* tag, const char* fmt, ...) __attribute__((format(printf, 3, 4)));
// For the lines that explain a failing exit code: written whatever the level.
void LogAlways(LogLevel level, const char* tag, const char* fmt, ...) __attribute__((format(printf, 3, 4)));

// Lines below this level are dropped (default Info: debug lines are off unless asked for).
void LogSetLevel(LogLevel level);
LogLevel LogGetLevel();
// Parses "debug", "info", "warn", "error", "off"; false when the word is unknown.
bool LogParseLevel(const std::string& word, LogLevel* out);

// A sink sees every line that passes the level, in addition to stderr. Pass nullptr to remove.
using LogSink = std::function<void(LogLevel, const char* tag, const char* text)>;
void LogSetSink(LogSink sink);
// A watcher sees every line of every level, debug included, whatever the level lets through to
// stderr (scripted runs wait for lines with it). Pass nullptr to remove.
void LogSetWatcher(LogSink watcher);
// True when a line of this level goes anywhere (so a caller can skip building costly text).
bool LogWants(LogLevel level);

// The program's log folder: $XDG_STATE_HOME/stoneharbors, else ~/.local/state/stoneharbors
// (a relative XDG_STATE_HOME is ignored, as the base-directory rules say). Empty when neither is set.
std::string LogDefaultDir();
constexpr const char* kLogFileName = "stoneharbors.log";
// Opens dir/stoneharbors.log for this run, after moving the earlier runs' files along: .log.1 is
// the run before, up to .log.<keepRuns - 1>; older ones are deleted. The header is the file's first
// line. False with the reason in *error when the file cannot be written (stderr still works).
bool LogOpenFile(const std::string& dir, int keepRuns, const std::string& header, std::string* error);
void LogCloseFile();

#define LOG_DEBUG(tag, ...) LogWrite(LogLevel::Debug, tag, __VA_ARGS__)
#define LOG_INFO(tag, ...) LogWrite(LogLevel::Info, tag, __VA_ARGS__)
#define LOG_WARN(tag, ...) LogWrite(LogLevel::Warn, tag, __VA_ARGS__)
#define LOG_ERROR(tag, ...) LogWrite(LogLevel::Error, tag, __VA_ARGS__)
