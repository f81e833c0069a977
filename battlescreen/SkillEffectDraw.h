#pragma once
// Drawing one frame of a skill effect (data/EffectStore.h) at an anchor: the effect places on the
// units, the active skill's full-screen effect and the small state pictures on the skill buttons.

// Frame `frame` of effect `id` at (x, y). `enemy` mirrors the effects that face their unit (93 and
// 94); `scale` multiplies every piece (the skill buttons draw at half size). An effect that is not
// loaded, has no such frame or lacks a picture draws nothing of it.
void DrawSkillEffect(int id, int frame, int x, int y, bool enemy, float scale = 1.0f);

// The horizontal shift (pixels, for the player's side) of the full-screen picture of active skill
// effect `id`; 0 outside 1..32.
int ActiveEffectShift(int id);

// Whether active effect `id` is drawn at each of its targets (when it has more than one).
bool DrawnAtEachTarget(int id);
