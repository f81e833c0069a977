// battlesim: automatic battles from the rules alone (no screen, no sound, no frame pacing).
//
//   battlesim [--assets DIR] [--battle PATH] [--kind N] [--difficulty D --page P --stage S]
//             [--party ID[:GRADE:LEVEL:ENH],...] [--formation N] [--cursor N|all] [--cursors N] [--quiet]
//
// One cursor prints its battle; "all" runs the 1,000 cursors of the shared table (every outcome
// the party can have; --cursors N: the first N of them, a quicker estimate) and prints the win
// rate, turns and a hash over all results.
//
//   battlesim --sweep CSV [--chart SVG] [--sweep-cursors N] [--sweep-limit N] [--jobs N]
//
// fights every battle definition of the assets over the cursors with the party of that point of
// the campaign (tools/battlesim/Sweep.h), writes one CSV row per battle and the difficulty chart,
// and prints the walls and free stages it finds with its wall time.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "SimWorld.h"
#include "Sweep.h"
#include "battle/BattlePrepare.h"
#include "battle/BattleState.h"
#include "platform/Log.h"
#include "save/RandTable.h"

namespace {
int ToInt(const char* text, int lo, int hi, int fallback, const char* what) {
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  if (!*text || *end || v < lo || v > hi) {
    std::fprintf(stderr, "battlesim: %s \"%s\" is not %d..%d; using %d\n", what, text, lo, hi, fallback);
    return fallback;
  }
  return static_cast<int>(v);
}

uint64_t Mix(uint64_t h, uint64_t v) {
  for (int i = 0; i < 8; ++i) {
    h ^= (v >> (8 * i)) & 0xFF;
    h *= 1099511628211ULL;
  }
  return h;
}
}  // namespace

bool WriteFile(const std::string& path, const std::string& text) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  return std::fclose(f) == 0 && ok;
}

int Sweep(const std::string& assets, const std::string& csv, const std::string& chart, int cursors, int limit, int jobs) {
  std::vector<SweepBattle> battles = ListSweepBattles(assets);
  if (limit > 0 && static_cast<int>(battles.size()) > limit) battles.resize(static_cast<size_t>(limit));
  if (battles.empty()) {
    std::fprintf(stderr, "battlesim: no battle files under %s/battledata\n", assets.c_str());
    return 1;
  }
  SweepOptions options;
  options.assets = assets;
  options.cursors = cursors;
  options.jobs = jobs;
  std::vector<SweepRow> rows;
  const auto t0 = std::chrono::steady_clock::now();
  const bool ok = RunSweep(options, battles, &rows);
  const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  if (!WriteFile(csv, SweepCsv(rows)) || (!chart.empty() && !WriteFile(chart, SweepChart(rows)))) {
    std::fprintf(stderr, "battlesim: cannot write %s\n", csv.c_str());
    return 1;
  }
  for (const std::string& f : SweepFindings(rows, 50.0)) std::printf("%s\n", f.c_str());
  const double fights = static_cast<double>(battles.size()) * std::clamp(cursors, 1, 1000);
  std::printf("sweep battles=%zu cursors=%d jobs=%d seconds=%.1f battles/s=%.0f\n", battles.size(),
              std::clamp(cursors, 1, 1000), jobs, secs, fights / std::max(secs, 1e-9));
  return ok ? 0 : 1;
}

int main(int argc, char** argv) {
  std::string assets = STONEHARBORS_SIM_ASSETS;
  std::string battle;
  std::string partyText = "100,202,204";
  int kind = BATTLE_STAGE, difficulty = -1, page = -1, stage = -1, formation = 0, cursor = 0;
  bool all = false, quiet = false;
  std::string sweepCsv, sweepChart;
  int sweepCursors = kRandTableUsed, sweepLimit = 0, jobs = 2, allCursors = kRandTableUsed;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool hasValue = i + 1 < argc;
    if (a == "--quiet") {
      quiet = true;
    } else if (!hasValue) {
      std::fprintf(stderr, "battlesim: unknown or incomplete option %s\n", a.c_str());
      return 2;
    } else if (a == "--sweep") {
      sweepCsv = argv[++i];
    } else if (a == "--chart") {
      sweepChart = argv[++i];
    } else if (a == "--sweep-cursors") {
      sweepCursors = ToInt(argv[++i], 1, kRandTableUsed, kRandTableUsed, "sweep cursors");
    } else if (a == "--cursors") {
      allCursors = ToInt(argv[++i], 1, kRandTableUsed, kRandTableUsed, "cursors");
    } else if (a == "--sweep-limit") {
      sweepLimit = ToInt(argv[++i], 0, 100000, 0, "sweep limit");
    } else if (a == "--jobs") {
      jobs = ToInt(argv[++i], 1, 64, 2, "jobs");
    } else if (a == "--assets") {
      assets = argv[++i];
    } else if (a == "--battle") {
      battle = argv[++i];
    } else if (a == "--kind") {
      kind = ToInt(argv[++i], 0, 9, 0, "kind");
    } else if (a == "--difficulty") {
      difficulty = ToInt(argv[++i], 0, 2, 0, "difficulty");
    } else if (a == "--page") {
      page = ToInt(argv[++i], 0, 5, 0, "page");
    } else if (a == "--stage") {
      stage = ToInt(argv[++i], 1, 10, 1, "stage");
    } else if (a == "--formation") {
      formation = ToInt(argv[++i], 0, 15, 0, "formation");
    } else if (a == "--party") {
      partyText = argv[++i];
    } else if (a == "--cursor") {
      const std::string v = argv[++i];
      if (v == "all") {
        all = true;
      } else {
        cursor = ToInt(v.c_str(), 0, kRandTableUsed - 1, 0, "cursor");
      }
    } else {
      std::fprintf(stderr, "battlesim: unknown option %s\n", a.c_str());
      return 2;
    }
  }
  LogSetLevel(quiet ? LogLevel::Error : std::getenv("BATTLESIM_DEBUG") ? LogLevel::Debug : LogLevel::Warn);
  if (!sweepCsv.empty()) return Sweep(assets, sweepCsv, sweepChart, sweepCursors, sweepLimit, jobs);
  // A stage file's path names its stage, as in the program's battle entry.
  if (kind == BATTLE_STAGE && !battle.empty()) StageOfPath(battle.c_str(), &difficulty, &page, &stage);
  if (difficulty < 0) difficulty = 0;
  if (page < 0) page = 0;
  if (stage < 0) stage = 1;
  if (battle.empty()) {
    static const char* const kDiff[3] = {"easy", "normal", "hard"};
    battle = "battledata/world" + std::to_string(page + 1) + "/" + kDiff[difficulty] + "/" + std::to_string(stage) + ".btl";
  }
  std::vector<SimGeneral> party;
  if (!ParseParty(partyText, &party)) {
    std::fprintf(stderr, "battlesim: party \"%s\" is not ID[:GRADE:LEVEL:ENH],...\n", partyText.c_str());
    return 2;
  }
  SimWorld world;
  if (!world.Open(assets) || !world.SetParty(party, formation) || !world.LoadBattle(kind, battle, difficulty, page, stage))
    return 1;

  const int first = all ? 0 : cursor;
  const int last = all ? allCursors - 1 : cursor;
  int wins = 0, started = 0;
  long long turns = 0, frames = 0;
  uint64_t sweep = 1469598103934665603ULL;
  AutoBattleOutcome one;
  const auto t0 = std::chrono::steady_clock::now();
  for (int c = first; c <= last; ++c) {
    one = world.Run(c);
    started += one.result != 0;
    wins += one.result == 1;
    turns += one.turns;
    frames += one.frames;
    sweep = Mix(sweep, one.hash);
  }
  const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  const int n = last - first + 1;
  if (!all) {
    std::printf("battle=%s cursor=%d result=%s stars=%d turns=%d frames=%d hash=%016llx\n", battle.c_str(), cursor,
                one.result == 1 ? "win" : one.result == 2 ? "lose" : "none", one.stars, one.turns, one.frames,
                static_cast<unsigned long long>(one.hash));
  } else {
    std::printf("battle=%s cursors=%d started=%d wins=%d winrate=%.1f%% turns=%.1f frames=%.0f hash=%016llx\n",
                battle.c_str(), n, started, wins, 100.0 * wins / n, static_cast<double>(turns) / n,
                static_cast<double>(frames) / n, static_cast<unsigned long long>(sweep));
    std::printf("battles/s=%.0f us/frame=%.3f\n", n / secs, frames > 0 ? secs * 1e6 / static_cast<double>(frames) : 0.0);
  }
  return started == n ? 0 : 1;
}
