/*
 * Turns script data into a fixed-size _SCRIPTDATA and back. Each entry's commands follow it
 * directly in the data, and the reader gathers them in one shared command array, with texts in a
 * numbered table that commands refer to. Entries therefore hold index ranges and commands hold
 * text numbers, both assigned anew while reading. The writer follows these references to put
 * commands and texts back inline.
 */
#include "data/ScriptFile.h"

#include <cstring>
#include <vector>

#include "data/DataFileCtrl.h"
#include "data/DataFileWriter.h"
#include "platform/Log.h"

namespace {

// Skips a text of n bytes that has no room in the buffer.
void SkipBytes(DataFileCtrl& reader, int n) {
  for (int i = 0; i < n; ++i) reader.ReadByte();
}

// Consumes one whole command whether or not it is kept, so that the next one starts at the right
// byte. Only a kept command takes up a text number or sets hasVictory.
void ReadCommand(DataFileCtrl& reader, _SCRIPTDATA* out, bool keep, bool* droppedText) {
  _SCRIPTCOMMAND c = {};
  c.op = static_cast<uint8_t>(reader.ReadByte());
  for (int16_t& a : c.arg) a = reader.ReadShort();
  c.group = static_cast<uint8_t>(reader.ReadByte());
  const int16_t n = reader.ReadShort();
  if (n > 0) {
    if (keep && out->textCount < kScriptTextMax) {
      // Numbering starts at 1, because 0 in a command means no text.
      const int number = out->textCount + 1;
      // Read through the string-field reader: it cuts at the field size on a whole character.
      std::vector<uint8_t> bytes(static_cast<size_t>(n) + 2);
      // The length was already consumed, so it is put back in front of the bytes, low byte first:
      // n = 300 becomes 0x2C, 0x01. The text has its own reader, and the main one has moved past
      // all n bytes however much is cut.
      bytes[0] = static_cast<uint8_t>(n & 0xFF);
      bytes[1] = static_cast<uint8_t>((n >> 8) & 0xFF);
      reader.Read(bytes.data() + 2, n);
      DataFileCtrl one;
      one.OpenMemory(bytes, false);
      ReadStringField(one, out->text[number], kScriptTextSize);
      out->textCount = number;
      c.text = static_cast<int16_t>(number);
    } else {
      if (keep) *droppedText = true;
      SkipBytes(reader, n);
    }
  }
  if (!keep) return;
  if (c.op == kScriptVictoryOp) out->hasVictory = 1;
  out->command[out->commandCount++] = c;
}

}  // namespace

void ReadScript(DataFileCtrl& reader, _SCRIPTDATA* out) {
  std::memset(out, 0, sizeof(*out));
  int count = reader.ReadShort();
  if (count < 0) count = 0;
  if (count > kScriptEntryMax) {
    LOG_DEBUG("SCRIPT", "%d entries, keeping %d", count, kScriptEntryMax);
    count = kScriptEntryMax;
  }
  bool droppedCommands = false;
  bool droppedText = false;
  for (int e = 0; e < count; ++e) {
    // Stops at the end of the data, so entryCount covers only entries that were actually begun.
    if (reader.GetPos() >= reader.GetSize()) break;
    _SCRIPTENTRY& entry = out->entry[e];
    entry.condType = static_cast<uint8_t>(reader.ReadByte());
    for (int16_t& v : entry.cond) v = reader.ReadShort();
    const int first = reader.ReadShort();
    const int end = reader.ReadShort();
    // The file's first and end serve only to tell how many commands follow; the stored range is
    // rebased to the shared array. A file range of 10..13 read when 5 commands are held becomes
    // 5..8.
    entry.first = static_cast<int16_t>(out->commandCount);
    for (int i = first; i < end && reader.GetPos() < reader.GetSize(); ++i) {
      // Once the array is full, commands are still read but not stored, so later entries stay
      // aligned and get empty ranges.
      const bool keep = out->commandCount < kScriptCommandMax;
      if (!keep) droppedCommands = true;
      ReadCommand(reader, out, keep, &droppedText);
    }
    entry.end = static_cast<int16_t>(out->commandCount);
    out->entryCount = e + 1;
  }
  if (droppedCommands) LOG_DEBUG("SCRIPT", "commands past %d dropped", kScriptCommandMax);
  if (droppedText) LOG_DEBUG("SCRIPT", "texts past %d dropped", kScriptTextMax);
}

void WriteScript(DataFileWriter& writer, const _SCRIPTDATA& script) {
  writer.WriteShort(static_cast<int16_t>(script.entryCount));
  for (int e = 0; e < script.entryCount; ++e) {
    const _SCRIPTENTRY& entry = script.entry[e];
    writer.WriteRaw(entry.condType);
    for (int16_t v : entry.cond) writer.WriteShort(v);
    writer.WriteShort(entry.first);
    writer.WriteShort(entry.end);
    for (int i = entry.first; i < entry.end; ++i) {
      const _SCRIPTCOMMAND& c = script.command[i];
      writer.WriteRaw(c.op);
      for (int16_t a : c.arg) writer.WriteShort(a);
      writer.WriteRaw(c.group);
      // A text number outside 1..textCount is written as length 0, which reads back as no text.
      if (c.text > 0 && c.text <= script.textCount) {
        writer.WriteStringField(script.text[c.text], kScriptTextSize);
      } else {
        writer.WriteShort(0);
      }
    }
  }
}

int LoadScriptFile(const char* path, _SCRIPTDATA* out) {
  DataFileCtrl reader;
  if (reader.Open(path) == 0) {
    std::memset(out, 0, sizeof(*out));
    return 0;
  }
  ReadScript(reader, out);
  return 1;
}
