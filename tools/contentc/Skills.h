#pragma once
// Skill slots from their readable form: mnemonic kinds, triggers, target sides and stat lists.
#include <json/json.h>

#include <string>

#include "tools/contentc/Diag.h"
#include "tools/contentc/Source.h"

namespace contentc {

struct SkillSlot {
  int kind = 0, v1 = 0, v2 = 0, trigger = 0, triggerValue = 0, duration = 0, targets = 0, cooldown = 0,
      side = 0, power = 0;
  int effect = 0;   // active skills: the effect file played
  int inPlace = 0;  // active skills: performed where the unit stands
  std::string text[3];
};

// Stat lists ("atk", "def", "life", ...) as the digit code of value 1: life goes last (it turns the
// amount into points for the digits after it) and attack never leads (a leading 0 would vanish).
bool EncodeStats(const Json::Value& stats, int* v1, std::string* why);
// Reads one skill of skills.json; `active` adds the effect and stays-in-place fields and its rules.
bool ReadSkill(const JsonDoc& doc, const Json::Value& v, bool active, SkillSlot* out, Diag& diag);

}  // namespace contentc
