// Cross-checks of a compiled script against what it plays in: every unit it addresses must be a
// player place or an enemy it named, every enemy it names must stand in its battle at that wave and
// place, and every control it gates must exist (the battle's controls, or the town's for the
// town's tutorial).
#include <set>
#include <string>

#include "lobby/LobbyIds.h"
#include "tools/contentc/Content.h"

namespace contentc {

namespace {
constexpr int kGateSkillButton = -100;
constexpr int kBattleControls = 17;  // 0..16
constexpr int kPlayerPlaces = 5;

// The battle a script belongs to: "battledata/world1/easy/3_0.sct" plays in ".../3.btl".
std::string BattleOf(const std::string& script) {
  const size_t cut = script.rfind('_');
  if (cut == std::string::npos) return "";
  return script.substr(0, cut) + ".btl";
}

// Argument positions that hold a script id, per command.
std::set<int> UnitArgs(const _SCRIPTCOMMAND& c) {
  switch (c.op) {
    case 3: case 4: case 5: case 13: case 17: case 18: case 19: case 21: case 22: case 25: case 27: return {0};
    case 8: return c.arg[1] == 1 || c.arg[1] == 9 ? std::set<int>{0, 2} : std::set<int>{0};
    case 31: case 32: case 33: return {0, 1};
    default: return {};
  }
}
}  // namespace

void LintScript(const std::string& path, const _SCRIPTDATA& s, const Where& at, const Content& c, Diag& diag) {
  const bool lobby = path.find("battledata/lobby/") == 0;
  const auto battle = c.battles.find(BattleOf(path));
  const BATTLEINFO* info = battle == c.battles.end() ? nullptr : &battle->second;
  std::set<int> named;
  for (int i = 0; i < s.commandCount; ++i)
    if (s.command[i].op == 1) named.insert(s.command[i].arg[2]);
  for (int i = 0; i < s.commandCount; ++i) {
    const _SCRIPTCOMMAND& cmd = s.command[i];
    const std::string where = "command " + std::to_string(i) + " (op " + std::to_string(cmd.op) + ")";
    if (cmd.op == 1 && info) {
      const int wave = cmd.arg[0], place = cmd.arg[1];
      if (wave < 0 || wave >= kWaveCount || place < 0 || place >= kWaveSize || info->unitId[wave][place] == 0)
        diag.Error(at, where + ": names the enemy at wave " + std::to_string(wave) + " place " +
                           std::to_string(place) + ", which " + BattleOf(path) + " does not have");
    }
    for (int a : UnitArgs(cmd)) {
      const int id = cmd.arg[a];
      if (lobby) {
        diag.Error(at, where + ": the town has no units to address");
      } else if (!(id >= 0 && id < kPlayerPlaces) && named.count(id) == 0) {
        diag.Error(at, where + ": addresses unit " + std::to_string(id) + ", neither a player place nor a named enemy");
      }
    }
    if (cmd.op == 29) {
      const int id = cmd.arg[0];
      const bool exists = lobby ? LobbyIdOwner(kLobbyControl, id) != nullptr
                                : id == kGateSkillButton || (id >= 0 && id < kBattleControls);
      if (!exists) diag.Error(at, where + ": gates control " + std::to_string(id) + ", which does not exist");
    }
  }
}

}  // namespace contentc
