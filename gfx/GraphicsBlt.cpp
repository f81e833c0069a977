// Frame draws of the drawing layer.
#include <cmath>

#include "gfx/GraphicsDraw.h"
#include "platform/RendererAccess.h"

namespace {
// Floats rather than the record's int16_t values, so the pivot divisions below keep their
// fractions.
struct Geometry {
  float w, h, hx, hy, pdx, pdy;
};
Geometry GeometryOf(const SpriteFrame& f) {
  return {static_cast<float>(f.v[2]), static_cast<float>(f.v[3]), static_cast<float>(f.v[4]),
          static_cast<float>(f.v[5]), static_cast<float>(f.v[6]), static_cast<float>(f.v[7])};
}

// Rotation pivot as fractions of the frame (screen direction).
void PivotFractions(const Geometry& g, bool useOverride, int ox, int oy, float* mx, float* my) {
  // The override counts only when both coordinates are set; otherwise the frame's own pivot offset
  // applies. Both branches divide by the frame size, so callers must rule out zero sizes first.
  // Width 40, hot x 20 and ox -10 give (20 + 10) / 40 = 0.75.
  if (useOverride && ox != kPivotUnset && oy != kPivotUnset) {
    *mx = (g.hx - static_cast<float>(ox)) / g.w;
    *my = (g.hy - static_cast<float>(oy)) / g.h;
  } else {
    *mx = (g.hx + g.pdx) / g.w;
    *my = (g.hy + g.pdy) / g.h;
  }
}

// Screen x of the frame's left edge for a hot spot at x (mirroring mirrors the hot spot too).
float LeftEdge(const Geometry& g, float x, bool mirror) { return mirror ? x - (g.w - g.hx) : x - g.hx; }

// Places the frame at (x, y) with its hot spot there, rotated by rot about its pivot when rot != 0.
void PlaceRotated(SpriteDraw& d, const Geometry& g, float x, float y, bool mirror, int rot, bool useOverride,
                  int ox, int oy) {
  const float left = LeftEdge(g, x, mirror);
  // A frame without a positive size has no pivot fractions, so it takes the plain placement and
  // its rotation is dropped.
  if (rot == 0 || g.w <= 0 || g.h <= 0) {
    d.x = left;
    // Draw positions run bottom-up, so the screen y of the top edge is subtracted from the screen
    // height.
    d.y = kScreenH - (y - g.hy);
    return;
  }
  float mx = 0, my = 0;
  PivotFractions(g, useOverride, ox, oy, &mx, &my);
  // Anchor and position move to the pivot together, which keeps the picture in place while it
  // turns there. A 40 x 20 frame with hot spot (20, 10), no pivot offset, drawn at (100, 200),
  // gets anchor (0.5, 0.5), x = 80 + 20 = 100 and y = 480 - (190 + 10 - 1) = 281; the 1 lifts it
  // by a pixel.
  d.anchorX = mx;
  d.anchorY = 1 - my;
  d.x = left + g.w * mx;
  d.y = kScreenH - (y - g.hy + g.h * my - 1);
  d.rotation = static_cast<float>(rot);
}

// Flip bits of the draw calls: 0x1 mirrors horizontally, 0x10 vertically.
void ApplyFlip(SpriteDraw& d, int flip) {
  d.flipX = flip & 0x1;
  // The mask is hexadecimal: decimal 11 (binary 1011) would mirror horizontally only, while 0x11
  // flips both ways.
  d.flipY = flip & 0x10;
}

// Scale about the frame's centre with the top-left anchor.
void PlaceScaled(SpriteDraw& d, const Geometry& g, float x, float y, bool mirror, float sx, float sy) {
  // Half of the growth goes to each side. A frame 40 wide at scale 2 becomes 80 wide, so its left
  // edge moves 20 to the left and its centre stays put.
  d.x = LeftEdge(g, x, mirror) - (sx * g.w - g.w) / 2;
  d.y = kScreenH - ((y - g.hy) - (sy * g.h - g.h) / 2);
  d.scaleX = sx;
  d.scaleY = sy;
}
}  // namespace

const SpriteFrame* Graphics::FrameToDraw(int slot, int frame, float* x, float* y) {
  const SpriteFrame* f = Frame(slot, frame);
  // Returning before the shake leaves the caller's position unchanged when nothing is drawn.
  if (!f || !CurrentRenderer()) return nullptr;
  if (m_ShakeType == 1) *x += static_cast<float>(ShakeOffset());
  if (m_ShakeType == 2) *y += static_cast<float>(ShakeOffset());
  return f;
}

// Integer twin of the float version, for the draws that take whole-pixel positions. The shake is
// added on each call, so a draw must ask for its frame once only.
const SpriteFrame* Graphics::FrameToDraw(int slot, int frame, int* x, int* y) {
  const SpriteFrame* f = Frame(slot, frame);
  if (!f || !CurrentRenderer()) return nullptr;
  if (m_ShakeType == 1) *x += ShakeOffset();
  if (m_ShakeType == 2) *y += ShakeOffset();
  return f;
}

void Graphics::SpriteBlt(int slot, int frame, float x, float y, int flags) {
  // Rotation and pivot are taken and cleared before the frame is looked up, so a draw that fails
  // still uses them up and they cannot turn a later, unrelated draw.
  const int rot = m_NextRotate;
  const int ox = m_PivotX, oy = m_PivotY;
  m_NextRotate = 0;
  m_PivotX = m_PivotY = kPivotUnset;
  const SpriteFrame* f = FrameToDraw(slot, frame, &x, &y);
  if (!f) return;
  const Geometry g = GeometryOf(*f);
  SpriteDraw d = FrameDraw(*f);
  ApplyFlip(d, flags);
  PlaceRotated(d, g, x, y, d.flipX, rot, true, ox, oy);
  SubmitDraw(*f->sprite, d, 0, 0, 255);
}

void Graphics::SpriteBltH(int slot, int frame, float x, float y) { SpriteBlt(slot, frame, x, y, 0x1); }

void Graphics::SpriteBlt2(int slot, int frame, int x, int y, int alpha, int colorFlags, int colorValue, int flip) {
  const int rot = m_NextRotate;
  m_NextRotate = 0;
  const SpriteFrame* f = FrameToDraw(slot, frame, &x, &y);
  if (!f) return;
  const Geometry g = GeometryOf(*f);
  SpriteDraw d = FrameDraw(*f);
  ApplyFlip(d, flip);
  // Turns about the frame's own pivot; a pivot override is neither read nor cleared here.
  PlaceRotated(d, g, static_cast<float>(x), static_cast<float>(y), d.flipX, rot, false, 0, 0);
  SubmitDraw(*f->sprite, d, colorFlags, colorValue, alpha);
}

void Graphics::SpriteBlt3(int slot, int frame, int x, int y, float sx, float sy) {
  const int rot = m_NextRotate;
  m_NextRotate = 0;
  const SpriteFrame* f = FrameToDraw(slot, frame, &x, &y);
  if (!f) return;
  const Geometry g = GeometryOf(*f);
  SpriteDraw d = FrameDraw(*f);
  const float fx = static_cast<float>(x), fy = static_cast<float>(y);
  if (rot == 0 || g.w <= 0 || g.h <= 0) {
    PlaceScaled(d, g, fx, fy, false, sx, sy);
  } else {
    float mx = 0, my = 0;
    // The override is read but stays set afterwards, unlike in SpriteBlt.
    PivotFractions(g, true, m_PivotX, m_PivotY, &mx, &my);
    d.anchorX = mx;
    d.anchorY = 1 - my;
    // The pivot's place in the scaled frame is cut to whole pixels before the anchor fraction and
    // the centring shift are applied. With x 100, hot x 20, width 40, mx 0.5 and sx 2: trunc(80 +
    // 40 + 2) - 0.5 - 20 = 101.5.
    d.x = std::trunc(fx - g.hx + g.w * mx * sx + sx) - mx - (sx * g.w - g.w) / 2;
    d.y = std::trunc(kScreenH - (fy - g.hy + g.h * my * sy - 1)) + my + (sy * g.h - g.h) / 2;
    d.scaleX = sx;
    d.scaleY = sy;
    d.rotation = static_cast<float>(rot);
  }
  SubmitDraw(*f->sprite, d, 0, 0, 255);
}

void Graphics::SpriteBlt3(int slot, int frame, int x, int y, float sx, float sy, int alpha, int colorFlags,
                          int colorValue, int flip) {
  // This overload leaves m_NextRotate alone, so a pending rotation waits for the next draw that
  // takes it.
  const SpriteFrame* f = FrameToDraw(slot, frame, &x, &y);
  if (!f) return;
  const Geometry g = GeometryOf(*f);
  SpriteDraw d = FrameDraw(*f);
  ApplyFlip(d, flip);
  PlaceScaled(d, g, static_cast<float>(x), static_cast<float>(y), d.flipX, sx, sy);
  SubmitDraw(*f->sprite, d, colorFlags, colorValue, alpha);
  // Without a colour effect the frame goes out twice, so translucent frames come out denser.
  if (colorFlags == 0) SubmitDraw(*f->sprite, d, 0, 0, alpha);
}

void Graphics::SpriteBlt4(int slot, int frame, int x, int y, int subX, int subY, int w, int h, int alpha,
                          int colorFlags, int colorValue, int flip) {
  if (w < 0 || h < 0) return;
  const SpriteFrame* f = FrameToDraw(slot, frame, &x, &y);
  if (!f) return;
  const Geometry g = GeometryOf(*f);
  SpriteDraw d = FrameDraw(*f);
  // The sub-rectangle is relative to the frame and is not clamped to it, so a piece reaching past
  // the frame's edge picks up neighbouring sheet pixels.
  d.rectX = f->v[0] + subX;
  d.rectY = f->v[1] + subY;
  d.rectW = w;
  d.rectH = h;
  ApplyFlip(d, flip);
  // The piece's corner goes where the whole frame's corner would be; subX and subY do not shift
  // it. To keep a piece in its place within the picture, the caller adds them to x and y.
  d.x = LeftEdge(g, static_cast<float>(x), d.flipX);
  d.y = kScreenH - (static_cast<float>(y) - g.hy);
  SubmitDraw(*f->sprite, d, colorFlags, colorValue, alpha);
}

void Graphics::SpriteBlt4(int slot, int frame, int x, int y, int subX, int subY, int w, int h, float sx,
                          float sy) {
  SpriteBlt4(slot, frame, x, y, subX, subY, w, h, 255, 0, 0, 0);
  // The scale is kept on the frame's sprite (it shows where the sprite is drawn as a child).
  if (SpriteFrame* f = Frame(slot, frame); f && w >= 0 && h >= 0) {
    f->sprite->scaleX = sx;
    f->sprite->scaleY = sy;
  }
}

void Graphics::SpriteBlt5(int slot, int frame, int x, int y, float angle, int flip) {
  const SpriteFrame* f = FrameToDraw(slot, frame, &x, &y);
  if (!f) return;
  const Geometry g = GeometryOf(*f);
  SpriteDraw d = FrameDraw(*f);
  // The centre is both the turning point and the point placed at x - hot x, y - hot y. A 40 x 20
  // frame with hot spot (20, 10) drawn at (100, 200) has its centre at (80, 190).
  d.anchorX = 0.5f;
  d.anchorY = 0.5f;
  d.x = static_cast<float>(x) - g.hx;
  d.y = kScreenH - (static_cast<float>(y) - g.hy);
  d.rotation = angle;
  ApplyFlip(d, flip);
  SubmitDraw(*f->sprite, d, 0, 0, 255);
}

void Graphics::SpriteBlt6(int slot, int frame, int x, int y, int alpha, int colorFlags, int colorValue,
                          float angle, int flip) {
  const SpriteFrame* f = FrameToDraw(slot, frame, &x, &y);
  if (!f) return;
  const Geometry g = GeometryOf(*f);
  SpriteDraw d = FrameDraw(*f);
  // The anchor stays at the top-left corner, so the rotation swings the frame about that corner.
  // Flipping does not mirror the hot spot here.
  d.x = static_cast<float>(x) - g.hx;
  d.y = kScreenH - (static_cast<float>(y) - g.hy);
  d.rotation = angle;
  ApplyFlip(d, flip);
  SubmitDraw(*f->sprite, d, colorFlags, colorValue, alpha);
}

void Graphics::SpriteBltAdd(int slot, int frame, int x, int y, int flip, float sx, float sy, int alpha,
                            float angle) {
  const SpriteFrame* f = FrameToDraw(slot, frame, &x, &y);
  if (!f) return;
  const Geometry g = GeometryOf(*f);
  SpriteDraw d = FrameDraw(*f);
  ApplyFlip(d, flip);
  PlaceScaled(d, g, static_cast<float>(x), static_cast<float>(y), d.flipX, sx, sy);
  if (angle != 0 && g.w > 0 && g.h > 0) {
    // Same placement, anchored at the pivot so the rotation turns about it.
    float mx = 0, my = 0;
    PivotFractions(g, false, 0, 0, &mx, &my);
    d.anchorX = mx;
    d.anchorY = 1 - my;
    // The corner from PlaceScaled moves to the scaled pivot: left edge 60, width 40, mx 0.5 and sx
    // 2 give 60 + 40 = 100. The y is subtracted because draw positions run upwards.
    d.x += g.w * mx * sx;
    d.y -= g.h * my * sy;
    d.rotation = angle;
  }
  // Replaces the sprite's own blend for this draw only; colour flags of 0 let it through
  // SubmitDraw unchanged.
  d.blend = BlendMode::Additive;
  SubmitDraw(*f->sprite, d, 0, 0, alpha);
}
