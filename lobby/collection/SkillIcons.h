#pragma once
// A general's three skill icons (sprites 10 to 12) and the detail box of one skill, shared by the
// collection's card and the new general's skill step.
struct _UNITINFO;

constexpr int kSkillIconSlot = 10;  // 10 active, 11 and 12 the passives

// Loads the icons of the three skills; an empty slot loads nothing (and unloads what was there).
void LoadSkillIcons(const _UNITINFO& unit);
void UnloadSkillIcons();
bool HasSkill(const _UNITINFO& unit, int k);
// The icon of skill k centred at (x, y).
void DrawSkillIcon(const _UNITINFO& unit, int k, int x, int y);
// The detail box of skill k: its texts, duration ("계속" for 99) and cool-down ("없음" for 99).
void DrawSkillDetail(const _UNITINFO& unit, int k);
