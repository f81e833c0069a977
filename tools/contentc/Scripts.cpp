// Scripts (scripts/**/*.json, the path below scripts/ is the path below battledata/): entries with a
// condition and commands. "together" runs commands at once (group marks 1 ... 2); command and text
// numbering and each entry's first and end command are generated.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>

#include "tools/contentc/Content.h"
#include "tools/contentc/Source.h"

namespace contentc {

namespace {

// The numbers are stored in the script as they are, and Entry tests 5 and 6 directly, so a change
// here must be made there as well.
const std::map<std::string, int> kConditions = {
    {"at_once", 1},      {"wave_cleared", 2}, {"ally_fallen", 3},   {"kills", 4},        {"has_item", 5},
    {"switch", 6},       {"victory", 7},      {"defeat", 8},        {"touch_inside", 9}, {"touch_outside", 10},
    {"event", 11},       {"ui_gate", 13},     {"wave_arrived", 14}, {"user_turn", 15}};
// Command and LintScript test these numbers as literals; changing one here without them would
// apply a check to the wrong command.
const std::map<std::string, int> kOps = {
    {"name_unit", 1},  {"dialogue", 2},  {"emoticon", 3},   {"direction", 4},   {"move", 5},
    {"sound", 6},      {"item", 7},      {"action", 8},     {"delay", 9},       {"fade", 10},
    {"place", 13},     {"reload", 14},   {"script_variant", 16}, {"show", 17},  {"hide", 18},
    {"hand", 20},      {"cooldown", 21}, {"click_area", 23}, {"event", 24},     {"life", 25},
    {"next_wave", 26}, {"invincible", 27}, {"message", 28}, {"ui_gate", 29},    {"touch_block", 30},
    {"attack", 31},    {"victory", 34},  {"switch", 35},    {"save_block", 36}};

// Fills one script in source order. `s` is borrowed and must arrive zeroed, since its counts
// double as the next free index. `named` lives as long as the Builder, so ids must be unique
// within a script but may repeat in another.
struct Builder {
  const JsonDoc& doc;
  const Content& c;
  Diag& diag;
  _SCRIPTDATA* s;
  std::set<int> named;  // script ids given by name_unit

  // A missing list is fine and leaves `out` as it was, and a short list leaves the remaining
  // values alone; both mean zeros for the callers here. On a bad value the ones before it are
  // already written, and the error in `diag` is what stops the compile.
  bool Values(const Json::Value& list, int16_t* out, const char* what) {
    if (list.isNull()) return true;
    if (!list.isArray() || list.size() > 3) {
      diag.Error(doc.At(list), std::string(what) + " holds at most three numbers");
      return false;
    }
    for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
      if (!list[i].isInt() || list[i].asInt() < -32768 || list[i].asInt() > 32767) {
        diag.Error(doc.At(list[i]), std::string(what) + " values are 16-bit whole numbers");
        return false;
      }
      out[i] = static_cast<int16_t>(list[i].asInt());
    }
    return true;
  }

  // Appends one command. `mark` is 0 for a command on its own, 1 inside a group and 2 for the last
  // of a group. An unknown name or a full table drops the command; the other checks report and
  // still store it, so later commands keep their numbers.
  void Command(const Json::Value& v, uint8_t mark) {
    const Where at = doc.At(v);
    if (s->commandCount >= kScriptCommandMax) {
      diag.Error(at, "more than 1000 commands");
      return;
    }
    _SCRIPTCOMMAND cmd = {};
    cmd.group = mark;
    const Json::Value& op = v["op"];
    if (op.isString() && kOps.count(op.asString()) != 0) {
      cmd.op = static_cast<uint8_t>(kOps.at(op.asString()));
    } else {
      diag.Error(at, "unknown command '" + op.asString() + "'");
      return;
    }
    Values(v["a"], cmd.arg, "'a'");
    // Readable forms of the common commands.
    if (cmd.op == 2) {
      // Overrides the first number of "a": speaker 12 with side "right" gives 12 and 1. Any other
      // side leaves the second number as "a" set it.
      if (!v["speaker"].isNull()) cmd.arg[0] = static_cast<int16_t>(v["speaker"].asInt());
      if (v["side"].asString() == "right") cmd.arg[1] = 1;
      const int sp = cmd.arg[0];
      // Positive speakers must be catalogue units; 0 and -1..-5 pass without a lookup.
      if (sp > 0 && c.FindUnit(sp) == nullptr) diag.Error(at, "speaker " + std::to_string(sp) + " is not in the catalogue");
      if (sp < -5) diag.Error(at, "a party speaker is -1..-5");
    }
    if (cmd.op == 1) {
      // Keeps enemy ids apart from the player places 0..4, which LintScript accepts without a
      // name.
      if (cmd.arg[2] < 10) diag.Error(at, "enemy script ids are 10 and up");
      if (!named.insert(cmd.arg[2]).second) diag.Error(at, "script id " + std::to_string(cmd.arg[2]) + " named twice");
    }
    if (cmd.op == 6 && cmd.arg[1] == 0 && (cmd.arg[0] < 60 || cmd.arg[0] > 79))
      diag.Error(at, "script sounds use slots 60..79");
    if (cmd.op == 7 && !c.HasItem(cmd.arg[0])) diag.Error(at, "item " + std::to_string(cmd.arg[0]) + " does not exist");
    if (cmd.op == 35 && (cmd.arg[0] < 0 || cmd.arg[0] > 9)) diag.Error(at, "switch index must be 0..9");
    const std::string text = v["text"].asString();
    if (cmd.op == 23) {
      int l, t, r, b;
      char end = 0;
      // The %c catches anything after the last ';': "1;2;3;4;" converts four values, "1;2;3;4;x"
      // five. "1;2;3;4" also converts four, so the last character is tested separately.
      if (std::sscanf(text.c_str(), "%d;%d;%d;%d;%c", &l, &t, &r, &b, &end) != 4 || text.empty() || text.back() != ';')
        diag.Error(at, "a click area's text is \"l;t;r;b;\"");
    }
    if (!text.empty()) {
      CheckText(text, kScriptTextSize, "script text", at, diag);
      if (s->textCount >= kScriptTextMax) {
        diag.Error(at, "more than 199 texts");
      } else {
        // Incremented before use, so the first text goes to slot 1 and a cmd.text of 0 is left to
        // mean no text.
        ++s->textCount;
        std::strncpy(s->text[s->textCount], text.c_str(), kScriptTextSize - 1);
        cmd.text = static_cast<int16_t>(s->textCount);
      }
    }
    if (cmd.op == kScriptVictoryOp) s->hasVictory = 1;
    s->command[s->commandCount++] = cmd;
  }

  // Appends one entry whose commands are the half-open range first..end: three commands starting
  // at 5 give first 5 and end 8. An entry without "do" gets an empty range.
  void Entry(const Json::Value& e) {
    const Where at = doc.At(e);
    if (s->entryCount >= kScriptEntryMax) {
      diag.Error(at, "more than 44 entries");
      return;
    }
    _SCRIPTENTRY& entry = s->entry[s->entryCount++];
    const Json::Value& when = e["when"];
    const std::string type = when["type"].asString();
    if (kConditions.count(type) == 0) {
      // The entry stays with condType 0, so its values and commands are still checked in the same
      // run.
      diag.Error(doc.At(when), "unknown condition '" + type + "'");
    } else {
      entry.condType = static_cast<uint8_t>(kConditions.at(type));
    }
    Values(when["v"], entry.cond, "'v'");
    if (entry.condType == 5 && !c.HasItem(entry.cond[0])) diag.Error(at, "item " + std::to_string(entry.cond[0]) + " does not exist");
    if (entry.condType == 6 && (entry.cond[0] < 0 || entry.cond[0] > 9)) diag.Error(at, "switch index must be 0..9");
    // Must be taken before the commands are appended, just as `end` is taken after them.
    entry.first = static_cast<int16_t>(s->commandCount);
    for (const Json::Value& v : e["do"]) {
      const Json::Value& together = v["together"];
      if (together.isNull()) {
        Command(v, 0);
        continue;
      }
      // The marks need both a first and a last member, so a group of one is refused.
      if (!together.isArray() || together.size() < 2) {
        diag.Error(doc.At(v), "'together' runs two or more commands");
        continue;
      }
      // Three commands get the marks 1, 1, 2; the 2 closes the group.
      for (Json::ArrayIndex i = 0; i < together.size(); ++i) Command(together[i], i + 1 == together.size() ? 2 : 1);
    }
    entry.end = static_cast<int16_t>(s->commandCount);
  }
};

}  // namespace

// Builds one record per source file. Units, items and battles must be loaded before, because
// Builder and LintScript look them up in `c`.
void LoadScripts(const std::string& root, Content& c, Diag& diag) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(root) / "scripts";
  if (!fs::is_directory(dir)) {
    diag.Error({"scripts", 0}, "folder missing");
    return;
  }
  std::vector<std::string> files;
  // Paths are taken relative to `root`, so they keep the leading "scripts/" that is cut off below,
  // and use '/' on every platform.
  for (const auto& f : fs::recursive_directory_iterator(dir))
    if (f.is_regular_file() && f.path().extension() == ".json") files.push_back(fs::relative(f.path(), root).generic_string());
  // Directory iteration has no fixed order; sorting makes the errors come out in the same order on
  // each run.
  std::sort(files.begin(), files.end());
  for (const std::string& rel : files) {
    JsonDoc doc;
    if (!doc.Load(root, rel, diag)) continue;
    auto script = std::make_unique<_SCRIPTDATA>();
    // Sets the counts to 0 for the Builder, ends the copied texts and keeps unused bytes equal in
    // the read-back check.
    std::memset(script.get(), 0, sizeof(_SCRIPTDATA));
    Builder b{doc, c, diag, script.get(), {}};
    const Json::Value& entries = doc.Root()["entries"];
    if (!entries.isArray()) {
      diag.Error(doc.At(doc.Root()), "'entries' must be a list");
      continue;
    }
    for (const Json::Value& e : entries) b.Entry(e);
    // scripts/world1/easy/1_0.json -> battledata/world1/easy/1_0.sct
    std::string path = "battledata/" + rel.substr(std::string("scripts/").size());
    // Drops the five characters of ".json".
    path = path.substr(0, path.size() - 5) + ".sct";
    // Runs on the finished script because a command may address an enemy that a later command
    // names, and before the move below gives the record away.
    LintScript(path, *script, doc.At(doc.Root()), c, diag);
    c.scripts[path] = std::move(script);
  }
}

}  // namespace contentc
