/*
 * Formats what ALSA reports into single debug log lines, through a handler set for the whole
 * process; built without ALSA, the setter is an empty function.
 */
#include "platform/AlsaMessages.h"

#ifdef STONEHARBORS_HAVE_ALSA
#include <alsa/asoundlib.h>

#include <cstdarg>
#include <cstdio>

#include "platform/Log.h"

namespace {
void ToLog(const char* file, int line, const char* function, int err, const char* fmt, ...) {
  if (LogGetLevel() > LogLevel::Debug) return;
  // A message over 511 characters is cut, still terminated.
  char text[512];
  va_list ap;
  va_start(ap, fmt);
  vsnprintf(text, sizeof text, fmt, ap);
  va_end(ap);
  LOG_DEBUG("AUDIO", "ALSA %s:%d (%s): %s%s%s", file ? file : "", line, function ? function : "", text,
            err ? ": " : "", err ? snd_strerror(err) : "");
}
}  // namespace

void AlsaMessagesToLog() { snd_lib_error_set_handler(ToLog); }
#else
void AlsaMessagesToLog() {}
#endif
