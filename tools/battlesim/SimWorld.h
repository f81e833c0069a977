#pragma once
// The world a simulated battle needs, without a screen: the game data of a build, a scratch
// profile whose party is built from a list of generals, and one battle definition. Every run starts
// from the same profile and generator state, so a cursor alone decides the battle.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/AutoBattle.h"
#include "battle/BattleState.h"

class CUnitCtrl;
class CInventory;
class CUtil;
class VirtualClock;

struct SimGeneral {
  int id = 0;
  int grade = -1;  // -1: the unit table's starting grade
  int level = 1;
  int enhance = 0;
};

class SimWorld {
 public:
  SimWorld();
  ~SimWorld();
  // Reads the unit list and the item table from `assets`. False (logged) when they are missing.
  bool Open(const std::string& assets);
  // The party in places 0.. (at most five) and the player's formation.
  bool SetParty(const std::vector<SimGeneral>& party, int formation);
  // The battle definition of a kind, with the campaign place it counts for.
  bool LoadBattle(int kind, const std::string& path, int difficulty, int page, int stage);
  // A definition given directly (tests build odd ones).
  void SetBattleInfo(const BATTLEINFO& info) { info_ = info; }
  const BATTLEINFO& BattleInfo() const { return info_; }
  // One automatic battle from a table cursor (0..999).
  AutoBattleOutcome Run(int cursor);
  // The same battle set up from the cursor, not yet started (the caller runs the engine).
  void Prepare(int cursor);
  // Runs after the scratch profile is made and before the battle is set up (tests seed the
  // carried lives or the seize progress there).
  std::function<void()> beforeBattle;

 private:
  std::unique_ptr<VirtualClock> clock_;
  std::unique_ptr<CUtil> util_;
  std::unique_ptr<CUnitCtrl> units_;
  std::unique_ptr<CInventory> inv_;
  std::vector<SimGeneral> party_;
  int formation_ = 0;
  int kind_ = 0, difficulty_ = 0, page_ = 0, stage_ = 1;
  BATTLEINFO info_{};
};

// "ID[:GRADE:LEVEL:ENH],..." into generals; false on a malformed entry.
bool ParseParty(const std::string& text, std::vector<SimGeneral>* out);
