// Generals: the catalogue table (generals.csv), the skills they name (skills.json) and the group
// skills that bind several of them (groups.json).
#include <cstring>
#include <map>
#include <set>

#include "tools/contentc/Content.h"
#include "tools/contentc/Skills.h"
#include "tools/contentc/Source.h"

namespace contentc {

namespace {

// Ids the game names itself: starters, fallbacks, fixed opponent pools, wanted targets, the boss.
std::vector<int> RequiredUnitIds() {
  // LoadUnits reports each of these ids that the catalogue lacks.
  std::vector<int> ids;
  for (int i = 1; i <= 17; ++i) ids.push_back(i);
  for (int i = 100; i <= 119; ++i) ids.push_back(i);
  for (int i : {121, 123, 124}) ids.push_back(i);
  for (int i = 200; i <= 213; ++i) ids.push_back(i);
  for (int i : {216, 218, 219, 220, 221, 222, 223, 407, 500}) ids.push_back(i);
  return ids;
}

// The keys must match the faction cells byte for byte; the number is stored as the unit's cls.
const std::map<std::string, int> kFactions = {{"위", 1}, {"촉", 2}, {"오", 3}, {"군웅", 4}};

void PutSlot(_UNITINFO& u, int slot, const SkillSlot& s) {
  u.skillKind[slot] = static_cast<int16_t>(s.kind);
  u.skillValue1[slot] = static_cast<int16_t>(s.v1);
  u.skillValue2[slot] = static_cast<int16_t>(s.v2);
  u.skillTrigger[slot] = static_cast<int16_t>(s.trigger);
  u.skillTriggerValue[slot] = static_cast<int16_t>(s.triggerValue);
  u.skillDuration[slot] = static_cast<int16_t>(s.duration);
  u.skillTargetCnt[slot] = static_cast<int16_t>(s.targets);
  u.skillCoolTime[slot] = static_cast<int16_t>(s.cooldown);
  u.skillTargetSide[slot] = static_cast<int16_t>(s.side);
  u.skillPower[slot] = static_cast<int16_t>(s.power);
  if (slot < 3) {
    for (int t = 0; t < 3; ++t)
      std::strncpy(u.skillText[slot * 3 + t], s.text[t].c_str(), kUnitSkillTextSize - 1);
  }
}

// Active and passive skills live in separate maps, so one name may appear in both without a clash.
struct SkillBook {
  std::map<std::string, SkillSlot> active, passive;
};

// If the file can't be loaded the book stays empty, and each general that gets as far as its skill
// lookup is then reported for its active skill as well.
void LoadSkills(const std::string& root, SkillBook& book, Diag& diag) {
  JsonDoc doc;
  if (!doc.Load(root, "units/skills.json", diag)) return;
  for (const char* part : {"active", "passive"}) {
    const Json::Value& list = doc.Root()[part];
    if (!list.isObject()) {
      diag.Error(doc.At(doc.Root()), std::string("'") + part + "' must be an object of named skills");
      continue;
    }
    const bool active = std::strcmp(part, "active") == 0;
    for (const std::string& name : list.getMemberNames()) {
      SkillSlot s;
      // Only skills that ReadSkill accepts enter the book. A refused one therefore causes a second
      // message, "is not in units/skills.json", at each general that names it.
      if (ReadSkill(doc, list[name], active, &s, diag)) (active ? book.active : book.passive)[name] = s;
    }
  }
}

// Gives each member of a group its own copy of the group's stat buff and the ids of its partners.
// It looks units up and writes into them, so the catalogue must be complete before it runs.
void LoadGroups(const std::string& root, Content& c, Diag& diag) {
  JsonDoc doc;
  if (!doc.Load(root, "units/groups.json", diag)) return;
  std::set<int> seen;
  std::map<int, int> used;  // unit index -> group slots taken
  for (const Json::Value& g : doc.Root()) {
    const Where at = doc.At(g);
    // A missing id reads as 0 and so fails the range check below.
    const int id = g["id"].asInt();
    if (id < 1 || id > 20) diag.Error(at, "group skill id must be 1..20 (its picture \"skill/group/%d\")");
    if (!seen.insert(id).second) diag.Error(at, "group skill id " + std::to_string(id) + " used twice");
    SkillSlot s;
    std::string why;
    if (!EncodeStats(g["stats"], &s.v1, &why)) diag.Error(at, why);
    // A group skill is not read from skills.json but built here: a stat buff (1), always on (0),
    // aimed at its carrier (1), with the longest duration ReadSkill would allow.
    s.kind = 1;
    s.v2 = g["pct"].asInt();
    s.trigger = 0;
    s.duration = 99;
    s.targets = 1;
    s.side = 1;
    if (s.v2 <= 0 || s.v2 > 100) diag.Error(at, "group 'pct' must be 1..100");
    const Json::Value& members = g["members"];
    if (!members.isArray() || members.size() < 2 || members.size() > 4) {
      diag.Error(at, "a group has 2..4 members");
      continue;
    }
    std::vector<int> ids;
    for (const Json::Value& m : members) {
      const int uid = m.asInt();
      if (c.FindUnit(uid) == nullptr) diag.Error(doc.At(m), "group member " + std::to_string(uid) + " is not in the catalogue");
      for (int other : ids)
        if (other == uid) diag.Error(doc.At(m), "group member " + std::to_string(uid) + " listed twice");
      ids.push_back(uid);
    }
    // Looks at the whole run, not just this group: after any earlier error nothing is placed,
    // though the checks above go on for the remaining groups. The search below also depends on it,
    // since it has no end test and needs each member to be in the catalogue.
    if (!diag.Ok()) continue;
    for (int uid : ids) {
      size_t index = 0;
      while (c.units[index].id != uid) ++index;
      // A reference into the map, so the increment at the end of the loop is what moves the unit's
      // next group to the next slot. For a unit's second group taken is 1: the skill goes to slot
      // 4 and the partners to groupPartner[1].
      int& taken = used[static_cast<int>(index)];
      if (taken >= kUnitGroups) {
        diag.Error(at, "unit " + std::to_string(uid) + " is in more than three groups");
        continue;
      }
      _UNITINFO& u = c.units[index];
      PutSlot(u, 3 + taken, s);
      // A group has at most four members, so p reaches three at most; unused partner entries keep
      // the zero from the unit's memset.
      int p = 0;
      for (int other : ids)
        if (other != uid) u.groupPartner[taken][p++] = static_cast<int16_t>(other);
      u.groupSkill[taken] = static_cast<int16_t>(id);
      ++taken;
    }
  }
}

}  // namespace

// The pointer leads into the units vector, so adding a unit afterwards can leave it dangling.
const _UNITINFO* Content::FindUnit(int id) const {
  for (const _UNITINFO& u : units)
    if (u.id == id) return &u;
  return nullptr;
}

bool Content::HasItem(int id) const {
  for (const _ITEMINFO& i : items)
    if (i.num[kItemNumId] == id) return true;
  return false;
}

// The capacity counts bytes and includes the closing zero. A Hangul syllable takes three bytes in
// UTF-8, so a field of 16 holds at most five of them.
void CheckText(const std::string& text, int capacity, const char* what, const Where& at, Diag& diag) {
  if (!ValidUtf8(text)) diag.Error(at, std::string(what) + " is not valid UTF-8");
  if (static_cast<int>(text.size()) > capacity - 1)
    diag.Error(at, std::string(what) + " too long for its field: " + std::to_string(text.size()) + " bytes, at most " +
                       std::to_string(capacity - 1));
}

// Skills are read first because the rows name them, groups last because they point at finished
// units. A row with a bad value is still added to the catalogue, so that the later checks see it;
// only rows whose number columns don't parse, or whose width is wrong, are dropped. The content is
// usable only if the Diag is free of errors at the end.
void LoadUnits(const std::string& root, Content& c, Diag& diag) {
  SkillBook book;
  LoadSkills(root, book, diag);
  std::vector<std::string> header;
  std::vector<CsvRow> rows;
  const std::string file = "units/generals.csv";
  if (!LoadCsv(root, file, &header, &rows, diag)) return;
  const std::vector<std::string> want = {"id",  "name", "faction", "role",  "grade", "stars", "attr", "atk",
                                         "def", "hp",   "speed",   "crit",  "active", "passive1", "passive2"};
  // Cells are read by position below, so names and order must match exactly.
  if (header != want) {
    diag.Error({file, 1}, "header must be: id,name,faction,role,grade,stars,attr,atk,def,hp,speed,crit,active,passive1,passive2");
    return;
  }
  std::set<int> ids;
  bool bossSeen = false;
  for (const CsvRow& row : rows) {
    const Where at{file, row.line};
    _UNITINFO u;
    // The zeros serve as terminators for the strncpy calls and as the "no skill" state of slots
    // that are never filled.
    std::memset(&u, 0, sizeof(u));
    int n[15] = {};
    bool ok = true;
    // The columns that hold numbers. n is indexed by column, so n[9] is hp, and the entries of the
    // text columns stay 0.
    for (int k : {0, 3, 4, 5, 6, 7, 8, 9, 10, 11}) {
      if (!CellInt(row.cells[static_cast<size_t>(k)], &n[k])) {
        diag.Error(at, "'" + want[static_cast<size_t>(k)] + "' must be a whole number");
        ok = false;
      }
    }
    // A row skipped here never reaches the id set, so a required id in it is also reported as
    // missing further down.
    if (!ok) continue;
    const int id = n[0];
    if (id < 1 || id >= 600) diag.Error(at, "unit id " + std::to_string(id) + " outside 1..599 (600 and up are created generals)");
    if (!ids.insert(id).second) diag.Error(at, "unit id " + std::to_string(id) + " listed twice");
    // Ids of 500 and above must form the tail of the table: 407, 500, 501 passes, while 407, 500,
    // 216 is reported at 216.
    if (id >= 500) bossSeen = true;
    else if (bossSeen) diag.Error(at, "unit id " + std::to_string(id) + " after an id of 500 or more: those come last");
    auto faction = kFactions.find(row.cells[2]);
    if (faction == kFactions.end()) diag.Error(at, "faction must be 위, 촉, 오 or 군웅");
    CheckText(row.cells[1], kUnitNameSize, "name", at, diag);
    if (row.cells[1].empty() || row.cells[1].find_first_of(" \t") != std::string::npos)
      diag.Error(at, "name is empty or holds a space (the art tool's list is split at spaces)");
    if (n[3] < 1 || n[3] > 4) diag.Error(at, "role must be 1..4");
    if (n[4] < 0 || n[4] > 5) diag.Error(at, "grade must be 0..5");
    if (n[5] < 0 || n[5] > 5) diag.Error(at, "stars must be 0..5");
    if (n[5] < n[4]) diag.Error(at, "stars below the base grade");
    if (n[6] < 0 || n[6] > 3) diag.Error(at, "attr must be 0..3");
    for (int k = 7; k <= 11; ++k)
      if (n[k] < 0) diag.Error(at, "'" + want[static_cast<size_t>(k)] + "' is negative");
    // A player's general at grade 5, level 40 and full enhancement stays within 16-bit battle values.
    if (id < 500 && (n[9] > 600 || n[7] > 450 || n[8] > 450))
      diag.Error(at, "base life above 600 or attack / defence above 450 overflow battle values at the top level");
    if (n[11] > 100) diag.Error(at, "crit above 100");
    u.id = static_cast<int16_t>(id);
    // An unknown faction is stored as 0 after its error, which lets the rest of the row be checked
    // in the same run.
    u.cls = static_cast<int16_t>(faction == kFactions.end() ? 0 : faction->second);
    std::strncpy(u.name, row.cells[1].c_str(), kUnitNameSize - 1);
    u.iconKind = static_cast<int16_t>(n[3]);
    u.baseGrade = static_cast<int16_t>(n[4]);
    u.stars = static_cast<int16_t>(n[5]);
    u.attr = static_cast<int16_t>(n[6]);
    u.atk = static_cast<int16_t>(n[7]);
    u.def = static_cast<int16_t>(n[8]);
    u.hp = static_cast<int16_t>(n[9]);
    u.tp = static_cast<int16_t>(n[10]);
    u.cri = static_cast<int16_t>(n[11]);
    u.skillNameImg = static_cast<int16_t>(id);
    auto active = book.active.find(row.cells[12]);
    if (active == book.active.end()) {
      diag.Error(at, "active skill '" + row.cells[12] + "' is not in units/skills.json");
    } else {
      PutSlot(u, 0, active->second);
      u.activeEffect = static_cast<int16_t>(active->second.effect);
      u.skillInPlace = static_cast<int16_t>(active->second.inPlace);
    }
    for (int slot = 1; slot <= 2; ++slot) {
      // Slot 1 reads column 13 and slot 2 column 14, next to the active skill in column 12.
      const std::string& name = row.cells[static_cast<size_t>(12 + slot)];
      // A dash or an empty cell means no passive; the slot keeps kind 0.
      if (name == "-" || name.empty()) continue;
      auto passive = book.passive.find(name);
      if (passive == book.passive.end()) {
        diag.Error(at, "passive skill '" + name + "' is not in units/skills.json");
      } else {
        PutSlot(u, slot, passive->second);
      }
    }
    // units and unitWhere grow together, so the same index gives a unit and its place in the file.
    c.units.push_back(u);
    c.unitWhere.push_back(at);
  }
  if (c.units.size() > 100)
    diag.Error({file, 0}, std::to_string(c.units.size()) + " units: the collection shows at most 100");
  for (int id : RequiredUnitIds())
    if (ids.count(id) == 0) diag.Error({file, 0}, "required unit id " + std::to_string(id) + " missing");
  // Every grade must have candidates for summons, dice, talent search and combination draws, and
  // every role a five-star general whose skills created generals can borrow.
  for (int g = 0; g <= 5; ++g) {
    bool base = false, stars = false;
    for (const _UNITINFO& u : c.units) {
      // Ids of 500 and above don't count as candidates for a grade.
      if (u.id < 500 && u.baseGrade == g) base = true;
      if (u.id < 500 && u.stars == g) stars = true;
    }
    if (!base) diag.Error({file, 0}, "no general below 500 with base grade " + std::to_string(g));
    // Grade 0 needs a general with that base grade, but none with 0 stars.
    if (!stars && g >= 1) diag.Error({file, 0}, "no general below 500 with " + std::to_string(g) + " stars");
  }
  for (int role = 1; role <= 4; ++role) {
    bool found = false;
    for (const _UNITINFO& u : c.units)
      if (u.iconKind == role && u.stars >= 5) found = true;
    if (!found) diag.Error({file, 0}, "no five-star general of role " + std::to_string(role));
  }
  // Runs after the last push_back, so the indexes and references it takes into units stay valid.
  LoadGroups(root, c, diag);
}

}  // namespace contentc
