/*
 * Turns the command line into a Flags value in one pass and stops at the first bad argument with a
 * message in *error. Each branch takes its own value by moving the loop index on, and what the
 * branches do not know is offered to the battle flags before being refused. Rules that involve two
 * flags are checked after the loop, so the order of flags does not matter to them.
 */
#include "app/Flags.h"

#include <cstdlib>

#include "platform/Clock.h"
#include "platform/Log.h"

namespace {
// Accepts whole decimal numbers from 0 to 100000000 and leaves *out alone otherwise. "12x" fails
// on the leftover text and "-1" on the range; a number too big for long is clamped by strtol and
// so fails the range too. The limit also keeps the cast to int exact.
bool ParseInt(const std::string& text, int* out) {
  if (text.empty()) return false;
  char* end = nullptr;
  long v = std::strtol(text.c_str(), &end, 10);
  if (*end != '\0' || v < 0 || v > 100000000) return false;
  *out = static_cast<int>(v);
  return true;
}
}  // namespace

#ifndef STONEHARBORS_VERSION
// Has to be a string literal, because VersionText joins it to the name at compile time.
#define STONEHARBORS_VERSION "unknown"
#endif

const char* VersionText() { return "stoneharbors " STONEHARBORS_VERSION; }

// Numbers in this text are typed by hand: a change to kHeadlessDemoFrames, for example, has to be
// repeated here.
const char* FlagsUsage() {
  return "usage: stoneharbors [--headless] [--frames N] [--input FILE] [--screenshot N:PATH]...\n"
         "                    [--assets DIR] [--data DIR] [--clock YYYY-MM-DDTHH:MM:SS] [--log LEVEL]\n"
         "                    [--exit-on TEXT]... [--fullscreen] [--help] [--version]\n"
         "  --headless           no window and no sound card (offscreen GL, dummy audio, virtual clock);\n"
         "                       alone it runs the 300-frame demo (start-up, loading, title)\n"
         "  --frames N           run N frames, then exit 0\n"
         "  --input FILE         scripted input: 'N down|move|up X Y [ID]', 'N back', 'N text S', 'N quit',\n"
         "                       'N clock +SECONDS', 'N wait-log TEXT'; N may be +K (after the previous event)\n"
         "  --exit-on TEXT       end the run (exit 0) after the frame in which a log line holds TEXT\n"
         "                       (repeatable; debug lines count whatever --log says)\n"
         "  --screenshot N:PATH  write the screen after frame N's draw as a PNG (repeatable; a shot that\n"
         "                       cannot be written or is never reached makes the exit code 1)\n"
         "  --assets DIR         read-only asset folder (default: assets beside the program, then the\n"
         "                       installed share/stoneharbors)\n"
         "  --data DIR           writable folder (default: $XDG_DATA_HOME/stoneharbors)\n"
         "  --clock TIME         start of the virtual clock in headless runs\n"
         "  --log LEVEL          debug, info, warn, error or off (default info); also written to\n"
         "                       $XDG_STATE_HOME/stoneharbors/stoneharbors.log\n"
         "  --fullscreen         start fullscreen (F11 or Alt+Enter toggles and remembers it)\n"
         "  --help               this text\n"
         "  --version            the program's version\n";
}

bool ParseFlags(int argc, char** argv, Flags* out, std::string* error) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Takes the next argument as it is, even one that starts with "--": "--input --headless" reads
    // a file named "--headless" and leaves headless off.
    auto value = [&](std::string* v) {
      if (i + 1 >= argc) {
        *error = arg + " needs a value";
        return false;
      }
      *v = argv[++i];
      return true;
    };
    std::string v;
    if (arg == "--headless") {
      out->headless = true;
    } else if (arg == "--help" || arg == "-h") {
      // Only noted: parsing goes on, so a bad flag later in the line still fails.
      out->help = true;
    } else if (arg == "--version") {
      out->version = true;
    } else if (arg == "--fullscreen") {
      out->fullscreen = true;
    } else if (arg == "--frames") {
      // A negative count is refused, so "until closed" (-1) can only be had by leaving the flag
      // out.
      if (!value(&v) || !ParseInt(v, &out->frames)) return *error = "--frames needs a count", false;
    } else if (arg == "--input") {
      if (!value(&out->inputFile)) return false;
    } else if (arg == "--screenshot") {
      if (!value(&v)) return false;
      // Splits at the first colon, so the path may hold more: "12:a:b.png" is frame 12 and path
      // "a:b.png". "0:x.png" and "5:" are refused.
      auto colon = v.find(':');
      ScreenshotRequest s;
      if (colon == std::string::npos || !ParseInt(v.substr(0, colon), &s.frame) || s.frame < 1 ||
          colon + 1 >= v.size())
        return *error = "--screenshot needs N:PATH (frames count from 1)", false;
      s.path = v.substr(colon + 1);
      out->screenshots.push_back(s);
    } else if (arg == "--exit-on") {
      // An empty text is refused because any log line would contain it.
      if (!value(&v) || v.empty()) return *error = "--exit-on needs a text", false;
      out->exitOn.push_back(v);
    } else if (arg == "--assets") {
      if (!value(&out->assets)) return false;
    } else if (arg == "--data") {
      if (!value(&out->data)) return false;
    } else if (arg == "--clock") {
      if (!value(&v) || !ParseClockText(v, &out->clockMillis))
        return *error = "--clock needs YYYY-MM-DDTHH:MM:SS", false;
      // Tells a given time from the default, since 0 in clockMillis could be either.
      out->clockSet = true;
    } else if (arg == "--log") {
      // Parsed only to reject a bad name here; the text is what is kept, and RunGame parses it
      // again.
      LogLevel level;
      if (!value(&out->logLevel) || !LogParseLevel(out->logLevel, &level))
        return *error = "--log needs debug, info, warn, error or off", false;
    } else if (const int battle = ParseBattleFlag(argc, argv, &i, &out->battle, error); battle != 0) {
      // Negative is a battle flag with a bad value, 0 is not a battle flag and falls through to
      // the unknown case, and positive was taken.
      if (battle < 0) return false;
    } else {
      *error = "unknown flag " + arg;
      return false;
    }
  }
  // A replay is always fought without a window.
  if (!out->battle.replay.empty()) out->headless = true;
  // A shot after the last frame could never be written: say so before running at all.
  for (const auto& s : out->screenshots) {
    // Checked here because --frames may come after --screenshot. With --frames 10 a shot at 10
    // passes and one at 11 is refused; without a count nothing is.
    if (out->frames >= 0 && s.frame > out->frames) {
      *error = "--screenshot " + std::to_string(s.frame) + ":" + s.path + " lies past the last frame (--frames " +
               std::to_string(out->frames) + ")";
      return false;
    }
  }
  return true;
}
