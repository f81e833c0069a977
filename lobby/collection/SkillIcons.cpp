/*
 * Keeps the icons of one unit's three skills in three fixed sprite slots and draws them singly or
 * within a detail box. LoadSkillIcons must run before the drawing functions, and with the same
 * unit, because the slots hold whatever was loaded last. HasSkill decides throughout whether a
 * skill exists.
 */
#include "lobby/collection/SkillIcons.h"

#include <cstdio>

#include "core/Presentation.h"
#include "data/UnitInfo.h"
#include "gfx/Font.h"
#include "gfx/Graphics.h"

namespace {
constexpr int kForever = 99;
}  // namespace

// The range is tested before the array is read, so any k may be passed.
bool HasSkill(const _UNITINFO& u, int k) { return k >= 0 && k < 3 && u.skillKind[k] != 0; }

void LoadSkillIcons(const _UNITINFO& u) {
  char name[48];
  for (int k = 0; k < 3; ++k) {
    Pictures().UnloadSprite(kSkillIconSlot + k);
    if (!HasSkill(u, k)) continue;
    // The active skill has its own picture number, while passives take theirs from the kind: kind
    // 5 loads "skill/icon/passive/84".
    if (k == 0) std::snprintf(name, sizeof name, "skill/icon/%d", u.skillNameImg);
    else std::snprintf(name, sizeof name, "skill/icon/passive/%d", u.skillKind[k] + 79);
    Pictures().LoadSprite(kSkillIconSlot + k, name, "skill/icon/skill");
  }
}

void UnloadSkillIcons() {
  for (int k = 0; k < 3; ++k) Pictures().UnloadSprite(kSkillIconSlot + k);
}

// The frame is drawn even when the unit lacks the skill, so an empty place still shows a box.
void DrawSkillIcon(const _UNITINFO& u, int k, int x, int y) {
  if (!g_Grp) return;
  g_Grp->FillRectAlpha(x - 27, y - 27, 54, 54, 20, 14, 8, 200);
  g_Grp->DrawRect(x - 27, y - 27, 54, 54, 214, 172, 90, 1);
  if (HasSkill(u, k)) g_Grp->SpriteBlt(kSkillIconSlot + k, 0, static_cast<float>(x), static_cast<float>(y));
}

void DrawSkillDetail(const _UNITINFO& u, int k) {
  if (!g_Grp || !g_Font || !HasSkill(u, k)) return;
  g_Grp->FillRectAlpha(0, 0, 800, 480, 0, 0, 0, 120);
  g_Grp->FillRect(190, 150, 420, 180, 120, 80, 40, 255);
  g_Grp->FillRect(194, 154, 412, 172, 40, 28, 18, 255);
  DrawSkillIcon(u, k, 236, 196);
  g_Font->SetSize(16);
  g_Font->DrawText(k == 0 ? "액티브 스킬" : "패시브 스킬", 280, 190, 0, 255, 230, 90, 255);
  g_Font->SetSize(14);
  for (int line = 0; line < 3; ++line) {
    char text[kUnitSkillTextSize + 1];
    // Each skill owns three consecutive text lines: skill 2 uses entries 6 to 8.
    std::snprintf(text, sizeof text, "%s", u.skillText[3 * k + line]);
    g_Font->DrawText(text, 214, 246 + 22 * line, 0, 255, 255, 255, 255);
  }
  char text[64];
  if (u.skillDuration[k] == kForever) std::snprintf(text, sizeof text, "지속: 계속");
  else std::snprintf(text, sizeof text, "지속: %d턴", u.skillDuration[k]);
  g_Font->DrawText(text, 280, 212, 0, 200, 230, 255, 255);
  if (u.skillCoolTime[k] == kForever) std::snprintf(text, sizeof text, "재사용: 없음");
  else std::snprintf(text, sizeof text, "재사용: %d턴", u.skillCoolTime[k]);
  g_Font->DrawText(text, 420, 212, 0, 200, 230, 255, 255);
}
