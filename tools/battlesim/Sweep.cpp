/*
 * Fights a list of battle files over many table cursors and turns the results into CSV text, an
 * SVG chart and short findings. RunSweep splits the list over forked processes; in each, Fight
 * picks a party from the battle's enemies and runs the cursors through a SimWorld. Finished rows
 * come back through pipes as the same text that the CSV uses, so RowText and ParseRow must change
 * together. A row's index travels with it, which keeps the results in the list's order whichever
 * worker ends first.
 */
#include "Sweep.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "SimWorld.h"
#include "battle/BattleCtrl.h"
#include "battle/BattleGlobals.h"
#include "battle/BattleInfo.h"
#include "battle/BattlePrepare.h"
#include "data/UnitTable.h"
#include "platform/Log.h"
#include "save/SaveCalls.h"

namespace {
constexpr int kStarters[3] = {100, 202, 204};
constexpr int kFourth = 101, kFifth = 203;
const char* const kDifficulty[3] = {"easy", "normal", "hard"};

// The campaign's opening order: easy worlds 1-6, then normal, then hard.
int CampaignOrder(int difficulty, int page, int stage) { return difficulty * 60 + page * 10 + stage - 1; }

// The strength picked for one battle; Generals turns it into the list that SimWorld takes.
struct Party {
  int level = 1, size = 3, grade = 0;
};

Party PartyFor(const SweepBattle& b, const BATTLEINFO& info) {
  Party p;
  int top = 1;
  // A unit id of 0 marks an empty place, whose level is not counted. With no enemies at all the
  // level stays 1.
  for (int w = 0; w < kWaveCount; ++w)
    for (int i = 0; i < kWaveSize; ++i)
      if (info.unitId[w][i] != 0) top = std::max(top, static_cast<int>(info.unitLv[w][i]));
  p.level = std::clamp(top, 1, 99);
  p.grade = std::clamp(static_cast<int>(info.grade[0]), 0, 5);
  // Pages count from 0, so page 2 is the third world. Order is tested first because a battle
  // outside the campaign keeps page 0 and would otherwise get three generals.
  if (b.order < 0) p.size = 5;
  else p.size = b.difficulty > 0 || b.page >= 4 ? 5 : b.page >= 2 ? 4 : 3;
  return p;
}

// A general's grade: the one it starts with, raised to the enemies' grade.
int GradeFor(int id, int enemyGrade) {
  // Without a unit table, or without an entry for the id, the starting grade counts as 0 and the
  // enemies' grade decides.
  const _UNITINFO* u = g_UnitTable ? g_UnitTable->GetUnitInfo(g_UnitTable->FindUnitInfoSlot(id)) : nullptr;
  return std::max(u ? static_cast<int>(u->baseGrade) : 0, enemyGrade);
}

std::vector<SimGeneral> Generals(const Party& p) {
  std::vector<SimGeneral> out;
  std::vector<int> ids(kStarters, kStarters + 3);
  if (p.size >= 4) ids.push_back(kFourth);
  if (p.size >= 5) ids.push_back(kFifth);
  for (int id : ids) out.push_back({id, GradeFor(id, p.grade), p.level, 0});
  return out;
}

// A 1 vs 1 fights the first opponent of a list made for the party's level.
void SetOpponents(int level) {
  g_MtomSlot = 0;
  g_VSInfo[0] = _VSINFO{{200, 101, 1}, {level, level, level + 1}, {}, 0, level};
}

// The definition is loaded twice: once into a probe to find the party's level, then into the
// world. For a 1 vs 1 the opponents must stand in the globals before each load, so they are made
// at level 1 for the probe and again at the party's level.
bool Fight(SimWorld& world, const SweepBattle& b, int cursors, SweepRow* row) {
  row->battle = b;
  BATTLEINFO probe{};
  if (b.kind == BATTLE_MTOM) SetOpponents(1);
  CBattleCtrl::Load(&probe, b.path.c_str());
  const Party p = PartyFor(b, probe);
  if (b.kind == BATTLE_MTOM) SetOpponents(p.level);
  row->partyLevel = p.level;
  row->partySize = p.size;
  row->partyGrade = p.grade;
  if (!world.SetParty(Generals(p), 0) || !world.LoadBattle(b.kind, b.path, b.difficulty, b.page, b.stage)) return false;
  long long turns = 0, lost = 0, frames = 0;
  for (int c = 0; c < cursors; ++c) {
    const AutoBattleOutcome o = world.Run(c);
    // Result 0 means no battle took place and 1 is a win. A cursor that did not start still counts
    // in the divisor of the means below.
    row->started += o.result != 0;
    row->wins += o.result == 1;
    turns += o.turns;
    lost += o.lost;
    frames += o.frames;
  }
  row->cursors = cursors;
  row->turns = cursors ? static_cast<double>(turns) / cursors : 0;
  row->lost = cursors ? static_cast<double>(lost) / cursors : 0;
  row->frames = cursors ? static_cast<double>(frames) / cursors : 0;
  return true;
}

std::string RowText(const SweepRow& r) {
  char line[512];
  // Lost generals keep three decimals: over at most 1000 cursors a single loss is 0.001, so it is
  // still not zero after the trip through the pipe.
  std::snprintf(line, sizeof line, "%s,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%.1f,%.2f,%.3f,%.0f\n", r.battle.path.c_str(),
                r.battle.kind, r.battle.difficulty, r.battle.page, r.battle.stage, r.battle.order, r.partyLevel,
                r.partySize, r.partyGrade, r.cursors, r.started, r.wins, r.WinRate(), r.turns, r.lost, r.frames);
  return line;
}

bool ParseRow(const std::string& line, SweepRow* r) {
  char path[256];
  // The row has 16 fields, but the win rate is read and dropped because WinRate works it out
  // again, so a full match counts 15. The path ends at the first comma and holds at most 255
  // characters.
  if (std::sscanf(line.c_str(), "%255[^,],%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%*f,%lf,%lf,%lf", path, &r->battle.kind,
                  &r->battle.difficulty, &r->battle.page, &r->battle.stage, &r->battle.order, &r->partyLevel,
                  &r->partySize, &r->partyGrade, &r->cursors, &r->started, &r->wins, &r->turns, &r->lost,
                  &r->frames) != 15)
    return false;
  r->battle.path = path;
  return true;
}

// Each rfind from position 0 tests for a prefix only. Paths that match none of the cases count as
// thief battles.
int KindOfPath(const std::string& rel) {
  if (rel.rfind("battledata/seize/", 0) == 0) return BATTLE_SEIZE;
  if (rel.rfind("battledata/mtm/", 0) == 0) return BATTLE_MTOM;
  if (rel.rfind("battledata/boss/", 0) == 0) return BATTLE_BOSS;
  if (rel.rfind("battledata/wanted/", 0) == 0) return BATTLE_WANTED;
  if (rel == "battledata/tuto0.btl") return BATTLE_TUTORIAL;
  if (rel.rfind("battledata/world", 0) == 0) return BATTLE_STAGE;
  return BATTLE_THIEF;
}
}  // namespace

std::vector<SweepBattle> ListSweepBattles(const std::string& assets) {
  std::vector<SweepBattle> out;
  std::error_code ec;
  const std::filesystem::path root = std::filesystem::path(assets) / "battledata";
  // The error code keeps a missing folder from throwing: the loop ends at once and the list stays
  // empty.
  for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (!it->is_regular_file() || it->path().extension() != ".btl") continue;
    SweepBattle b;
    b.path = "battledata/" + std::filesystem::relative(it->path(), root).generic_string();
    b.kind = KindOfPath(b.path);
    int d = -1, page = -1, stage = -1;
    if (b.kind == BATTLE_STAGE && StageOfPath(b.path.c_str(), &d, &page, &stage) && d >= 0) {
      b.difficulty = d;
      b.page = page;
      b.stage = stage;
      // Normal, page 2, stage 3 gives 60 + 20 + 2 = 82; the last hard stage gives 120 + 50 + 9 =
      // 179, the right end of the chart.
      b.order = CampaignOrder(d, page, stage);
    }
    out.push_back(b);
  }
  std::sort(out.begin(), out.end(), [](const SweepBattle& a, const SweepBattle& b) {
    // Order -1 becomes a number far above 179, so battles outside the campaign go last. Sorting
    // those by path makes the list independent of the order in which the folder is read.
    const int oa = a.order < 0 ? 1 << 20 : a.order, ob = b.order < 0 ? 1 << 20 : b.order;
    return oa != ob ? oa < ob : a.path < b.path;
  });
  return out;
}

bool RunSweep(const SweepOptions& options, const std::vector<SweepBattle>& battles, std::vector<SweepRow>* rows) {
  const int jobs = std::clamp(options.jobs, 1, 64);
  const int cursors = std::clamp(options.cursors, 1, 1000);
  // Sized in advance so that each returned row can be stored at its own index.
  rows->assign(battles.size(), SweepRow{});
  // Each worker is a process of its own (the rules keep one battle in globals); it fights every
  // jobs-th battle and writes its rows back through a pipe.
  std::vector<pid_t> pids;
  std::vector<int> pipes;
  for (int j = 0; j < jobs; ++j) {
    int fd[2];
    if (pipe(fd) != 0) return false;
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
      close(fd[0]);
      SimWorld world;
      int status = world.Open(options.assets) ? 0 : 1;
      // Nothing of a simulated battle is kept: its save marks go nowhere.
      if (g_SaveCalls) g_SaveCalls->SetSink(nullptr);
      // With 3 jobs, worker 1 takes battles 1, 4, 7 and so on, which spreads the campaign's early
      // and late stages over the workers. A failure ends the worker's loop.
      for (size_t i = j; status == 0 && i < battles.size(); i += jobs) {
        SweepRow row;
        if (!Fight(world, battles[i], cursors, &row)) status = 1;
        const std::string text = std::to_string(i) + " " + RowText(row);
        if (write(fd[1], text.data(), text.size()) != static_cast<ssize_t>(text.size())) status = 1;
      }
      close(fd[1]);
      // Leaves without running exit handlers or flushing output buffers copied from the parent,
      // which would print their text twice.
      _exit(status);
    }
    // While the parent held this end open, its read would never see the end of the data. Closing
    // it before the next fork also keeps later workers from inheriting it.
    close(fd[1]);
    pids.push_back(pid);
    pipes.push_back(fd[0]);
  }
  bool ok = true;
  for (int j = 0; j < jobs; ++j) {
    std::string text;
    char buf[4096];
    // Each pipe is drained before waiting for its worker: a worker blocked on a full pipe could
    // not exit, and the two would wait for each other.
    for (ssize_t n; (n = read(pipes[j], buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
    close(pipes[j]);
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
      const size_t sp = line.find(' ');
      const size_t i = std::strtoul(line.c_str(), nullptr, 10);
      // A row that cannot be placed or parsed fails the sweep, but reading goes on so that the
      // remaining rows are kept and each worker is still waited for.
      if (sp == std::string::npos || i >= rows->size() || !ParseRow(line.substr(sp + 1), &(*rows)[i])) ok = false;
    }
    int status = 0;
    waitpid(pids[j], &status, 0);
    ok &= WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  if (!ok) LOG_ERROR("SIM", "a sweep worker failed");
  return ok;
}

std::string SweepCsv(const std::vector<SweepRow>& rows) {
  // The column names follow the field order of RowText and have to be changed with it.
  std::string out =
      "battle,kind,difficulty,page,stage,order,party_level,party_size,party_grade,cursors,started,wins,win_rate,"
      "turns,generals_lost,frames\n";
  for (const SweepRow& r : rows) out += RowText(r);
  return out;
}

std::string SweepChart(const std::vector<SweepRow>& rows) {
  constexpr int kW = 900, kH = 360, kLeft = 50, kTop = 30, kPlotW = 820, kPlotH = 280;
  static const char* const kColour[3] = {"#3a8f3a", "#d08a1c", "#c0392b"};
  std::ostringstream o;
  o << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kW << "\" height=\"" << kH << "\" font-family=\"sans-serif\""
    << " font-size=\"12\">\n<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
  o << "<text x=\"" << kLeft << "\" y=\"18\" font-size=\"14\">win rate of the campaign stages by their order"
    << " (easy, normal, hard)</text>\n";
  for (int pct = 0; pct <= 100; pct += 25) {
    // SVG counts y downwards, so 100 % lies at 30, 50 % at 170 and 0 % at 310.
    const int y = kTop + kPlotH - pct * kPlotH / 100;
    o << "<line x1=\"" << kLeft << "\" y1=\"" << y << "\" x2=\"" << kLeft + kPlotW << "\" y2=\"" << y
      << "\" stroke=\"#ddd\"/><text x=\"8\" y=\"" << y + 4 << "\">" << pct << "%</text>\n";
  }
  for (int d = 0; d < 3; ++d) {
    o << "<polyline fill=\"none\" stroke=\"" << kColour[d] << "\" stroke-width=\"2\" points=\"";
    for (const SweepRow& r : rows) {
      // One line per difficulty. The points are joined in the order of the rows, so the rows must
      // already be in campaign order.
      if (r.battle.order < 0 || r.battle.difficulty != d) continue;
      // The 180 campaign places, 0 to 179, spread over the plot's width from x = 50 to x = 870.
      const double x = kLeft + r.battle.order * static_cast<double>(kPlotW) / 179.0;
      const double y = kTop + kPlotH - r.WinRate() * kPlotH / 100.0;
      o << x << "," << y << " ";
    }
    o << "\"/>\n<text x=\"" << kLeft + d * 275 + 100 << "\" y=\"" << kTop + kPlotH + 24 << "\" fill=\"" << kColour[d]
      << "\">" << kDifficulty[d] << " worlds 1-6</text>\n";
  }
  o << "</svg>\n";
  return o.str();
}

std::vector<std::string> SweepFindings(const std::vector<SweepRow>& rows, double wallBelow) {
  std::vector<std::string> out;
  char line[256];
  for (const SweepRow& r : rows) {
    if (r.battle.order < 0) continue;
    // A rate equal to the limit is no wall: with 50, a stage at 49.9 % is reported and one at 50 %
    // is not.
    if (r.WinRate() < wallBelow) {
      std::snprintf(line, sizeof line, "wall: %s wins %.1f%%", r.battle.path.c_str(), r.WinRate());
      out.push_back(line);
    } else if (r.wins == r.cursors && r.lost == 0 && r.turns > 0 && r.battle.stage > 2) {
      // Only stages from the third of a world on are named free, and the turns test leaves out
      // rows where nothing was fought.
      std::snprintf(line, sizeof line, "free: %s wins every time and loses nobody", r.battle.path.c_str());
      out.push_back(line);
    }
  }
  return out;
}
