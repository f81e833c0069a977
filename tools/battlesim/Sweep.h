#pragma once
// The balance sweep: every battle definition of a build, each fought over the shared table's
// cursors by the party a player has at that point of the campaign, with one CSV row per battle
// (win rate, turns, generals lost) and a chart of the campaign's difficulty curve.
//
// The party of a battle: the three starting generals, a fourth from the third easy world on and a
// fifth from the fifth (every world of normal and hard: five); their level is the battle's highest
// enemy level, their grade their own starting grade raised to the grade of its first wave's
// enemies (a player who keeps up with the campaign, without items). Battles outside the campaign
// take the full party.
#include <string>
#include <vector>

struct SweepBattle {
  std::string path;  // under the assets, "battledata/..."
  int kind = 0;
  int difficulty = 0, page = 0, stage = 1;
  int order = -1;    // place in the campaign (easy worlds 1-6, normal, hard), -1 outside it
};

struct SweepRow {
  SweepBattle battle;
  int partyLevel = 1, partySize = 3, partyGrade = 0;
  int cursors = 0, started = 0, wins = 0;
  double turns = 0, lost = 0, frames = 0;  // means over the cursors
  double WinRate() const { return cursors > 0 ? 100.0 * wins / cursors : 0.0; }
};

// Every battle file of the asset folder, campaign stages first in their order.
std::vector<SweepBattle> ListSweepBattles(const std::string& assets);

struct SweepOptions {
  std::string assets;
  int cursors = 1000;  // the first N cursors of the table
  int jobs = 2;        // processes fighting side by side
};

// Fights every battle of the list; rows in the list's order. False (logged) when the world cannot
// be opened or a worker fails.
bool RunSweep(const SweepOptions& options, const std::vector<SweepBattle>& battles, std::vector<SweepRow>* rows);

std::string SweepCsv(const std::vector<SweepRow>& rows);
// An SVG line chart of the campaign's win rate by its order (one line per difficulty).
std::string SweepChart(const std::vector<SweepRow>& rows);
// Campaign stages whose win rate falls below `wallBelow` % or stays at 100 % with no general lost
// (free), as text lines.
std::vector<std::string> SweepFindings(const std::vector<SweepRow>& rows, double wallBelow);
