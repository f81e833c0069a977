#pragma once
// One general of the catalogue, as held in memory: the unit record file's fields in file order
// (texts in fixed fields), the cool-down counters that the file does not carry, and the graphics id.
#include <cstdint>

constexpr int kUnitInfoMax = 150;     // catalogue records (catalogue plus created generals)
constexpr int kUnitNameSize = 100;
constexpr int kUnitSkillSlots = 6;    // 0 active, 1-2 passive, 3-5 group skills
constexpr int kUnitGroups = 3;
constexpr int kUnitGroupPartners = 3;
constexpr int kUnitSkillTexts = 9;
constexpr int kUnitSkillTextSize = 100;

struct _UNITINFO {
  int16_t id;
  int16_t cls;           // class icon index (1 and 2 exchanged against the file)
  char name[kUnitNameSize];
  int16_t iconKind;
  int16_t baseGrade;     // grade a newly obtained general starts with
  int16_t stars;         // natural grade
  int16_t attr;          // 0-3 (the file holds 1-4)
  int16_t atk;
  int16_t def;
  int16_t hp;
  int16_t tp;            // turn speed
  int16_t cri;
  int16_t skillInPlace;  // nonzero: the active skill is performed where the unit stands
  int16_t skillNameImg;
  int16_t activeEffect;
  // Skill slots, one array of six per value.
  int16_t skillKind[kUnitSkillSlots];
  int16_t skillValue1[kUnitSkillSlots];
  int16_t skillValue2[kUnitSkillSlots];
  int16_t skillTrigger[kUnitSkillSlots];
  int16_t skillTriggerValue[kUnitSkillSlots];
  int16_t skillDuration[kUnitSkillSlots];
  int16_t skillTargetCnt[kUnitSkillSlots];
  int16_t skillCoolTime[kUnitSkillSlots];
  int16_t skillCoolCnt[kUnitSkillSlots];  // not in the file; starts at 0
  int16_t skillTargetSide[kUnitSkillSlots];
  int16_t skillPower[kUnitSkillSlots];
  int16_t groupPartner[kUnitGroups][kUnitGroupPartners];
  int16_t groupSkill[kUnitGroups];
  char skillText[kUnitSkillTexts][kUnitSkillTextSize];
  int32_t graphicsId;    // not in the file
};
