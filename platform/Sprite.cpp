/*
 * Builds trees of textured rectangles and turns them into quads for the renderer. An asset picture
 * is decoded to RGBA rows and uploaded into a Texture that sprites can share, and AddChild links
 * sprites into a z-ordered tree that owns none of them. DrawSprite walks such a tree, combines
 * each node's transform with its parent's and hands the quads to Renderer::DrawQuad. Loading and
 * deleting textures act on whichever renderer is current at that moment, while drawing uses the
 * renderer passed in.
 */
#include "platform/Sprite.h"

#include <algorithm>
#include <cmath>

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/PngDecode.h"
#include "platform/RendererAccess.h"

Texture::~Texture() {
  // Without a current renderer the id is dropped with no delete call, so let textures go before
  // the renderer is unset.
  if (Renderer* r = CurrentRenderer()) r->DeleteTexture(id);
}

Sprite::~Sprite() {
  // Links are raw pointers both ways, so both are cut here; a child that outlives this sprite
  // would otherwise call RemoveChild on a dead parent.
  RemoveAllChildren();
  if (parent_) parent_->RemoveChild(this);
}

void Sprite::AddChild(Sprite* child, int zOrder) {
  if (!child || child == this) return;
  for (const Sprite* p = this; p; p = p->parent_)
    if (p == child) return;  // no cycles
  // Detaching first keeps a sprite in at most one list; adding it again to the same parent moves
  // it to the place for its new z.
  if (child->parent_) child->parent_->RemoveChild(child);
  child->z = zOrder;
  child->parent_ = this;
  // The list must stay sorted by z, both for this search and for DrawTree. The search lands after
  // equal values: z 0 added to children with z -1, 0, 0, 5 goes in at index 3. Writing z directly
  // on an attached child does not move it.
  auto it = std::upper_bound(children_.begin(), children_.end(), zOrder,
                             [](int zz, const Sprite* s) { return zz < s->z; });
  children_.insert(it, child);
}

void Sprite::RemoveChild(Sprite* child) {
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it == children_.end()) return;
  (*it)->parent_ = nullptr;
  children_.erase(it);
}

void Sprite::RemoveAllChildren() {
  for (Sprite* c : children_) c->parent_ = nullptr;
  children_.clear();
}

bool LoadImageAssetRgba(const std::string& relativePath, std::vector<uint8_t>* rgba, int* width, int* height) {
  std::vector<uint8_t> bytes;
  if (!FilesReadAsset(relativePath, &bytes) || bytes.empty()) {
    LOG_DEBUG("IMAGE", "missing picture %s", relativePath.c_str());
    return false;
  }
  // A damaged picture is a missing one: the same line (with the reason) and the same fallback.
  std::string why;
  if (!DecodePng(bytes.data(), bytes.size(), rgba, width, height, &why)) {
    LOG_DEBUG("IMAGE", "missing picture %s (%s)", relativePath.c_str(), why.c_str());
    return false;
  }
  return true;
}

std::shared_ptr<Texture> LoadTextureAsset(const std::string& relativePath) {
  Renderer* renderer = CurrentRenderer();
  if (!renderer) return nullptr;
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  if (!LoadImageAssetRgba(relativePath, &rgba, &w, &h)) return nullptr;
  auto tex = std::make_shared<Texture>();
  tex->id = renderer->CreateTexture(w, h, rgba.data());
  tex->width = w;
  tex->height = h;
  if (!tex->id) return nullptr;
  return tex;
}

SpriteDraw SpriteDrawOf(const Sprite& s) {
  SpriteDraw d;
  d.rectX = s.rectX;
  d.rectY = s.rectY;
  d.rectW = s.rectW;
  d.rectH = s.rectH;
  d.anchorX = s.anchorX;
  d.anchorY = s.anchorY;
  d.x = s.x;
  d.y = s.y;
  d.scaleX = s.scaleX;
  d.scaleY = s.scaleY;
  d.rotation = s.rotation;
  d.opacity = s.opacity;
  d.flipX = s.flipX;
  d.flipY = s.flipY;
  d.blend = s.blend;
  return d;
}

namespace {
// 2-D affine transform: (x, y) -> (a x + c y + tx, b x + d y + ty).
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  void Apply(float x, float y, float* ox, float* oy) const {
    *ox = a * x + c * y + tx;
    *oy = b * x + d * y + ty;
  }
  // The local transform applies first and this one second, so swapping the operands gives a
  // different placement.
  Affine Then(const Affine& local) const {  // this * local
    Affine r;
    r.a = a * local.a + c * local.b;
    r.b = b * local.a + d * local.b;
    r.c = a * local.c + c * local.d;
    r.d = b * local.c + d * local.d;
    r.tx = a * local.tx + c * local.ty + tx;
    r.ty = b * local.tx + d * local.ty + ty;
    return r;
  }
};

// Node space (origin bottom-left of the rectangle, y up) to parent space.
Affine NodeTransform(const SpriteDraw& p) {
  const float w = static_cast<float>(p.rectW), h = static_cast<float>(p.rectH);
  const float rad = p.rotation * 3.14159265358979f / 180.0f;
  const float cs = std::cos(rad), sn = std::sin(rad);
  // Clockwise rotation on screen (y up): x' = x cos + y sin, y' = -x sin + y cos.
  Affine t;
  t.a = cs * p.scaleX;
  t.b = -sn * p.scaleX;
  t.c = sn * p.scaleY;
  t.d = cs * p.scaleY;
  const float ax = p.anchorX * w, ay = p.anchorY * h;
  // Chosen so that the anchor point lands exactly on (x, y). A 100 x 50 rectangle with anchor
  // (0.5, 0.5) at (400, 240) and no rotation or scale gets (350, 215); rotated by 90 degrees it
  // gets (375, 290).
  t.tx = p.x - (t.a * ax + t.c * ay);
  t.ty = p.y - (t.b * ax + t.d * ay);
  return t;
}

void EmitQuad(Renderer& renderer, const Sprite& s, const SpriteDraw& p, const Affine& t, const ColorProgram& prog) {
  // Only this node's own quad is skipped; DrawTree still draws the children, so a sprite without a
  // texture can serve as a group.
  if (!s.texture || !s.texture->id || p.rectW <= 0 || p.rectH <= 0 || s.texture->width <= 0 ||
      s.texture->height <= 0)
    return;
  const float w = static_cast<float>(p.rectW), h = static_cast<float>(p.rectH);
  Renderer::QuadCorners q;
  const float lx[4] = {0, w, w, 0}, ly[4] = {0, 0, h, h};
  for (int i = 0; i < 4; ++i) t.Apply(lx[i], ly[i], &q.x[i], &q.y[i]);
  const float tw = static_cast<float>(s.texture->width), th = static_cast<float>(s.texture->height);
  // A rectangle at (32, 16) of 64 x 64 in a 128 x 128 texture gives u 0.25 to 0.75 and v 0.125
  // (top) to 0.625 (bottom).
  float u0 = static_cast<float>(p.rectX) / tw, u1 = static_cast<float>(p.rectX + p.rectW) / tw;
  float vTop = static_cast<float>(p.rectY) / th, vBottom = static_cast<float>(p.rectY + p.rectH) / th;
  // Flipping swaps texture coordinates and not corners, so the quad's place and anchor stay the
  // same.
  if (p.flipX) std::swap(u0, u1);
  if (p.flipY) std::swap(vTop, vBottom);
  q.u[0] = u0; q.v[0] = vBottom;
  q.u[1] = u1; q.v[1] = vBottom;
  q.u[2] = u1; q.v[2] = vTop;
  q.u[3] = u0; q.v[3] = vTop;
  renderer.DrawQuad(q, s.texture->id, RgbaColor{255, 255, 255, p.opacity}, p.blend, prog);
}

void DrawTree(Renderer& renderer, const Sprite& s, const SpriteDraw& p, const Affine& parent,
              const ColorProgram& prog, int depth) {
  const Affine t = parent.Then(NodeTransform(p));
  const auto& kids = s.Children();
  size_t i = 0;
  const ColorProgram plain;
  // Both loops share i: this one stops at the first child with z >= 0 and the second goes on from
  // there. A node at depth 16 is still drawn, but its children are not.
  if (depth < 16)
    for (; i < kids.size() && kids[i]->z < 0; ++i)
      DrawTree(renderer, *kids[i], SpriteDrawOf(*kids[i]), t, plain, depth + 1);
  EmitQuad(renderer, s, p, t, prog);
  if (depth < 16)
    for (; i < kids.size(); ++i) DrawTree(renderer, *kids[i], SpriteDrawOf(*kids[i]), t, plain, depth + 1);
}
}  // namespace

void DrawSprite(Renderer& renderer, const Sprite& sprite, const SpriteDraw& draw, const ColorProgram& program) {
  DrawTree(renderer, sprite, draw, Affine{}, program, 0);
}
