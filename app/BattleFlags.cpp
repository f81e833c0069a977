/*
 * Turns command-line flags into a battle that runs without title or lobby, and tells the main loop
 * when such a run may end. Parsing only fills a BattleFlags and notes bad values; StartBattleEntry
 * later writes them into the game's globals, after clearing the save state and before handing over
 * to the loading screen. The battle's end comes back through PrintLine, which counts the result in
 * g_reported and passes it on to the recorder or replayer. BattleEntryLetsRunEnd reads that count.
 */
#include "app/BattleFlags.h"

#include "app/BattleReplay.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "battle/BattleCtrl.h"
#include "battle/BattleEngine.h"
#include "battle/BattleGlobals.h"
#include "battle/BattleInfo.h"
#include "battle/BattlePrepare.h"
#include "battle/BattleScript.h"
#include "battle/UnitCtrl.h"
#include "battlescreen/BattleOutcome.h"
#include "lobby/onevsone/OneVsOneWindow.h"
#include "core/FrameGlobals.h"
#include "gfx/NetMatch.h"
#include "platform/Log.h"
#include "save/Encryption.h"
#include "save/Inventory.h"
#include "save/Profile.h"
#include "save/FileManager.h"
#include "save/RandTable.h"
#include "save/SaveCalls.h"
#include "shell/LoadManager.h"

namespace {
constexpr int kStarters[3] = {100, 202, 204};
// A headless battle run without a frame count ends here at the latest.
constexpr int kHeadlessBattleFrameCap = kBattleFrameLimit + 20000;
int g_reported = 0;

// Accepts text only when strtol consumes all of it, so "12x" and "abc" fail. The limits of 100
// million either way fit an int and also catch strtol's clamped result on overflow. On failure
// *out keeps its value, which KindNumber relies on for its -1.
bool ReadInt(const std::string& text, int* out) {
  if (text.empty()) return false;
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  if (*end != '\0' || v < -100000000 || v > 100000000) return false;
  *out = static_cast<int>(v);
  return true;
}

void Note(BattleFlags* out, const std::string& flag, const std::string& value) {
  out->problems.push_back(flag + " " + value + " cannot be read");
}

// "ID[:GRADE:LEVEL:ENH],..."
void ReadParty(const std::string& text, BattleFlags* out) {
  // Each item starts from {0, -1, 1, 0} and overwrites fields from the left: "202" gives {202, -1,
  // 1, 0}, "202:3:40" gives {202, 3, 40, 0}. An empty field such as the end of "202:" fails the
  // whole member, which is noted and left out while the others stay.
  out->party.clear();
  size_t start = 0;
  // The <= lets an empty last item through once, so a trailing comma is noted as a bad member
  // instead of being passed over.
  while (start <= text.size()) {
    size_t comma = text.find(',', start);
    if (comma == std::string::npos) comma = text.size();
    const std::string item = text.substr(start, comma - start);
    int values[4] = {0, -1, 1, 0};
    size_t p = 0;
    bool ok = !item.empty();
    for (int k = 0; k < 4 && ok && p <= item.size(); ++k) {
      size_t colon = item.find(':', p);
      if (colon == std::string::npos) colon = item.size();
      ok = ReadInt(item.substr(p, colon - p), &values[k]);
      p = colon + 1;
      if (colon == item.size()) break;
    }
    if (ok) {
      out->party.push_back({values[0], values[1], values[2], values[3]});
    } else {
      Note(out, "--party member", "'" + item + "'");
    }
    start = comma + 1;
  }
}

// The battle-end hook. The line is flushed at once so that a reader of the output sees it even if
// the run stops soon after, and the replay's own verdict is printed after it.
void PrintLine(const char* line) {
  std::printf("%s\n", line);
  std::fflush(stdout);
  ++g_reported;
  ReplayBattleEnded(line);
}

int KindNumber(const std::string& kind) {
  static const char* const kNames[10] = {"stage", "seize", "thief", "wanted", "mtom",
                                         "pvp",   "quest", "emperor", "boss", "tutorial"};
  // The position in the table is the kind's number, so "thief" and "2" both give 2. Reordering the
  // names would change what the digits mean.
  for (int k = 0; k < 10; ++k)
    if (kind == kNames[k]) return k;
  int n = -1;
  if (ReadInt(kind, &n) && n >= 0 && n <= 9) return n;
  return -1;
}

// An outside value becomes the fallback, not the nearest limit: speed 3 with limits 1..2 and
// fallback 1 gives 1, not 2.
int InRange(const char* what, int value, int lo, int hi, int fallback) {
  if (value >= lo && value <= hi) return value;
  LOG_WARN("BATTLE", "%s %d outside %d..%d, using %d", what, value, lo, hi, fallback);
  return fallback;
}

// Adds each general to the inventory and puts the new entry's index into the party lists. It
// expects a state already reset by StartBattleEntry, and runs before the battle file is loaded.
void BuildParty(const BattleFlags& flags) {
  std::vector<BattleMember> members = flags.party;
  if (members.empty())
    for (int id : kStarters) members.push_back({id, -1, 1, 0});
  if (members.size() > kPartySize) {
    LOG_WARN("BATTLE", "--party has %zu generals, the party holds %d", members.size(), kPartySize);
    members.resize(kPartySize);
  }
  int place = 0;
  for (const BattleMember& m : members) {
    // The count before the insert does two jobs: an unchanged count means the general was refused,
    // and otherwise it is the index of the new entry. A refused general still uses up its place,
    // so a bad second of three leaves places 0 and 2 filled.
    const int before = g_Inventory->m_GetUnitCnt;
    g_Inventory->InsertGetUnit(m.id, m.grade < 0 ? -1 : InRange("grade", m.grade, 0, kGradeCount - 1, 0));
    if (g_Inventory->m_GetUnitCnt == before) {
      LOG_WARN("BATTLE", "general %d is not in the unit table, place %d stays empty", m.id, place);
      ++place;
      continue;
    }
    _GETUNIT* g = g_Inventory->GetUnit(before);
    g->level = static_cast<int16_t>(InRange("level", m.level, 1, kUnitLevelMax, 1));
    // Keeps the level within the general's own maximum by raising the maximum, since the flag may
    // ask for more than the grade starts with.
    if (g->maxLevel < g->level) g->maxLevel = g->level;
    g->exp = CUnitCtrl::GetLevelExp(g->level);
    g->enhance = static_cast<int16_t>(InRange("enhancement", m.enhance, 0, 100, 0));
    g_Inventory->GetUnitChanged();
    // Seize and 1 vs 1 battles take their own parties: the same generals.
    g_Inventory->SetSeizeParty(place, before);
    if (place < kSelect3Size) g_Inventory->SetSelect3(place, before);
    g_Inventory->SetParty(place++, before);
  }
}

// Reads world, difficulty and stage from "battledata/worldP/DIFF/S.btl".
}  // namespace

int ParseBattleFlag(int argc, char** argv, int* i, BattleFlags* out, std::string* error) {
  const std::string arg = argv[*i];
  if (arg == "--auto") return out->autoMode = 1, 1;
  if (arg == "--manual") return out->autoMode = 0, 1;
  // The flags with a plain number share one path through this pointer; a null pointer marks the
  // flags that need their own handling or are not battle flags at all.
  int* number = arg == "--formation" ? &out->formation
                : arg == "--speed"      ? &out->speed
                : arg == "--cursor"     ? &out->cursor
                : arg == "--difficulty" ? &out->difficulty
                : arg == "--page"       ? &out->page
                : arg == "--stage"      ? &out->stage
                : arg == "--food"       ? &out->food
                                        : nullptr;
  if (!number && arg != "--battle" && arg != "--party" && arg != "--record" && arg != "--replay" &&
      arg != "--formations")
    return 0;
  if (*i + 1 >= argc) {
    *error = arg + " needs a value";
    return -1;
  }
  // Only here does *i move, so a flag that is not ours or lacks its value leaves the caller's
  // position unchanged.
  const std::string v = argv[++*i];
  if (arg == "--battle") {
    out->enabled = true;
    const size_t colon = v.find(':');
    out->kind = colon == std::string::npos ? v : v.substr(0, colon);
    out->path = colon == std::string::npos ? std::string() : v.substr(colon + 1);
  } else if (arg == "--record") {
    out->record = v;
  } else if (arg == "--replay") {
    // Read now, so an unreadable record is a bad command line.
    BattleFlags probe;
    // The probe is thrown away. The record is applied in StartBattleEntry, once all flags are
    // known, so a --speed standing after --replay still overrides the recorded one.
    if (!ApplyReplayToFlags(v, &probe, error)) return -1;
    out->replay = v;
    out->enabled = true;
  } else if (arg == "--party") {
    out->partyText = v;
    ReadParty(v, out);
  } else if (arg == "--formations") {
    // Up to three formation numbers, comma-separated; a bad one is noted and left out.
    size_t at = 0;
    // The limit counts accepted numbers, not items: "2,99,5,7" notes 99 and yields 2, 5 and 7.
    while (at <= v.size() && out->formations.size() < 3) {
      const size_t comma = std::min(v.find(',', at), v.size());
      int n = -1;
      if (!ReadInt(v.substr(at, comma - at), &n) || n < 1 || n > 15) Note(out, arg, "'" + v.substr(at, comma - at) + "'");
      else out->formations.push_back(n);
      at = comma + 1;
    }
  } else if (!ReadInt(v, number)) {
    Note(out, arg, "'" + v + "'");
    *number = -1;
  }
  return 1;
}

const char* BattleFlagsUsage() {
  return "battle (starts a battle directly; prints 'BATTLE END ...' and exits when it returns):\n"
         "  --battle KIND[:PATH]        kind stage|seize|thief|wanted|mtom|pvp|quest|emperor|boss|tutorial or 0..9;\n"
         "                              PATH the battle file under the assets (a stage's from difficulty/page/stage)\n"
         "  --party ID[:GRADE:LEVEL:ENH],...  the party, up to five generals (default 100,202,204)\n"
         "  --formation N               the player's formation 0..15\n"
         "  --formations A[,B[,C]]      saved formations 1..15 behind the formation buttons\n"
         "  --auto | --manual           automatic (script dialogues skipped) or manual play (default manual)\n"
         "  --speed 1|2                 battle speed\n"
         "  --cursor N                  shared-table cursor 0..999 when the battle's loading begins\n"
         "  --difficulty D --page P --stage S   stage of a stage battle: 0..2, 0..5, 1..10\n"
         "  --food N                    food before the battle\n"
         "  --record FILE               write the battle's header and calls to FILE\n"
         "  --replay FILE               fight a recorded battle again headless; exit 4 at the first difference\n"
         "                              (--speed overrides the recorded speed)\n";
}

void StartBattleEntry(const BattleFlags& given) {
  BattleFlags flags = given;
  // The record overwrites most battle options here, before any of them is used below.
  if (!flags.replay.empty()) {
    std::string error;
    if (!ApplyReplayToFlags(flags.replay, &flags, &error)) LogAlways(LogLevel::Error, "REPLAY", "%s", error.c_str());
  }
  for (const std::string& p : flags.problems) LOG_WARN("BATTLE", "%s, using the default", p.c_str());
  SetBattleEndHook(PrintLine);
  // Cleared along with setting the hook, so that BattleEntryLetsRunEnd waits for a result of this
  // battle.
  g_reported = 0;
  // A battle entry is a sandbox: the start-up's queued loads of the player's saves are dropped and
  // changes are counted but never written, so a run cannot overwrite a real profile with its party
  // and the same flags always fight the same battle. The speed starts at 1 unless --speed says.
  ResetSaveState();
  g_SaveCalls->SetSink(nullptr);
  g_SpeedMode = 1;
  g_AutoMode = 0;
  LOG_INFO("BATTLE", "battle entry: the player's saves are neither read nor written");
  // No start-up black screen or title: but the title loading's shared pictures (faces) are needed.
  g_StartBlack = false;
  {
    // The loader is run to its end on the spot with the state set to the title's, then the state
    // is put back for the code that follows.
    const int state = g_ProcState;
    g_ProcState = PROC_TITLE;
    CLoadManager shared;
    while (!shared.IsDone()) shared.Process();
    g_ProcState = state;
  }

  BuildParty(flags);
  int kind = KindNumber(flags.kind);
  if (kind < 0) {
    LOG_WARN("BATTLE", "battle kind '%s' unknown, using a stage battle", flags.kind.c_str());
    kind = BATTLE_STAGE;
  }
  g_BattleType = kind;
  int difficulty = flags.difficulty, page = flags.page, stage = flags.stage;
  if (kind == BATTLE_STAGE) StageOfPath(flags.path.c_str(), &difficulty, &page, &stage);
  SelectStage(difficulty, page, stage);
  char path[96];
  // An explicit path wins over the stage numbers. It is cut to fit the buffer: 95 characters and
  // the terminator.
  if (!flags.path.empty()) {
    std::snprintf(path, sizeof path, "%s", flags.path.c_str());
  } else if (kind == BATTLE_STAGE) {
    MakeStageFilePath(path, sizeof path, g_SelectLevel, g_CurPlayPage, g_StageNum);
  } else if (kind == BATTLE_PVP) {
    path[0] = '\0';  // the opponent comes from the game server
  } else {
    LOG_WARN("BATTLE", "battle kind %d needs a battle file path", kind);
    path[0] = '\0';
  }
  // A 1 vs 1 fights an opponent of the window's list: the first one of a fresh list.
  if (kind == BATTLE_MTOM) {
    // The list is built before the battle file is loaded, with a player level of at least 1 even
    // for a fresh profile.
    MakeOneVsOneOpponents(std::max(1, g_UserLv));
    g_MtomSlot = 0;
  }
  if (kind != BATTLE_PVP) CBattleCtrl::Load(&g_BattleInfo, path);

  if (flags.formation != -1) g_PositionType = InRange("formation", flags.formation, 0, 15, 0);
  if (g_Inventory)
    for (int f : flags.formations) g_Inventory->InsertArrange(f);
  g_AutoMode = flags.autoMode == 1 ? 1 : 0;
  // Nobody reads the story of an automatic run: its dialogues go by at once, as with the skip box.
  g_Skip = g_AutoMode;
  if (flags.speed != -1) g_SpeedMode = InRange("speed", flags.speed, 1, 2, 1);
  if (flags.food != -1 && g_Enc) g_Enc->SetValue(&g_Token, InRange("food", flags.food, 0, 1000000, 0));
  // Set after the party and the battle file, so numbers drawn by those steps cannot shift a cursor
  // asked for with --cursor. The value noted next is the one the battle starts from, whether given
  // or not.
  if (flags.cursor != -1) g_RandTable.SetCursor(InRange("cursor", flags.cursor, 0, 999, 0));
  SetBattleStartCursor(g_RandTable.Cursor());
  LOG_INFO("BATTLE",
           "battle entry: kind %d file %s, difficulty %d page %d stage %d, %s, speed %d, cursor %d, food %d of cost %d",
           kind, path, g_SelectLevel, g_CurPlayPage, g_StageNum, g_AutoMode ? "automatic" : "manual", g_SpeedMode,
           g_RandTable.Cursor(), g_Enc ? g_Enc->GetValue(&g_Token) : 0, g_BattleInfo.food);

  // Returning here also means that a match against a server opponent is neither recorded nor
  // replayed.
  if (kind == BATTLE_PVP) {
    // A real-time match: the town loads while the game server pairs this player; the battle
    // starts when the server starts the match.
    g_ProcState = PROC_LOBBY;
    NextState = -1;
    NetMatchBegin();
    return;
  }
  // Comes after every option has been applied: a recording copies the resulting globals into its
  // header, and a replay compares the recorded speed with g_SpeedMode. With both flags given the
  // replay wins.
  if (!flags.replay.empty()) {
    StartReplay(flags.replay, flags);
  } else if (!flags.record.empty()) {
    StartRecording(flags.record, flags);
  }

  // The loading screen installed by the start-up becomes the battle's.
  g_ProcState = PROC_GAME;
  NextState = -1;
}

int BattleEntryExitCode() { return ReplayExitCode(); }

bool BattleEntryLetsRunEnd(const BattleFlags& flags, int frame) {
  // A failed replay ends the run without waiting for the battle's result, since the first
  // difference already settles the exit code.
  if (!flags.enabled || g_reported > 0 || ReplayFailed()) return true;
  if (frame < kHeadlessBattleFrameCap) return false;
  LOG_WARN("BATTLE", "no battle result after %d frames, ending the run", frame);
  return true;
}
