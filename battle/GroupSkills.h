#pragma once
// Group skills: generals that fight on the same side share a skill. Registration at battle
// preparation fills g_GroupSkill (block 0 the player's places, block w + 1 enemy wave w); the battle
// engine announces each entry and gives every member its slot of it.

// Entry fields of g_GroupSkill.
enum GroupSkillField { GS_PARTNER0 = 0, GS_OWNER = 3, GS_GROUP = 4, GS_ID = 5 };

// Registers the group skills of the player's places (not in a 1 vs 1) and of every wave. A group
// slot whose partners do not all stand on the owner's side is emptied for this battle; an unused
// slot (kind 0 or group id 0 or less) is left alone. One entry per group id and side.
void RegisterGroupSkills();
