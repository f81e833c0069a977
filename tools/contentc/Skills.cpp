/*
 * Turns one skill object from the JSON content into a SkillSlot of plain integers and text lines.
 * ReadSkill drives the work: Named resolves words, IntField reads numbers with defaults,
 * EncodeStats packs stat lists, and range checks then run over the finished slot. Problems are
 * gathered in the Diag instead of stopping at the first, so one run can report several for the
 * same skill.
 */
#include "tools/contentc/Skills.h"

#include "tools/contentc/Content.h"

#include <map>

namespace contentc {

namespace {

const std::map<std::string, int> kKinds = {
    {"none", 0},         {"stat_buff", 1},  {"stat_debuff", 2}, {"no_regen", 3},  {"no_passive", 4},
    {"no_active", 5},    {"dot", 6},        {"dot2", 7},        {"drain", 8},     {"instant_death", 9},
    {"regen", 10},       {"revive", 11},    {"immune", 12},     {"debuff_immune", 13},
    {"stun", 14},        {"seal", 15},      {"guard", 16},      {"shield", 17},   {"taunt", 18},
    {"marker", 19}};
// Two pairs of words share a code: "always" and "wave_start" are both 0, "manual" and "on_attack"
// both 4. A code therefore can't be turned back into one word.
const std::map<std::string, int> kTriggers = {
    {"always", 0},   {"wave_start", 0}, {"chance", 1},   {"life_below", 2}, {"on_death", 3},
    {"manual", 4},   {"on_attack", 4},  {"every", 5},    {"when_hit", 6},   {"first_round", 7}};
const std::map<std::string, int> kSides = {{"self", 1}, {"allies", 2}, {"enemies", 3}, {"random_enemies", 4}};
// The values must stay within 0..9, because EncodeStats writes each one as a single decimal digit.
const std::map<std::string, int> kStats = {{"atk", 0},      {"def", 1},     {"life", 2},     {"crit", 3},
                                           {"crit_dmg", 4}, {"evasion", 5}, {"accuracy", 6}, {"counter", 7},
                                           {"speed", 8},    {"attr_atk", 9}};

// Accepts the word or the bare number. A number is passed on without a look at the table, so 25 as
// a kind gets through here and is caught only by the range checks at the end of ReadSkill. On
// failure *out keeps its old value.
bool Named(const JsonDoc& doc, const Json::Value& v, const std::map<std::string, int>& names, const char* what,
           int* out, Diag& diag) {
  if (v.isInt()) {
    *out = v.asInt();
    return true;
  }
  if (v.isString()) {
    auto it = names.find(v.asString());
    if (it != names.end()) {
      *out = it->second;
      return true;
    }
  }
  diag.Error(doc.At(v), std::string("unknown ") + what + " '" + v.toStyledString().substr(0, 30) + "'");
  return false;
}

// A missing key reads as null in jsoncpp, so it takes the fallback silently. A value of the wrong
// type is reported and also gives the fallback; the caller's own result flag does not change, only
// the Diag knows.
int IntField(const JsonDoc& doc, const Json::Value& obj, const char* key, int fallback, Diag& diag) {
  const Json::Value& v = obj[key];
  if (v.isNull()) return fallback;
  if (!v.isInt()) {
    diag.Error(doc.At(v), std::string("'") + key + "' must be a whole number");
    return fallback;
  }
  return v.asInt();
}

}  // namespace

// Sorts the digits into three groups and joins them as others, attack, life. For life, atk, crit
// the groups are "3", "0" and "2", giving 302 whatever place atk and life had in the list. Attack
// alone gives 0, which is allowed; attack with life would give "02" and is refused.
bool EncodeStats(const Json::Value& stats, int* v1, std::string* why) {
  if (!stats.isArray() || stats.empty()) {
    *why = "'stats' must list at least one stat";
    return false;
  }
  std::string lead, atk, life, seen;
  for (const Json::Value& s : stats) {
    auto it = kStats.find(s.isString() ? s.asString() : "");
    if (it == kStats.end()) {
      *why = "unknown stat " + s.toStyledString().substr(0, 20);
      return false;
    }
    const char d = static_cast<char>('0' + it->second);
    if (seen.find(d) != std::string::npos) {
      *why = "stat listed twice";
      return false;
    }
    seen += d;
    (it->second == 0 ? atk : (it->second == 2 ? life : lead)) += d;
  }
  const std::string digits = lead + atk + life;
  if (digits.size() > 1 && digits[0] == '0') {
    *why = "attack with life needs another stat to lead (a leading 0 is lost)";
    return false;
  }
  // The length test comes first and keeps std::stol to short input. With five stats the order
  // decides: def, crit, crit_dmg, evasion, accuracy gives 13456 and fits, but the same list with
  // crit first and def last gives 34561 and does not.
  if (digits.size() > 5 || std::stol(digits) > 32767) {
    *why = "stat list does not fit a 16-bit value";
    return false;
  }
  *v1 = static_cast<int>(std::stol(digits));
  return true;
}

bool ReadSkill(const JsonDoc& doc, const Json::Value& v, bool active, SkillSlot* out, Diag& diag) {
  const Where at = doc.At(v);
  if (!v.isObject()) {
    diag.Error(at, "a skill must be an object");
    return false;
  }
  bool ok = Named(doc, v["kind"], kKinds, "skill kind", &out->kind, diag);
  // Stat buffs and debuffs (1 and 2) keep the digit code in v1 and the percentage in v2; the other
  // kinds take both numbers as written.
  if (out->kind == 1 || out->kind == 2) {
    std::string why;
    if (!EncodeStats(v["stats"], &out->v1, &why)) {
      // A missing 'stats' has no place of its own in the text, so the error points at the skill
      // instead.
      diag.Error(doc.At(v["stats"].isNull() ? v : v["stats"]), why);
      ok = false;
    }
    out->v2 = IntField(doc, v, "pct", 0, diag);
  } else {
    out->v1 = IntField(doc, v, "value", 0, diag);
    out->v2 = IntField(doc, v, "value2", 0, diag);
  }
  // Named stands before "&& ok" so that it still runs, and reports, when an earlier field has
  // already failed.
  if (!v["trigger"].isNull()) ok = Named(doc, v["trigger"], kTriggers, "trigger", &out->trigger, diag) && ok;
  out->triggerValue = IntField(doc, v, "trigger_value", 0, diag);
  out->duration = IntField(doc, v, "duration", 1, diag);
  out->targets = IntField(doc, v, "targets", 1, diag);
  out->cooldown = IntField(doc, v, "cooldown", 0, diag);
  if (!v["side"].isNull()) {
    ok = Named(doc, v["side"], kSides, "target side", &out->side, diag) && ok;
  } else {
    // The slot's initial side is 0, which the range check refuses, so leaving the field out has to
    // mean "self" here.
    out->side = 1;
  }
  out->power = IntField(doc, v, "power", 0, diag);
  if (active) {
    out->effect = IntField(doc, v, "effect", 0, diag);
    out->inPlace = v["in_place"].asBool() ? 1 : 0;
  }
  const Json::Value& text = v["text"];
  if (!text.isArray() || text.size() != 3) {
    diag.Error(at, "'text' must hold three lines (name and two description lines)");
    ok = false;
  } else {
    for (int i = 0; i < 3; ++i) {
      out->text[i] = text[i].asString();
      // CheckText reports straight to the Diag and leaves ok as it is.
      CheckText(out->text[i], kUnitSkillTextSize, "skill text", doc.At(text[i]), diag);
    }
  }
  // Ranges the battle relies on.
  auto bad = [&](const std::string& m) {
    diag.Error(at, m);
    ok = false;
  };
  if (out->kind < 1 || out->kind > 19) bad("skill kind must be 1..19");
  if (out->trigger < 0 || out->trigger > 7) bad("trigger must be 0..7");
  if (out->side < 1 || out->side > 4) bad("target side must be 1..4");
  if (out->targets < 1 || out->targets > 5) bad("target count must be 1..5");
  if (out->cooldown < 0 || out->cooldown > 99) bad("cool-down must be 0..99");
  if (out->duration < 1 || out->duration > 99) bad("duration must be 1..99");
  if (out->kind == 11 && out->v1 <= 0) bad("revive needs a life percentage above 0 in 'value'");
  if ((out->kind == 14 || out->kind == 6 || out->kind == 7) && out->duration < 2)
    bad("a stun or damage over time needs a duration of at least 2 (it counts down before the carrier acts)");
  // Only v2 may be negative; v1 and power start at 0.
  if (out->v1 < 0 || out->v1 > 32767 || out->v2 < -32768 || out->v2 > 32767 || out->power < 0 || out->power > 32767)
    bad("skill values must fit 16 bits");
  if (active) {
    if (out->effect < 1 || out->effect > 32) bad("active skill effect must be 1..32");
    // The one active skill that may wait for a death: a revive (11) on trigger "on_death" (3)
    // aimed at allies (2).
    const bool revive = out->kind == 11 && out->trigger == 3 && out->side == 2;
    if (!revive && out->trigger != 0 && out->trigger != 1)
      bad("an active skill with an effect must use trigger 'always' or 'chance' (others never land it)");
  }
  return ok;
}

}  // namespace contentc
