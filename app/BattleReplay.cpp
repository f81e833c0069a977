/*
 * Writes a battle's player calls to a text record and fights the battle again from it, stopping at
 * the first difference. Recorder and Replayer are both input sinks, and g_mode says which one is
 * in use. While recording, each call the battle reports is stored with its state hash; while
 * replaying, the due calls are made on the engine and the hash reported back is held against the
 * stored one. FrameStarts drives both, and ReplayBattleEnded closes either and removes the sink.
 * Formatting and parsing must stay in step, as one reads what the other writes.
 */
#include "app/BattleReplay.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "app/BattleFlags.h"
#include "battle/BattleEngine.h"
#include "battle/BattleGlobals.h"
#include "battle/BattleScript.h"
#include "battle/UnitCtrl.h"
#include "platform/Log.h"
#include "save/Inventory.h"
#include "save/Profile.h"
#include "save/RandTable.h"

namespace {
constexpr const char* kMagic = "stoneharbors battle record 1";
// The process exit code for a replay that differs or whose record cannot be read at the start.
constexpr int kReplayFailed = 4;

std::string Hex(uint64_t v) {
  char b[20];
  std::snprintf(b, sizeof b, "%016" PRIx64, v);
  return b;
}

bool ReadHex(const std::string& text, uint64_t* out) {
  // Sixteen hex digits are 64 bits, so the length test keeps strtoull from overflowing.
  if (text.empty() || text.size() > 16) return false;
  char* end = nullptr;
  *out = std::strtoull(text.c_str(), &end, 16);
  return *end == '\0';
}

// The value of " key=" in a result line.
std::string Field(const char* line, const char* key) {
  // The leading space stops a key from matching the tail of a longer one. For " result=win
  // hash=00ff", "result" gives "win". The last field has no space after it; npos minus from is
  // then still larger than what is left, and substr stops at the end of the line.
  const std::string l = line, k = std::string(" ") + key + "=";
  const size_t at = l.find(k);
  if (at == std::string::npos) return {};
  const size_t from = at + k.size();
  return l.substr(from, l.find(' ', from) - from);
}

std::string ActText(int index, const BattleInput& a) {
  // Actions are counted from 1 in messages, so index 0 reads "action 1".
  char b[160];
  std::snprintf(b, sizeof b, "action %d (frame %d, turn %d, state %d: %s %d)", index + 1, a.frame, a.turns, a.state,
                BattleInputName(a.code), a.arg);
  return b;
}

bool WriteWhole(const std::string& path, const std::string& text) {
  // The text goes to a neighbouring file first and is then renamed over the old one, so a run that
  // dies while writing leaves the previous record whole. The inner block closes the stream before
  // the rename.
  const std::string tmp = path + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << text;
    if (!out.flush()) return false;
  }
  return std::rename(tmp.c_str(), path.c_str()) == 0;
}

// Records the player's calls and writes the record after each, so a run that ends early leaves
// what it fought.
class Recorder : public IBattleInputSink {
 public:
  void Begin(const std::string& path, ReplayRecord header) {
    path_ = path;
    record_ = std::move(header);
    started_ = false;
    // Writing the header at once leaves a usable record even if the battle never reaches its first
    // frame.
    Write();
  }
  void Input(const BattleInput& in) override {
    if (record_.ended) return;
    record_.acts.push_back(in);
    Write();
  }
  void FrameStarts(int) override {
    // The start is described at the first frame, not in Begin, because the battle is still to be
    // loaded when recording is set up. The replayer takes its description at the same moment, so
    // the two can be compared.
    if (started_ || record_.ended) return;
    started_ = true;
    record_.start = DescribeBattleStart();
    Write();
  }
  void End(const char* line) {
    if (record_.ended) return;
    // From here on Input, FrameStarts and End all return early, so a later battle cannot add to
    // this record.
    record_.ended = true;
    record_.endResult = Field(line, "result");
    ReadHex(Field(line, "hash"), &record_.endHash);
    Write();
    LOG_INFO("REPLAY", "recorded %zu actions to %s", record_.acts.size(), path_.c_str());
  }

 private:
  void Write() {
    if (!WriteWhole(path_, FormatReplay(record_))) LOG_ERROR("REPLAY", "cannot write the record %s", path_.c_str());
  }
  std::string path_;
  ReplayRecord record_;
  bool started_ = false;
};

// Makes the recorded calls and holds each call's hash against the record.
class Replayer : public IBattleInputSink {
 public:
  // sameSpeed chooses how a call's moment is recognised: by frame number when the speeds match,
  // otherwise by the battle's own progress.
  void Begin(ReplayRecord record, bool sameSpeed) {
    record_ = std::move(record);
    sameSpeed_ = sameSpeed;
    next_ = 0;
    calling_ = -1;
    started_ = false;
    LOG_INFO("REPLAY", "replaying %zu actions by %s", record_.acts.size(), sameSpeed ? "frame" : "turn and state");
  }
  void FrameStarts(int frame) override {
    if (failed_) return;
    if (!started_) {
      started_ = true;
      const std::vector<std::string> now = DescribeBattleStart();
      // Runs to the longer of the two lists, so a missing or an extra line is a difference too.
      // Checking the start first reports a wrong setup as such, before it shows up as an
      // unexplained hash at some later action.
      for (size_t i = 0; i < record_.start.size() || i < now.size(); ++i) {
        const std::string want = i < record_.start.size() ? record_.start[i] : "(nothing)";
        const std::string have = i < now.size() ? now[i] : "(nothing)";
        if (want != have) return Fail("the battle's start differs: \"" + have + "\" where the record has \"" + want + "\"");
      }
    }
    const CBattleEngine& e = g_BattleEngine;
    // Several calls can be due in one frame, so the loop goes on until one is not. Only the next
    // action is looked at, which keeps the recorded order; without equal speeds, each test sees
    // the engine as the previous call left it.
    while (!failed_ && next_ < record_.acts.size()) {
      const BattleInput& a = record_.acts[next_];
      // At another speed frames are not the record's: a call is due at the same turn, state, strike
      // time and place of the story (none running when it was made), which the speed does not move.
      const bool due = sameSpeed_ ? frame >= a.frame
                                  : e.turns == a.turns && e.state == a.state && g_AttackTime == a.attackTime &&
                                        g_Script.Position() == a.script;
      if (!due) break;
      // calling_ is a handshake with Input. It holds the action's index during the call, and Input
      // sets it to -1 when the battle reports the call back. If it is still set afterwards, the
      // battle ignored the call, which counts as a difference. This needs the battle to report
      // within the call itself.
      calling_ = static_cast<int>(next_++);
      Call(a);
      if (calling_ >= 0) Fail(ActText(calling_, a) + " was not taken by the battle");
      calling_ = -1;
    }
  }
  void Input(const BattleInput& in) override {
    if (failed_) return;
    // A call reported while none is being replayed is only logged, not treated as a failure.
    if (calling_ < 0) {
      LOG_DEBUG("REPLAY", "a call the record does not have: %s %d", BattleInputName(in.code), in.arg);
      return;
    }
    const int index = calling_;
    // Cleared before the hashes are compared, so a mismatch is not reported a second time as a
    // call that was not taken.
    calling_ = -1;
    const BattleInput& want = record_.acts[index];
    if (in.hash != want.hash)
      Fail(ActText(index, want) + " differs: state hash " + Hex(in.hash) + " where the record has " + Hex(want.hash));
  }
  void End(const char* line) {
    if (failed_ || ended_) return;
    ended_ = true;
    // The checks go from the most telling to the least: an action left over explains a different
    // end better than the end hash does. A record cut short can match every action and still fails
    // here for having no end.
    if (next_ < record_.acts.size()) return Fail(ActText(static_cast<int>(next_), record_.acts[next_]) + " was never reached");
    if (!record_.ended) return Fail("the record has no end");
    uint64_t hash = 0;
    ReadHex(Field(line, "hash"), &hash);
    const std::string result = Field(line, "result");
    if (hash != record_.endHash || result != record_.endResult)
      return Fail("the end differs: " + result + " hash " + Hex(hash) + " where the record has " + record_.endResult +
                  " hash " + Hex(record_.endHash));
    char b[96];
    std::snprintf(b, sizeof b, "REPLAY OK actions=%zu", record_.acts.size());
    LOG_INFO("REPLAY", "%s", b);
    std::printf("%s\n", b);
    std::fflush(stdout);
  }
  // Public because StartReplay sets it when the record cannot be read, and the exit code is taken
  // from it.
  bool failed_ = false;

 private:
  void Fail(const std::string& what) {
    failed_ = true;
    LogAlways(LogLevel::Error, "REPLAY", "REPLAY DIFFERS at %s", what.c_str());
    std::printf("REPLAY DIFFERS at %s\n", what.c_str());
    std::fflush(stdout);
  }
  // Maps each recorded code to the engine or script function behind it. A code added to the input
  // list needs a case here, or its replay fails as not taken by the battle.
  static void Call(const BattleInput& a) {
    CBattleEngine& e = g_BattleEngine;
    switch (a.code) {
      case BIN_PICK_TARGET: e.PickTarget(a.arg); break;
      case BIN_SPEED: e.ToggleSpeed(); break;
      case BIN_AUTO: e.ToggleAuto(); break;
      case BIN_PAUSE: e.SetPaused(a.arg != 0); break;
      case BIN_FORMATION: e.RequestFormation(a.arg); break;
      case BIN_CONTINUE: e.Continue(); break;
      case BIN_RESULT_BUTTON: e.ResultButton(a.arg); break;
      case BIN_SKIP_RESULT: e.ToggleSkipResult(); break;
      case BIN_QUIT: e.Quit(); break;
      case BIN_COMBO: e.ComboTouch(); break;
      case BIN_SKILL_BUTTON: e.UseSkillButton(a.arg); break;
      case BIN_PICK_UNIT: e.PickUnit(a.arg); break;
      // The argument packs two numbers as first * kScriptTouchScale + second; division and
      // remainder take them apart again.
      case BIN_SCRIPT_TOUCH: g_Script.TouchIn(a.arg / kScriptTouchScale, a.arg % kScriptTouchScale); break;
      case BIN_SCRIPT_CONTROL: g_Script.CheckUICtrl(a.arg); break;
      case BIN_SCRIPT_SKIP: ToggleScriptSkip(); break;
      default: break;
    }
  }
  ReplayRecord record_;
  bool sameSpeed_ = true;
  size_t next_ = 0;
  int calling_ = -1;
  bool started_ = false;
  bool ended_ = false;
};

Recorder g_recorder;
Replayer g_replayer;
enum class Mode { Off, Record, Replay } g_mode = Mode::Off;
}  // namespace

// Describes the battle as lines of text, so that a replay can compare them one by one and show
// exactly which part differs. Changing the wording or order of a line makes existing records fail
// at their start.
std::vector<std::string> DescribeBattleStart() {
  std::vector<std::string> out;
  char b[256];
  if (g_UnitCtrl) {
    for (int s = 0; s < kPlayerSlots; ++s) {
      const _BATTLEUNIT& u = g_UnitCtrl->m_Unit[s];
      // Empty slots give no line, but the slot number is part of the text, so the same unit in
      // another slot still counts as different.
      if (u.id == -1) continue;
      std::snprintf(b, sizeof b, "built %d id %d level %d hp %d/%d atk %d def %d tp %d cri %d skills %d %d %d", s, u.id,
                    u.level, u.hp, u.maxHp, u.atk, u.def, u.tp, u.cri, u.skillKind[0], u.skillKind[1], u.skillKind[2]);
      out.push_back(b);
    }
  }
  if (g_Inventory) {
    std::snprintf(b, sizeof b, "decks %d %d %d of %d owned, formation %d", g_Inventory->m_ArrangeChoice[0],
                  g_Inventory->m_ArrangeChoice[1], g_Inventory->m_ArrangeChoice[2], g_Inventory->m_ArrangeCnt,
                  g_PositionType);
    out.push_back(b);
  }
  std::snprintf(b, sizeof b, "switches gametype %d nocombo %d targettype %d auto %d game %d %d %d %d %d %d %d %d %d %d",
                g_GameType, g_NoCombo, g_TargetType, g_AutoMode, g_GameSwitch[0], g_GameSwitch[1], g_GameSwitch[2],
                g_GameSwitch[3], g_GameSwitch[4], g_GameSwitch[5], g_GameSwitch[6], g_GameSwitch[7], g_GameSwitch[8],
                g_GameSwitch[9]);
  out.push_back(b);
  // Both sources of random numbers belong to the start: a battle with equal units but another
  // cursor or generator state would soon go a different way.
  std::snprintf(b, sizeof b, "cursor %d generator %s", g_RandTable.Cursor(), Hex(g_Rand48.State()).c_str());
  out.push_back(b);
  return out;
}

std::string FormatReplay(const ReplayRecord& r) {
  std::ostringstream o;
  o << "# " << kMagic << "\n";
  o << "kind " << r.kind << "\nfile " << r.path << "\nparty " << r.party << "\n";
  o << "stage " << r.difficulty << " " << r.page << " " << r.stage << "\n";
  o << "formation " << r.formation << "\nauto " << r.autoMode << "\nspeed " << r.speed << "\ncursor " << r.cursor
    << "\nfood " << r.food << "\ngenerator " << Hex(r.generator) << "\n";
  // The start and end entries appear only once known, so a record written early in the battle has
  // just its header and the calls so far.
  for (const std::string& s : r.start) o << "start " << s << "\n";
  o << "# act FRAME TURN STATE ATTACKTIME CALL ARG HASH SCRIPT\n";
  for (const BattleInput& a : r.acts)
    o << "act " << a.frame << " " << a.turns << " " << a.state << " " << a.attackTime << " " << BattleInputName(a.code)
      << " " << a.arg << " " << Hex(a.hash) << " " << a.script << "\n";
  if (r.ended) o << "end " << r.endResult << " " << Hex(r.endHash) << "\n";
  return o.str();
}

// Reads one entry per line, a key up to the first space and the rest as its value, and stops at
// the first bad line with its number. Order matters only among the actions. On failure *out may be
// partly filled.
bool ParseReplay(const std::string& text, ReplayRecord* out, std::string* error) {
  *out = ReplayRecord{};
  std::istringstream in(text);
  std::string line;
  int n = 0;
  bool magic = false;
  auto bad = [&](const std::string& why) {
    *error = "line " + std::to_string(n) + ": " + why;
    return false;
  };
  while (std::getline(in, line)) {
    ++n;
    // The mark is itself a comment line, so it has to be noticed before the next test skips it.
    if (line == std::string("# ") + kMagic) magic = true;
    if (line.empty() || line[0] == '#') continue;
    const size_t sp = line.find(' ');
    // Kind, file and party keep the whole rest of the line, so a path containing spaces comes back
    // unchanged.
    const std::string key = line.substr(0, sp), rest = sp == std::string::npos ? "" : line.substr(sp + 1);
    std::istringstream v(rest);
    auto ints = [&](std::initializer_list<int*> list) {
      for (int* p : list)
        if (!(v >> *p)) return false;
      return true;
    };
    if (key == "kind") out->kind = rest;
    else if (key == "file") out->path = rest;
    else if (key == "party") out->party = rest;
    else if (key == "stage") { if (!ints({&out->difficulty, &out->page, &out->stage})) return bad("stage needs three numbers"); }
    else if (key == "formation") { if (!ints({&out->formation})) return bad("formation needs a number"); }
    else if (key == "auto") { if (!ints({&out->autoMode})) return bad("auto needs a number"); }
    else if (key == "speed") { if (!ints({&out->speed})) return bad("speed needs a number"); }
    else if (key == "cursor") { if (!ints({&out->cursor})) return bad("cursor needs a number"); }
    else if (key == "food") { if (!ints({&out->food})) return bad("food needs a number"); }
    else if (key == "generator") { if (!ReadHex(rest, &out->generator)) return bad("generator needs a hex state"); }
    else if (key == "start") out->start.push_back(rest);
    else if (key == "act") {
      BattleInput a;
      std::string name, hash;
      if (!(v >> a.frame >> a.turns >> a.state >> a.attackTime >> name >> a.arg >> hash))
        return bad("act needs FRAME TURN STATE ATTACKTIME CALL ARG HASH [SCRIPT]");
      if (!(v >> a.script)) a.script = -1;  // a record without the story's place
      a.code = BattleInputCodeOf(name.c_str());
      if (a.code < 0) return bad("unknown call '" + name + "'");
      if (a.frame < 0 || !ReadHex(hash, &a.hash)) return bad("act with a bad frame or hash");
      // The replayer looks only at the next action, so an earlier frame after a later one could
      // not be made on time. Equal frames are allowed: several calls may fall in one.
      if (!out->acts.empty() && a.frame < out->acts.back().frame) return bad("actions out of frame order");
      out->acts.push_back(a);
    } else if (key == "end") {
      std::string hash;
      if (!(v >> out->endResult >> hash) || !ReadHex(hash, &out->endHash)) return bad("end needs RESULT HASH");
      out->ended = true;
    } else {
      return bad("unknown entry '" + key + "'");
    }
  }
  if (!magic) return *error = "not a battle record (its first line is missing)", false;
  return true;
}

bool ReadReplayFile(const std::string& path, ReplayRecord* out, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return *error = "cannot read the battle record " + path, false;
  std::ostringstream text;
  text << in.rdbuf();
  // The limit is 64 MiB, or 67108864 bytes.
  if (text.str().size() > (64u << 20)) return *error = "the battle record " + path + " is too large", false;
  if (!ParseReplay(text.str(), out, error)) return *error = path + ": " + *error, false;
  return true;
}

void StartRecording(const std::string& path, const BattleFlags& flags) {
  ReplayRecord h;
  h.kind = flags.kind;
  h.path = flags.path;
  h.party = flags.partyText;
  // These come from the globals, not the flags, so the record holds what was really used: --speed
  // 3 is stored as 1. Food keeps the flag's value, including -1, and goes through the same range
  // check again on replay.
  h.difficulty = g_SelectLevel;
  h.page = g_CurPlayPage;
  h.stage = g_StageNum;
  h.formation = g_PositionType;
  h.autoMode = g_AutoMode;
  h.speed = g_SpeedMode;
  h.cursor = g_RandTable.Cursor();
  h.food = flags.food;
  h.generator = g_Rand48.State();
  g_mode = Mode::Record;
  g_recorder.Begin(path, std::move(h));
  // Installed after Begin, so the battle cannot report a call to a recorder that still lacks its
  // header.
  SetBattleInputSink(&g_recorder);
}

bool ApplyReplayToFlags(const std::string& path, BattleFlags* flags, std::string* error) {
  ReplayRecord r;
  // Returning before the first assignment leaves the caller's flags untouched when the record is
  // unreadable.
  if (!ReadReplayFile(path, &r, error)) return false;
  flags->kind = r.kind;
  flags->path = r.path;
  flags->partyText = r.party;
  flags->party.clear();
  flags->difficulty = r.difficulty;
  flags->page = r.page;
  flags->stage = r.stage;
  flags->formation = r.formation;
  flags->autoMode = r.autoMode;
  // The one option the caller may override: -1 means --speed was not given, so the recorded speed
  // is taken.
  if (flags->speed == -1) flags->speed = r.speed;
  flags->cursor = r.cursor;
  flags->food = r.food;
  return true;
}

void StartReplay(const std::string& path, const BattleFlags& flags) {
  ReplayRecord r;
  std::string error;
  if (!ReadReplayFile(path, &r, &error)) {
    LogAlways(LogLevel::Error, "REPLAY", "%s", error.c_str());
    // Without a sink no call would be replayed, so the run is marked as failed: it may end at once
    // and exits with 4.
    g_replayer.failed_ = true;
    return;
  }
  // The generator stands where it stood when the recorded battle was asked for.
  g_Rand48.SetState(r.generator);
  g_mode = Mode::Replay;
  // Compared before r is moved into the replayer, and against the speed already applied by
  // StartBattleEntry.
  const bool sameSpeed = r.speed == g_SpeedMode;
  (void)flags;
  g_replayer.Begin(std::move(r), sameSpeed);
  SetBattleInputSink(&g_replayer);
}

// Called for every battle end, also with neither recording nor replay running. g_mode stays as it
// is, so a later battle in the same run calls End again, which then returns at once.
void ReplayBattleEnded(const char* line) {
  if (g_mode == Mode::Record) g_recorder.End(line);
  if (g_mode == Mode::Replay) g_replayer.End(line);
  // A record covers one battle: what follows its result is not recorded or replayed.
  SetBattleInputSink(nullptr);
}

int ReplayExitCode() { return g_replayer.failed_ ? kReplayFailed : 0; }
bool ReplayFailed() { return g_replayer.failed_; }
