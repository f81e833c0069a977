// Battle definitions of every mode but the campaign (battles/*.json) and the checks all share.
#include "tools/contentc/Battles.h"

#include <cstdio>
#include <cstring>

#include "battle/UnitAbility.h"

namespace contentc {

namespace {

// An id of 0 marks an empty place, so this counts the filled places wherever they stand.
// CountRounds and CheckBattle both treat a wave as present only when the result is above 0.
int Enemies(const BATTLEINFO& b, int w) {
  int n = 0;
  for (int p = 0; p < kWaveSize; ++p)
    if (b.unitId[w][p] != 0) ++n;
  return n;
}

// The wanted targets of each tab: their battle must contain them.
const int kWantedTargets[6][2] = {{223, 124}, {222, 16}, {221, 13}, {213, 9}, {200, 4}, {121, 17}};

}  // namespace

// The flag of the first wave is ignored, because there is no round before it to share. With waves
// 1 to 3 filled and sameRound set only on the third, the result is 2. An empty wave adds nothing,
// whatever its flag says.
int CountRounds(const BATTLEINFO& b) {
  int rounds = 0;
  for (int w = 0; w < kWaveCount; ++w)
    if (Enemies(b, w) > 0 && (w == 0 || b.sameRound[w] == 0)) ++rounds;
  return rounds;
}

// Merges one object into `out`, so it can run twice on the same battle: LoadModeBattles applies a
// file's template and then the battle itself, and LoadCampaign applies an override to a generated
// stage. A bad field is reported and reading goes on, so one run can list several mistakes.
void ReadBattle(const JsonDoc& doc, const Json::Value& v, BATTLEINFO* out, Diag& diag) {
  if (!v.isObject()) {
    diag.Error(doc.At(v), "a battle must be an object");
    return;
  }
  // The field is cleared first so that no tail of a longer inherited text stays behind a shorter
  // one. Copying at most capacity - 1 bytes keeps the last byte zero, so the text stays terminated
  // even when it is cut.
  auto text = [&](const char* key, char* field, int capacity, const char* what) {
    if (v[key].isNull()) return;
    const std::string s = v[key].asString();
    CheckText(s, capacity, what, doc.At(v[key]), diag);
    std::memset(field, 0, static_cast<size_t>(capacity));
    std::strncpy(field, s.c_str(), static_cast<size_t>(capacity - 1));
  };
  // The range is tested before the cast, which would otherwise change the value: 40000 is reported
  // and the field keeps what it held.
  auto number = [&](const Json::Value& n, int16_t* into) {
    if (n.isNull()) return;
    if (!n.isInt() || n.asInt() < -32768 || n.asInt() > 32767) {
      diag.Error(doc.At(n), "must be a 16-bit whole number");
      return;
    }
    *into = static_cast<int16_t>(n.asInt());
  };
  text("title", out->title, kBattleTitleSize, "title");
  text("desc", out->desc, kBattleDescSize, "description");
  number(v["map"], &out->map);
  number(v["food"], &out->food);
  number(v["exp"], &out->exp);
  number(v["coin"], &out->coin);
  // A list that is given replaces the inherited one as a whole. With three drops in the template
  // and one in the battle, the battle ends with one. A list that is too long is reported before
  // the clearing, so the inherited pairs stay; a malformed entry leaves its own slot at 0.
  auto pairs = [&](const char* key, int16_t* first, int16_t* second, int count) {
    const Json::Value& list = v[key];
    if (list.isNull()) return;
    if (!list.isArray() || static_cast<int>(list.size()) > count) {
      diag.Error(doc.At(list), std::string("'") + key + "' holds at most " + std::to_string(count) + " [a, b] pairs");
      return;
    }
    for (int i = 0; i < count; ++i) first[i] = second[i] = 0;
    for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
      if (!list[i].isArray() || list[i].size() != 2) {
        diag.Error(doc.At(list[i]), std::string("each '") + key + "' entry is a pair");
        continue;
      }
      number(list[i][0], &first[i]);
      number(list[i][1], &second[i]);
    }
  };
  pairs("capture", out->captureId, out->captureWeight, kCaptureCount);
  pairs("drops", out->itemGroup, out->itemWeight, kDropCount);
  const Json::Value& waves = v["waves"];
  if (!waves.isNull()) {
    if (!waves.isArray() || waves.size() > kWaveCount) {
      diag.Error(doc.At(waves), "'waves' holds at most 5 waves");
    } else {
      // Waves are replaced together, never merged one by one. Without the clearing, a battle of
      // one wave based on a template of three would keep waves 2 and 3 and count their rounds.
      std::memset(out->formation, 0, sizeof(out->formation));
      std::memset(out->unitId, 0, sizeof(out->unitId));
      std::memset(out->unitLv, 0, sizeof(out->unitLv));
      std::memset(out->sameRound, 0, sizeof(out->sameRound));
      std::memset(out->grade, 0, sizeof(out->grade));
      std::memset(out->passive, 0, sizeof(out->passive));
      for (Json::ArrayIndex w = 0; w < waves.size(); ++w) {
        const Json::Value& wave = waves[w];
        number(wave["formation"], &out->formation[w]);
        number(wave["grade"], &out->grade[w]);
        number(wave["passives"], &out->passive[w]);
        out->sameRound[w] = wave["same_round"].asBool() ? 1 : 0;
        const Json::Value& units = wave["units"];
        // A wave without 'units' also ends here, since a missing value is not an array. Its
        // formation, grade and passives are already stored, but its places stay empty.
        if (!units.isArray() || units.size() > kWaveSize) {
          diag.Error(doc.At(wave), "a wave's 'units' holds at most 5 [id, level] pairs");
          continue;
        }
        for (Json::ArrayIndex p = 0; p < units.size(); ++p) {
          if (!units[p].isArray() || units[p].size() != 2) {
            diag.Error(doc.At(units[p]), "each unit is an [id, level] pair ([0, 0] for an empty place)");
            continue;
          }
          number(units[p][0], &out->unitId[w][p]);
          number(units[p][1], &out->unitLv[w][p]);
        }
      }
    }
  }
  // Computed on every call, also when 'waves' is absent, so the count matches the inherited waves
  // as well.
  out->rounds = static_cast<int16_t>(CountRounds(*out));
}

// Works on the finished battle, after template or override has been merged in, because most rules
// concern fields that may come from either. It changes nothing and does not stop at the first
// error.
void CheckBattle(const BATTLEINFO& b, BattleShape shape, const Where& at, const Content& c, Diag& diag) {
  auto err = [&](const std::string& m) { diag.Error(at, m); };
  if (b.map < 0 || b.map > 6) err("map must be 0..6");
  if (b.food < 0 || b.food > 29) err("food cost must be 0..29");
  if (shape == BattleShape::Campaign && b.food < 1) err("a stage costs at least 1 food");
  if (b.exp < 0 || b.coin < 0) err("rewards are never negative");
  bool capture = false;
  for (int i = 0; i < kCaptureCount; ++i) {
    if (b.captureWeight[i] < 0) err("capture weights are never negative");
    if (b.captureId[i] != 0 && c.FindUnit(b.captureId[i]) == nullptr)
      err("capture id " + std::to_string(b.captureId[i]) + " is not in the catalogue");
    // A capture counts only with both an id and a positive weight; an id with weight 0 does not
    // satisfy the campaign rule below.
    if (b.captureId[i] != 0 && b.captureWeight[i] > 0) capture = true;
  }
  if (shape == BattleShape::Campaign && !capture) err("a stage needs a capture with weight above 0, or it drops nothing");
  for (int i = 0; i < kDropCount; ++i) {
    if (b.itemWeight[i] < 0) err("drop weights are never negative");
    // The group is checked only where the weight is positive, so unused slots may stay at 0.
    if (b.itemWeight[i] > 0 && (b.itemGroup[i] < 1 || b.itemGroup[i] > kItemGroupCount))
      err("drop group " + std::to_string(b.itemGroup[i]) + " outside 1..10");
  }
  int waves = 0, total = 0;
  bool gap = false;
  for (int w = 0; w < kWaveCount; ++w) {
    const int n = Enemies(b, w);
    if (n == 0) {
      // The empty wave itself is no error, only a filled one after it. Waves 1 and 2 alone pass;
      // waves 1 and 3 are reported at wave 3. `emptyPlace` applies the same rule to the places
      // within a wave.
      gap = true;
      continue;
    }
    if (gap) err("wave " + std::to_string(w + 1) + " follows an empty wave");
    ++waves;
    total += n;
    if (b.formation[w] < 0 || b.formation[w] > 15) err("formation must be 0..15");
    if (b.grade[w] < 0 || b.grade[w] > 5) err("wave grade must be 0..5");
    if (b.passive[w] < 0 || b.passive[w] > 2) err("wave passives must be 0..2");
    bool emptyPlace = false;
    for (int p = 0; p < kWaveSize; ++p) {
      const int id = b.unitId[w][p], lv = b.unitLv[w][p];
      if (id == 0) {
        emptyPlace = true;
        continue;
      }
      if (emptyPlace) err("wave " + std::to_string(w + 1) + " leaves a gap before place " + std::to_string(p + 1));
      const _UNITINFO* u = c.FindUnit(id);
      if (u == nullptr) {
        err("unknown unit id " + std::to_string(id) + " in wave " + std::to_string(w + 1));
        continue;
      }
      if (lv < 1 || lv > 60) {
        err("level " + std::to_string(lv) + " of unit " + std::to_string(id) + " outside 1..60");
        continue;
      }
      // A grade outside 0..5 has been reported above; falling back to 0 keeps the table lookups
      // below within bounds.
      const int g = b.grade[w] < 0 || b.grade[w] > 5 ? 0 : b.grade[w];
      // Each level adds a fifth of the base value: factor 1 at level 1, 12.8 at level 60. A unit
      // with 3000 life and a grade factor of 1 would reach 38400 there and be reported. Attack has
      // to fit even when doubled, so its limit is half as high.
      const float grow = 1.0f + 0.2f * static_cast<float>(lv - 1);
      const float life = static_cast<float>(u->hp) * LV_HP[g] * grow;
      const float atk = static_cast<float>(u->atk) * LV_ATK[g] * grow;
      if (life > 32767.0f || atk * 2.0f > 32767.0f)
        err("unit " + std::to_string(id) + " at grade " + std::to_string(g) + " level " + std::to_string(lv) +
            " overflows 16-bit battle values");
    }
  }
  if (waves == 0) err("a battle needs at least one wave");
  if (total > 16) err(std::to_string(total) + " enemies: at most 16");
  switch (shape) {
    case BattleShape::Seize:
      // The captures must mirror the wave place by place, empty places included: where the wave
      // holds 0, the capture id must be 0 too.
      if (waves != 1) err("a seize battle has exactly one wave");
      for (int i = 0; i < kCaptureCount; ++i)
        if (b.captureId[i] != b.unitId[0][i]) err("a seize battle's capture " + std::to_string(i + 1) + " is its enemy " + std::to_string(i + 1));
      break;
    case BattleShape::OneOnOne:
      for (int w = 0; w < kWaveCount; ++w) {
        // The count alone would accept a single enemy standing at a later place, hence the second
        // condition.
        const bool one = Enemies(b, w) == 1 && b.unitId[w][0] != 0;
        if (w < 3 && !one) err("a 1 vs 1 battle has one enemy at place 1 of waves 1..3");
        if (w >= 3 && Enemies(b, w) != 0) err("a 1 vs 1 battle has no waves 4 and 5");
      }
      // With three filled waves this means that neither wave 2 nor wave 3 may set same_round.
      if (b.rounds != 3) err("a 1 vs 1 battle has three rounds");
      break;
    case BattleShape::Tutorial:
      if (Enemies(b, 0) != 3) err("the tutorial's first wave has exactly three enemies");
      break;
    case BattleShape::Boss: {
      bool boss = false;
      for (int w = 0; w < kWaveCount; ++w)
        for (int p = 0; p < kWaveSize; ++p)
          if (b.unitId[w][p] == 500) boss = true;
      if (!boss) err("the boss raid fights unit 500");
      break;
    }
    // The target of a wanted battle depends on the battle's name, which is not passed in here, so
    // LoadModeBattles checks it.
    default:
      break;
  }
}

// Declared here because LoadBattles calls it before its definition and the header does not list
// it.
void LoadModeBattles(const std::string& root, Content& c, Diag& diag);

// The units must already be in `c`, since both loaders look them up. The campaign goes first:
// LoadCampaign stores its stages without looking for an existing entry, while LoadModeBattles
// reports a path that is already taken.
void LoadBattles(const std::string& root, Content& c, Diag& diag) {
  LoadCampaign(root, c, diag);
  LoadModeBattles(root, c, diag);
}

void LoadModeBattles(const std::string& root, Content& c, Diag& diag) {
  struct Mode {
    const char* file;
    BattleShape shape;
    std::vector<std::string> required;
  };
  // The loops below add names to entries 0, 2 and 3 by index, so reordering this table means
  // changing them too.
  std::vector<Mode> modes = {{"battles/seize.json", BattleShape::Seize, {}},
                             {"battles/boss.json", BattleShape::Boss, {"boss/boss1"}},
                             {"battles/wanted.json", BattleShape::Wanted, {}},
                             {"battles/mtm.json", BattleShape::OneOnOne, {}},
                             {"battles/town.json", BattleShape::Town, {"t1"}},
                             {"battles/tutorial.json", BattleShape::Tutorial, {"tuto0"}}};
  for (int i = 1; i <= 10; ++i) {
    modes[0].required.push_back("seize/s" + std::to_string(i));
    modes[3].required.push_back("mtm/m" + std::to_string(i));
  }
  for (int t = 1; t <= 6; ++t)
    for (int s = 0; s <= 1; ++s) modes[2].required.push_back("wanted/w" + std::to_string(t) + "_" + std::to_string(s));
  for (const Mode& mode : modes) {
    JsonDoc doc;
    if (!doc.Load(root, mode.file, diag)) continue;
    const Json::Value& battles = doc.Root()["battles"];
    if (!battles.isObject()) {
      diag.Error(doc.At(doc.Root()), "'battles' must map names to battles");
      continue;
    }
    // A shared "template" gives the fields every battle of the file starts from.
    BATTLEINFO base;
    // Without a template every battle starts from zeros, so a field it does not give is 0.
    std::memset(&base, 0, sizeof(base));
    if (!doc.Root()["template"].isNull()) ReadBattle(doc, doc.Root()["template"], &base, diag);
    for (const std::string& name : battles.getMemberNames()) {
      const Json::Value& v = battles[name];
      // A fresh copy for each battle, so that nothing read for one carries over to the next.
      BATTLEINFO b = base;
      ReadBattle(doc, v, &b, diag);
      const Where at = doc.At(v);
      if (mode.shape == BattleShape::Wanted) {
        int t = 0, s = -1;
        // The name selects the target: wanted/w3_1 gives t = 3 and s = 1, so row 2, column 1,
        // which is unit 13. The range test guards the table index; a name that does not fit gets
        // no target check.
        if (std::sscanf(name.c_str(), "wanted/w%d_%d", &t, &s) == 2 && t >= 1 && t <= 6 && s >= 0 && s <= 1) {
          const int target = kWantedTargets[t - 1][s];
          bool found = false;
          for (int w = 0; w < kWaveCount; ++w)
            for (int p = 0; p < kWaveSize; ++p)
              if (b.unitId[w][p] == target) found = true;
          if (!found) diag.Error(at, "wanted battle " + name + " must contain its target " + std::to_string(target));
        }
      }
      CheckBattle(b, mode.shape, at, c, diag);
      const std::string path = "battledata/" + name + ".btl";
      // Names within one object are distinct, so this catches a name used in two mode files or one
      // equal to a campaign stage such as world1/easy/1. The later definition replaces the
      // earlier.
      if (c.battles.count(path) != 0) diag.Error(at, "battle " + name + " defined twice");
      c.battles[path] = b;
      c.battleWhere[path] = at;
    }
    for (const std::string& name : mode.required)
      if (!battles.isMember(name)) diag.Error({mode.file, 0}, "required battle " + name + " missing");
  }
}

}  // namespace contentc
