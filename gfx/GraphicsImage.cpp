// Loose-image draws, composite frames and per-sprite blending.
#include "gfx/GraphicsDraw.h"
#include "platform/RendererAccess.h"

namespace {
// Anchor of each alignment code in the engine's bottom-up anchor space.
constexpr float kAlignAnchor[9][2] = {{0, 1},   {0.5f, 1},   {1, 1},   {0, 0.5f}, {0.5f, 0.5f},
                                      {1, 0.5f}, {0, 0},      {0.5f, 0}, {1, 0}};

// Starts from the sprite's current state, then overwrites position, scale, rotation, opacity and
// flips, so values left there by composite use do not show in a loose draw. The alignment is not
// set here: SetAlignPos must run first.
SpriteDraw ImageDraw(const Sprite& s, int x, int y, int flip) {
  SpriteDraw d = SpriteDrawOf(s);
  d.x = static_cast<float>(x);
  d.y = kScreenH - static_cast<float>(y);
  d.scaleX = d.scaleY = 1;
  d.rotation = 0;
  d.opacity = 255;
  d.flipX = flip & 0x1;
  d.flipY = flip & 0x10;
  return d;
}
}  // namespace

void Graphics::SetAlignPos(Sprite* sprite, int align) {
  // A code outside 0 to 8 leaves the anchor as it was. The anchor is stored on the sprite itself,
  // so it lasts beyond the draw: after a draw with code 5, (1, 0.5), a later one with code 9 still
  // hangs from the middle of the right edge.
  if (!sprite || align < 0 || align > 8) return;
  sprite->anchorX = kAlignAnchor[align][0];
  sprite->anchorY = kAlignAnchor[align][1];
}

void Graphics::DrawImage(Sprite* sprite, int x, int y, int flip, int align) {
  if (!sprite || !CurrentRenderer()) return;
  SetAlignPos(sprite, align);
  SubmitDraw(*sprite, ImageDraw(*sprite, x, y, flip), 0, 0, 255);
}

void Graphics::DrawImage2(Sprite* sprite, int x, int y, int alpha, int colorFlags, int colorValue, int flip,
                          int align) {
  if (!sprite || !CurrentRenderer()) return;
  SetAlignPos(sprite, align);
  SubmitDraw(*sprite, ImageDraw(*sprite, x, y, flip), colorFlags, colorValue, alpha);
}

void Graphics::DrawImage3(Sprite* sprite, int x, int y, float sx, float sy, int flip, int align) {
  // Taken before the null check, so a missing image still uses up the pending rotation.
  const int rot = m_NextRotate;
  m_NextRotate = 0;
  if (!sprite || !CurrentRenderer()) return;
  SetAlignPos(sprite, align);
  SpriteDraw d = ImageDraw(*sprite, x, y, flip);
  // No position correction is made as in PlaceScaled: the image grows from its anchor, so
  // alignment 4 spreads it evenly and alignment 0 extends it right and down.
  d.scaleX = sx;
  d.scaleY = sy;
  d.rotation = static_cast<float>(rot);
  SubmitDraw(*sprite, d, 0, 0, 255);
}

void Graphics::DrawImage3(Sprite* sprite, int x, int y, float sx, float sy, int alpha, int colorFlags,
                          int colorValue, int flip, int align) {
  // Unlike the shorter overload, this one does not take m_NextRotate; the image is drawn
  // unrotated.
  if (!sprite || !CurrentRenderer()) return;
  SetAlignPos(sprite, align);
  SpriteDraw d = ImageDraw(*sprite, x, y, flip);
  d.scaleX = sx;
  d.scaleY = sy;
  SubmitDraw(*sprite, d, colorFlags, colorValue, alpha);
}

void Graphics::DrawImage4(Sprite* sprite, int x, int y, int subX, int subY, int w, int h, int alpha,
                          int colorFlags, int colorValue, int flip, int align) {
  if (!sprite || w < 0 || h < 0 || !CurrentRenderer()) return;
  SetAlignPos(sprite, align);
  SpriteDraw d = ImageDraw(*sprite, x, y, flip);
  // The rectangle replaces the sprite's own and is not added to it, so subX and subY count from
  // the texture's origin, whereas SpriteBlt4 counts from the frame's corner.
  d.rectX = subX;
  d.rectY = subY;
  d.rectW = w;
  d.rectH = h;
  SubmitDraw(*sprite, d, colorFlags, colorValue, alpha);
}

// ---- composite frames

void Graphics::AddChild(int pSlot, int pFrame, int cSlot, int cFrame, int z) {
  AddChild(pSlot, pFrame, cSlot, cFrame, z, 0, 0);
}

void Graphics::AddChild(int pSlot, int pFrame, int cSlot, int cFrame, int z, int dx, int dy) {
  SpriteFrame* p = Frame(pSlot, pFrame);
  SpriteFrame* c = Frame(cSlot, cFrame);
  // A frame cannot be its own child. Each frame has a single sprite, so adding the same child
  // frame again rewrites its earlier placement.
  if (!p || !c || p == c) return;
  Sprite& child = *c->sprite;
  child.anchorX = 0;
  child.anchorY = 1;
  // Lines up the two hot spots in the parent's bottom-up space; positive dy moves the child down.
  // A parent 100 high with hot spot (50, 80) and a child with hot spot (10, 20) give x = 40 and y
  // = 100 + 20 - 80 = 40.
  child.x = static_cast<float>(p->v[4] - c->v[4] + dx);
  child.y = static_cast<float>(p->v[3] + c->v[5] - p->v[5] - dy);
  child.rotation = 0;
  child.opacity = 255;
  child.flipX = child.flipY = false;
  p->sprite->AddChild(&child, z);
}

void Graphics::AddChild(int pSlot, int pFrame, int cSlot, int cFrame, int z, int dx, int dy, int angle, int alpha,
                        int mirror) {
  SpriteFrame* p = Frame(pSlot, pFrame);
  SpriteFrame* c = Frame(cSlot, cFrame);
  if (!p || !c || p == c || c->v[2] <= 0 || c->v[3] <= 0) return;
  // A pivot of 0 puts the anchor exactly on the child's hot spot.
  if (m_PivotX == kPivotUnset) m_PivotX = 0;
  if (m_PivotY == kPivotUnset) m_PivotY = 0;
  const float cw = c->v[2], ch = c->v[3];
  // The anchor carries the child's hot spot, so the position below needs only the parent's. A 40 x
  // 20 child with hot spot (10, 5) and pivot 0 gets anchor (0.25, 0.75), or (0.75, 0.75) when
  // mirrored.
  float ax = static_cast<float>(c->v[4] - m_PivotX) / cw;
  const float ay = 1 - static_cast<float>(c->v[5] - m_PivotY) / ch;
  if (mirror) {
    dx = -dx;
    if (angle != 0) angle = 360 - angle;
    ax = 1 - ax;  // the mirrored picture's hot spot
  }
  // The remainder keeps the sign of the angle, hence the second step: 400 becomes 40, and -30
  // stays -30 until 360 is added, giving 330.
  angle %= 360;
  if (angle < 0) angle += 360;
  Sprite& child = *c->sprite;
  child.anchorX = ax;
  child.anchorY = ay;
  child.x = static_cast<float>(p->v[4] + dx);
  child.y = static_cast<float>(p->v[3] - p->v[5] - dy);
  child.rotation = static_cast<float>(angle);
  child.opacity = ClampAlpha(alpha);
  child.flipX = mirror != 0;
  child.flipY = false;
  p->sprite->AddChild(&child, z);
}

void Graphics::SetChildRotate(int pSlot, int pFrame, int cSlot, int cFrame, float angle) {
  SetChildRotate(pSlot, pFrame, cSlot, cFrame, angle, 0, 0);
}

void Graphics::SetChildRotate(int pSlot, int pFrame, int cSlot, int cFrame, float angle, int dx, int dy) {
  SpriteFrame* p = Frame(pSlot, pFrame);
  SpriteFrame* c = Frame(cSlot, cFrame);
  // Works only on a child already attached to this parent, so AddChild comes first. The size test
  // guards the divisions below.
  if (!p || !c || c->sprite->Parent() != p->sprite || c->v[2] <= 0 || c->v[3] <= 0) return;
  Sprite& child = *c->sprite;
  const int pivotX = c->v[4] + c->v[6], pivotY = c->v[5] + c->v[7];
  // The pivot offset goes into both the anchor and the position, so at angle 0 the hot spots still
  // meet. Hot x 10, offset 6 and width 40 give anchor 0.4 and move x by 6.
  child.anchorX = static_cast<float>(pivotX) / c->v[2];
  child.anchorY = 1 - static_cast<float>(pivotY) / c->v[3];
  child.x = static_cast<float>(p->v[4] + dx + c->v[6]);
  child.y = static_cast<float>(p->v[3] - p->v[5] - dy - c->v[7]);
  child.rotation = angle;
}

void Graphics::ResetChild(int slot, int frame) {
  // Detaches all children at once. Call it before composing a frame anew, or the earlier children
  // stay beside the new ones.
  if (SpriteFrame* p = Frame(slot, frame)) p->sprite->RemoveAllChildren();
}

// ---- blending of a sprite

void Graphics::SetAddGamma(Sprite* sprite) {
  if (!sprite) return;
  // There is one saved blend for the whole layer, so close each SetAddGamma with ResetAddGamma
  // before starting on another sprite; a second call overwrites the saved value.
  m_SaveBlendSrc = static_cast<int>(sprite->blend);
  sprite->blend = BlendMode::Additive;
}

void Graphics::ResetAddGamma(Sprite* sprite) {
  if (!sprite) return;
  const int saved = m_SaveBlendSrc;
  // A saved value outside the range up to Additive falls back to Straight instead of being cast to
  // a mode.
  sprite->blend = (saved >= 0 && saved <= static_cast<int>(BlendMode::Additive)) ? static_cast<BlendMode>(saved)
                                                                                 : BlendMode::Straight;
}
