#pragma once
// The ALSA library prints its own errors to stderr (a missing card gives a dozen lines) whatever
// the program's log level. This routes them into the log as debug lines instead. Without ALSA's
// headers at build time it does nothing.
void AlsaMessagesToLog();
