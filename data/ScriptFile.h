#pragma once
// Battle and lobby script files (".sct"): entries, each a condition and a block of commands with
// their texts. The reader fills a fixed-size script buffer and never overflows it: entries beyond
// 44, commands beyond 1000 and texts beyond 199 are dropped (one log line), texts are cut to 200
// bytes at a whole UTF-8 character.
#include <cstdint>

constexpr int kScriptEntryMax = 44;
constexpr int kScriptCommandMax = 1000;
constexpr int kScriptTextMax = 199;    // texts are numbered 1..199; 0 = no text
constexpr int kScriptTextBytes = 200;  // longest text kept
constexpr int kScriptTextSize = kScriptTextBytes + 1;
constexpr int kScriptVictoryOp = 34;

// The records hold no padding, so two scripts compare byte for byte.
struct _SCRIPTENTRY {
  int16_t cond[3];
  int16_t first;  // index of the entry's first command
  int16_t end;    // index after its last command
  uint8_t condType;
  uint8_t fired;  // run-time flag, not in the file
};
static_assert(sizeof(_SCRIPTENTRY) == 12);

struct _SCRIPTCOMMAND {
  int16_t arg[3];
  int16_t text;     // text number, 0 = none
  uint8_t op;
  uint8_t group;    // 0 alone; nonzero runs with the following marked commands up to the first 2
  uint8_t started;  // run-time flags, not in the file
  uint8_t done;
};
static_assert(sizeof(_SCRIPTCOMMAND) == 12);

struct _SCRIPTDATA {
  int entryCount;
  _SCRIPTENTRY entry[kScriptEntryMax];
  int commandCount;
  _SCRIPTCOMMAND command[kScriptCommandMax];
  int textCount;
  char text[kScriptTextMax + 1][kScriptTextSize];  // text[0] stays empty
  int hasVictory;  // some command has the victory opcode
};
static_assert(sizeof(_SCRIPTDATA) == 4 + 44 * 12 + 4 + 1000 * 12 + 4 + 200 * 201 + 4);

class DataFileCtrl;
class DataFileWriter;

// Reads a script from the reader's position into `out` (cleared first).
void ReadScript(DataFileCtrl& reader, _SCRIPTDATA* out);
// Writes `script` in file form: the inverse of ReadScript for a script within the limits. Each
// entry's commands are written from its first to its end command.
void WriteScript(DataFileWriter& writer, const _SCRIPTDATA& script);
// Loads a script asset into `out`; a missing file gives an empty script. 1 read, 0 missing.
int LoadScriptFile(const char* path, _SCRIPTDATA* out);
