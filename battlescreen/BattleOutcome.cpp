/*
 * Keeps the hook and the start cursor for the whole program, and formats an outcome once so that
 * the log and the hook get the same text.
 */
#include "battlescreen/BattleOutcome.h"

#include <cinttypes>
#include <cstdio>

#include "platform/Log.h"

namespace {
BattleEndHook g_hook = nullptr;
int g_startCursor = 0;
}  // namespace

void SetBattleEndHook(BattleEndHook hook) { g_hook = hook; }
void SetBattleStartCursor(int cursor) { g_startCursor = cursor; }
int BattleStartCursor() { return g_startCursor; }

char* FormatBattleEnd(const BattleOutcome& o, char* out, int size) {
  std::snprintf(out, static_cast<size_t>(size),
                "BATTLE END kind=%d result=%s stars=%d frames=%d turns=%d cursor=%d hash=%016" PRIx64, o.kind,
                o.result ? o.result : "quit", o.stars, o.frames, o.turns, o.cursor, o.hash);
  return out;
}

void ReportBattleEnd(const BattleOutcome& o) {
  char line[160];
  FormatBattleEnd(o, line, sizeof line);
  LOG_INFO("BATTLE", "%s", line);
  // The text lives in this function's buffer, so a hook that keeps it must copy it.
  if (g_hook) g_hook(line);
}
