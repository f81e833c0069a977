// The 180 campaign stages, generated from one progression table (campaign/progression.csv: per
// world and difficulty the level band, grade, rewards and food cost from the first to the tenth
// stage) and the worlds (campaign/worlds.json: titles, maps, formations and enemy pools). A stage
// listed under "overrides" keeps the generated fields it does not give.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include "tools/contentc/Battles.h"

namespace contentc {

namespace {

const char* const kDifficulties[3] = {"easy", "normal", "hard"};

struct Band {
  int line = 0;
  double levelFirst = 0, levelLast = 0;  // may lie between whole levels (one decimal)
  int grade = 0, passives = 0;
  int expFirst = 0, expLast = 0, coinFirst = 0, coinLast = 0, foodFirst = 0, foodLast = 0;
  int equipGroup = 0, jewelGroup = 0;
};

// Linear from `first` at stage 1 to `last` at stage 10, rounded half up.
int Along(int first, int last, int stage) {
  return static_cast<int>(std::floor(first + (last - first) * (stage - 1) / 9.0 + 0.5));
}

// A level cell: a whole number or one with one decimal ("27" or "27.5").
bool CellLevel(const std::string& cell, double* out) {
  const size_t dot = cell.find('.');
  int whole = 0, tenth = 0;
  if (dot == std::string::npos) {
    if (!CellInt(cell, &whole)) return false;
  } else if (dot + 2 != cell.size() || !CellInt(cell.substr(0, dot), &whole) || whole < 0 ||
             !CellInt(cell.substr(dot + 1), &tenth) || tenth < 0) {
    return false;
  }
  *out = whole + tenth / 10.0;
  return true;
}

// Enemies in a wave. Stages of one or two waves grow from 2 to 4; stages of three waves keep each
// wave at three: the party fights all three without rest, and the pool's stronger end makes up for
// the numbers.
int WaveSize(int stage, int wave) { return stage < 6 ? std::min(5, 2 + (stage - 1) / 3 + wave) : 3; }

// The named general stands two levels below the stage: it is already the strongest enemy there.
constexpr int kBossLevelsBelow = 2;

// A stage's level is the level of an enemy as strong as 관평 (attack 36, defence 24, life 180,
// speed 5, a skill on one target); a stronger enemy stands lower and a weaker one higher, so that
// the pool's strong end does not turn single stages into walls nor a weak pool into free stages.
// Strength is what an enemy deals over the time it lasts: (attack + defence / 4) x life x
// speed^1.5 (a faster general also uses its skill more often), and a skill on several targets
// counts 15 % more for each further target. Attack and life both grow by a fifth of the base value
// a level (factor 0.8 + 0.2 x level), so strength grows with the square of that factor.
double Strength(int atk, int def, int life, int speed, int targets) {
  return (atk + def / 4.0) * life * std::pow(speed, 1.5) * (1 + 0.15 * std::max(0, targets - 1));
}
const double kReferenceStrength = Strength(36, 24, 180, 5, 1);

// `level` may lie between whole levels: enemies of different strength then round apart, so a
// stage's strength moves in smaller steps than one level of all its enemies.
int StrengthMatchedLevel(const _UNITINFO* u, double level) {
  if (u == nullptr) return std::clamp(static_cast<int>(std::floor(level + 0.5)), 1, 60);
  const double strength = Strength(u->atk, u->def, u->hp, u->tp, u->skillTargetCnt[0]);
  const double factor = (0.8 + 0.2 * level) * std::sqrt(kReferenceStrength / strength);
  return std::clamp(static_cast<int>(std::floor(5 * factor - 4 + 0.5)), 1, 60);
}

}  // namespace

void LoadCampaign(const std::string& root, Content& c, Diag& diag) {
  const std::string table = "campaign/progression.csv";
  std::vector<std::string> header;
  std::vector<CsvRow> rows;
  if (!LoadCsv(root, table, &header, &rows, diag)) return;
  const std::vector<std::string> want = {"world",     "difficulty", "level_first", "level_last", "grade",
                                         "passives",  "exp_first",  "exp_last",    "coin_first", "coin_last",
                                         "food_first", "food_last", "equip_group", "jewel_group"};
  if (header != want) {
    diag.Error({table, 1}, "header must be: world,difficulty,level_first,level_last,grade,passives,exp_first,exp_last,"
                           "coin_first,coin_last,food_first,food_last,equip_group,jewel_group");
    return;
  }
  std::map<std::pair<int, int>, Band> bands;
  for (const CsvRow& row : rows) {
    const Where at{table, row.line};
    int world = 0, diff = -1;
    if (!CellInt(row.cells[0], &world) || world < 1 || world > 6) {
      diag.Error(at, "world must be 1..6");
      continue;
    }
    for (int d = 0; d < 3; ++d)
      if (row.cells[1] == kDifficulties[d]) diff = d;
    if (diff < 0) {
      diag.Error(at, "difficulty must be easy, normal or hard");
      continue;
    }
    Band b;
    b.line = row.line;
    bool ok = true;
    double* levels[] = {&b.levelFirst, &b.levelLast};
    for (size_t k = 0; k < 2; ++k)
      if (!CellLevel(row.cells[k + 2], levels[k])) {
        diag.Error(at, "'" + want[k + 2] + "' must be a number with at most one decimal");
        ok = false;
      }
    int* fields[] = {&b.grade,     &b.passives, &b.expFirst,   &b.expLast,   &b.coinFirst, &b.coinLast,
                     &b.foodFirst, &b.foodLast, &b.equipGroup, &b.jewelGroup};
    for (size_t k = 0; k < 10; ++k)
      if (!CellInt(row.cells[k + 4], fields[k])) {
        diag.Error(at, "'" + want[k + 4] + "' must be a whole number");
        ok = false;
      }
    if (!ok) continue;
    if (b.levelFirst < 1 || b.levelLast > 58 || b.levelFirst > b.levelLast)
      diag.Error(at, "level band must rise within 1..58 (later waves add up to 2)");
    if (b.expFirst > b.expLast || b.coinFirst > b.coinLast || b.foodFirst > b.foodLast)
      diag.Error(at, "rewards and food rise from the first stage to the last");
    if (!bands.emplace(std::make_pair(world, diff), b).second) diag.Error(at, "world and difficulty listed twice");
  }
  for (int w = 1; w <= 6; ++w)
    for (int d = 0; d < 3; ++d)
      if (bands.count({w, d}) == 0)
        diag.Error({table, 0}, "no row for world " + std::to_string(w) + " " + kDifficulties[d]);
  // A world's enemies never stand at a lower grade than the world before. Levels may fall: a level
  // is a strength, and each world's pool and skills ask for its own band (the win-rate table).
  for (int d = 0; d < 3; ++d)
    for (int w = 2; w <= 6; ++w) {
      auto prev = bands.find({w - 1, d}), cur = bands.find({w, d});
      if (prev == bands.end() || cur == bands.end()) continue;
      if (cur->second.grade < prev->second.grade)
        diag.Error({table, cur->second.line}, "grades fall from the world before");
    }

  // Each difficulty of a world is harder than the one below it: a higher grade, or the same grade
  // from a higher level.
  for (int w = 1; w <= 6; ++w)
    for (int d = 1; d < 3; ++d) {
      auto lower = bands.find({w, d - 1}), cur = bands.find({w, d});
      if (lower == bands.end() || cur == bands.end()) continue;
      // A higher grade may stand at lower levels: a grade outweighs several levels.
      const Band &a = lower->second, &b = cur->second;
      if (b.grade < a.grade || (b.grade == a.grade && b.levelFirst <= a.levelFirst))
        diag.Error({table, cur->second.line}, "a difficulty is not above the one below it in the same world");
    }

  JsonDoc doc;
  if (!doc.Load(root, "campaign/worlds.json", diag)) return;
  const Json::Value& worlds = doc.Root()["worlds"];
  if (!worlds.isArray() || worlds.size() != 6) {
    diag.Error(doc.At(doc.Root()), "'worlds' lists the six worlds in order");
    return;
  }
  for (int w = 1; w <= 6; ++w) {
    const Json::Value& world = worlds[w - 1];
    const Json::Value& pool = world["pool"];
    const Json::Value& stages = world["stages"];
    const Json::Value& formations = world["formations"];
    if (!pool.isArray() || pool.size() < 5 || !stages.isArray() || stages.size() != 10 || !formations.isArray() ||
        formations.empty()) {
      diag.Error(doc.At(world), "a world has a 'pool' of at least 5 unit ids, 10 'stages' and 'formations'");
      continue;
    }
    for (const Json::Value& id : pool)
      if (c.FindUnit(id.asInt()) == nullptr) diag.Error(doc.At(id), "unknown unit id " + std::to_string(id.asInt()) + " in the pool");
    const int n = static_cast<int>(pool.size());
    for (int d = 0; d < 3; ++d) {
      auto band = bands.find({w, d});
      if (band == bands.end()) continue;
      const Band& bd = band->second;
      for (int s = 1; s <= 10; ++s) {
        const Json::Value& stage = stages[s - 1];
        BATTLEINFO b;
        std::memset(&b, 0, sizeof(b));
        const std::string title = std::to_string(w) + "-" + std::to_string(s) + " " + stage["title"].asString();
        CheckText(title, kBattleTitleSize, "title", doc.At(stage), diag);
        std::strncpy(b.title, title.c_str(), kBattleTitleSize - 1);
        const std::string desc = stage["desc"].asString();
        CheckText(desc, kBattleDescSize, "description", doc.At(stage), diag);
        std::strncpy(b.desc, desc.c_str(), kBattleDescSize - 1);
        b.map = static_cast<int16_t>(world["map"].asInt());
        b.food = static_cast<int16_t>(Along(bd.foodFirst, bd.foodLast, s));
        b.exp = static_cast<int16_t>(Along(bd.expFirst, bd.expLast, s));
        b.coin = static_cast<int16_t>(Along(bd.coinFirst, bd.coinLast, s));
        // A stage's optional "level_pct" moves its level by that percentage, at every difficulty or
        // by difficulty ([easy, normal, hard]): its enemies' skills and numbers make some stages
        // harder or easier than their strength says.
        const Json::Value& pctField = stage["level_pct"];
        const Json::Value& pctValue = pctField.isArray() && pctField.size() == 3 ? pctField[d] : pctField;
        const int pct = pctValue.isInt() ? pctValue.asInt() : 0;
        if ((!pctValue.isNull() && !pctValue.isInt()) || pct < -50 || pct > 50)
          diag.Error(doc.At(stage), "a stage's 'level_pct' is a whole number -50..50 or three of them");
        const double line = bd.levelFirst + (bd.levelLast - bd.levelFirst) * (s - 1) / 9.0;
        const double level = std::clamp(line * (100 + std::clamp(pct, -50, 50)) / 100.0, 1.0, 58.0);
        // Waves and their sizes grow through the world: 1 wave of 2 at first, 3 waves at the end;
        // the enemies come from a window of five that slides along the pool.
        const int waves = 1 + (s >= 3 ? 1 : 0) + (s >= 6 ? 1 : 0);
        const int window = std::min(5, n);
        const int start = (s - 1) * (n - window) / 9;
        for (int wave = 0; wave < waves; ++wave) {
          const int count = WaveSize(s, wave);
          b.formation[wave] = static_cast<int16_t>(formations[(s + wave) % formations.size()].asInt());
          b.grade[wave] = static_cast<int16_t>(bd.grade);
          b.passive[wave] = static_cast<int16_t>(bd.passives);
          for (int p = 0; p < count; ++p) {
            const int id = pool[start + (p + wave + s) % window].asInt();
            b.unitId[wave][p] = static_cast<int16_t>(id);
            b.unitLv[wave][p] = static_cast<int16_t>(StrengthMatchedLevel(c.FindUnit(id), level + wave));
          }
        }
        // The stage's named general leads the last wave from its back place, below the stage's level
        // and at its grade.
        const int boss = stage["boss"].asInt();
        if (boss != 0) {
          const int last = waves - 1;
          const int count = WaveSize(s, last);
          // When the pool already put the named general into this wave, the general it displaces
          // takes that place instead: nobody stands twice in one wave.
          const int16_t displaced = b.unitId[last][count - 1];
          for (int p = 0; p < count - 1; ++p)
            if (b.unitId[last][p] == boss) {
              b.unitId[last][p] = displaced;
              b.unitLv[last][p] = b.unitLv[last][count - 1];
            }
          b.unitId[last][count - 1] = static_cast<int16_t>(boss);
          b.unitLv[last][count - 1] =
              static_cast<int16_t>(StrengthMatchedLevel(c.FindUnit(boss), std::max(1.0, level - kBossLevelsBelow)));
        }
        // Captures: the first three different enemies met, then the named general rarely.
        int captures = 0;
        const int weights[3] = {10, 6, 3};
        for (int wave = 0; wave < waves && captures < 3; ++wave)
          for (int p = 0; p < kWaveSize && captures < 3; ++p) {
            const int id = b.unitId[wave][p];
            bool seen = id == 0 || id == boss;
            for (int k = 0; k < captures; ++k) seen = seen || b.captureId[k] == id;
            if (seen) continue;
            b.captureId[captures] = static_cast<int16_t>(id);
            b.captureWeight[captures] = static_cast<int16_t>(weights[captures]);
            ++captures;
          }
        if (boss != 0) {
          b.captureId[captures] = static_cast<int16_t>(boss);
          b.captureWeight[captures] = 1;
        }
        b.itemGroup[0] = static_cast<int16_t>(bd.equipGroup);
        b.itemWeight[0] = 10;
        b.itemGroup[1] = static_cast<int16_t>(bd.jewelGroup);
        b.itemWeight[1] = 3;
        b.rounds = static_cast<int16_t>(CountRounds(b));
        const std::string name = std::string("world") + std::to_string(w) + "/" + kDifficulties[d] + "/" + std::to_string(s);
        Where at = doc.At(stage);
        const Json::Value& over = doc.Root()["overrides"][name];
        if (!over.isNull()) {
          ReadBattle(doc, over, &b, diag);
          at = doc.At(over);
        }
        const std::string path = "battledata/" + name + ".btl";
        CheckBattle(b, BattleShape::Campaign, at, c, diag);
        c.battles[path] = b;
        c.battleWhere[path] = at;
      }
    }
  }
}

}  // namespace contentc
