#pragma once
// The whole content pack as the compiler holds it between reading the sources and writing the
// binary files: every record in the module's own in-memory form, plus where each came from.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleInfo.h"
#include "data/EffectFile.h"
#include "data/ItemInfo.h"
#include "data/ScriptFile.h"
#include "data/UnitInfo.h"
#include "tools/contentc/Diag.h"

namespace contentc {

struct Content {
  std::vector<_UNITINFO> units;  // catalogue order
  std::vector<Where> unitWhere;
  std::vector<_ITEMINFO> items;
  std::vector<std::string> unitTexts;
  std::map<std::string, BATTLEINFO> battles;  // asset path -> definition
  std::map<std::string, Where> battleWhere;
  std::map<std::string, std::unique_ptr<_SCRIPTDATA>> scripts;  // asset path -> script
  std::map<int, std::unique_ptr<_SKILLEFFECTFILE>> effects;     // effect id -> effect
  std::map<int, Where> effectWhere;

  const _UNITINFO* FindUnit(int id) const;
  bool HasItem(int id) const;
};

// Each step reads its sources under `root` and checks its rules; later steps rely on the units.
void LoadUnits(const std::string& root, Content& c, Diag& diag);
void LoadItems(const std::string& root, Content& c, Diag& diag);
void LoadUnitTexts(const std::string& root, Content& c, Diag& diag);
void LoadBattles(const std::string& root, Content& c, Diag& diag);
void LoadScripts(const std::string& root, Content& c, Diag& diag);
void LoadEffects(const std::string& root, Content& c, Diag& diag);
// Checks a script against its battle (the units it addresses) and the controls it gates.
void LintScript(const std::string& path, const _SCRIPTDATA& s, const Where& at, const Content& c, Diag& diag);

// Checks of one battle definition (shared by every mode); `kind` names the mode's shape rules.
enum class BattleShape { Campaign, Seize, Boss, Wanted, OneOnOne, Town, Tutorial };
void CheckBattle(const BATTLEINFO& b, BattleShape shape, const Where& at, const Content& c, Diag& diag);

// Field-by-field equality of two item records (the record has padding, so bytes may differ).
bool SameItem(const _ITEMINFO& a, const _ITEMINFO& b);

// Length check of a text for a fixed field of `capacity` bytes (the longest text is capacity - 1).
void CheckText(const std::string& text, int capacity, const char* what, const Where& at, Diag& diag);

}  // namespace contentc
