/*
 * Draws one frame of a skill effect as a stack of pieces, each placed, scaled and blended from its
 * stored element around a common anchor. The active skill's drawing asks DrawnAtEachTarget whether
 * to repeat the effect per target, and otherwise moves a single picture by ActiveEffectShift.
 * Nothing is kept between calls, so the caller brings the frame number.
 */
#include "battlescreen/SkillEffectDraw.h"

#include "data/EffectStore.h"
#include "gfx/Graphics.h"

namespace {
constexpr int kAdditive = 0x1000000;
// Effects that face their unit: drawn 30 pixels out and mirrored for enemies.
constexpr int kFacingEffectA = 93, kFacingEffectB = 94;
constexpr int kFacingOffset = 30;
// Hundreds of pixels the full-screen picture of active effects 1..32 is shifted by.
constexpr int kMergyX[32] = {0, 2, 2, 2, 0, 2, 0, 2, 2, 0, 1, 2, 2, 0, 1, 0,
                             2, 0, 2, 0, 0, 0, 1, 2, 2, 2, 2, 0, 0, 2, 1, 0};
}  // namespace

void DrawSkillEffect(int id, int frame, int x, int y, bool enemy, float scale) {
  if (!g_Grp) return;
  const _SKILLEFFECTFILE* e = g_SkillEffects.Find(id);
  // The frame must be both declared and actually read, so a partly read effect draws only the
  // frames it has.
  if (!e || frame < 0 || frame >= e->frameCount || frame >= e->framesRead) return;
  const _EFFECTFRAME& f = e->frame[frame];
  const bool facing = id == kFacingEffectA || id == kFacingEffectB;
  const int offset = facing ? kFacingOffset : 0;
  const bool mirror = facing && enemy;
  const int sign = mirror ? -1 : 1;
  for (int i = 0; i < f.elemCount && i < kEffectElemMax; ++i) {
    const _EFFECTELEM& el = f.elem[i];
    Sprite* pic = g_SkillEffects.Picture(id, el.code / 1000);
    if (!pic) continue;
    float sx = scale, sy = scale;
    // Percent added to the normal size: 50 draws at 1.5 times, -50 at half.
    if (el.scaleX != 0 || el.scaleY != 0) {
      sx *= 1.0f + static_cast<float>(el.scaleX) * 0.01f;
      sy *= 1.0f + static_cast<float>(el.scaleY) * 0.01f;
    }
    // The offset is mirrored with the piece: an el.x of 10 in a facing effect lands 40 pixels
    // right of the anchor, or 40 left for an enemy.
    const int px = x + static_cast<int>(static_cast<float>(sign * (el.x + offset)) * scale);
    const int py = y + static_cast<int>(static_cast<float>(el.y) * scale);
    g_Grp->DrawImage3(pic, px, py, sx, sy, 255, el.blend == 0 ? kAdditive : 0, 0, mirror ? 1 : 0, 4);
  }
}

// Effect 2 gives 200 and effect 11 gives 100; the caller flips the sign for enemies.
int ActiveEffectShift(int id) { return id >= 1 && id <= 32 ? kMergyX[id - 1] * 100 : 0; }

bool DrawnAtEachTarget(int id) {
  switch (id) {
    case 3:
    case 6:
    case 8:
    case 13:
    case 27:
    case 28:
    case 54:
    case 56: return true;
    default: return false;
  }
}
