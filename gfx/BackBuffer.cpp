/*
 * Redirects drawing into a texture and then draws that texture as one transformed sprite. Create
 * must succeed first; without a target, StartDraw and EndDraw draw nothing. StartDraw pushes the
 * target on the renderer and EndDraw pops it, with drawing_ keeping the two balanced.
 */
#include "gfx/BackBuffer.h"

#include "gfx/ColorEffect.h"
#include "platform/RenderTarget.h"
#include "platform/RendererAccess.h"
#include "platform/Sprite.h"

BackBuffer::BackBuffer() = default;
BackBuffer::~BackBuffer() = default;

void BackBuffer::Create(int w, int h) {
  m_x = m_y = 0;
  m_Rotate = 0;
  m_ScaleX = m_ScaleY = 1;
  m_ColorFlags = 0;
  m_ColorValue = 0;
  Release();
  auto target = std::make_unique<RenderTarget>();
  if (!target->Create(w, h)) return;
  sprite_ = std::make_unique<Sprite>();
  sprite_->texture = target->GetTexture();
  sprite_->SetRect(0, 0, w, h);
  sprite_->anchorX = sprite_->anchorY = 0.5f;
  target_ = std::move(target);
}

void BackBuffer::Release() {
  if (drawing_) {
    // A target still pushed has to be popped before its texture is destroyed.
    if (Renderer* r = CurrentRenderer()) r->PopTarget();
    drawing_ = false;
  }
  sprite_.reset();
  target_.reset();
}

bool BackBuffer::IsValid() const { return target_ != nullptr; }

void BackBuffer::StartDraw() {
  // Rotation starts again from 0 with each scene, so SetRotate must come between StartDraw and
  // EndDraw; position and scale carry over.
  m_Rotate = 0;
  Renderer* r = CurrentRenderer();
  if (!r || !target_ || drawing_) return;
  const auto& tex = target_->GetTexture();
  if (!r->PushTarget(target_->Framebuffer(), tex->width, tex->height)) return;
  drawing_ = true;
  r->ClearTarget(0, 0, 0, 0);
}

void BackBuffer::EndDraw() {
  Renderer* r = CurrentRenderer();
  if (!r || !target_) return;
  if (drawing_) {
    r->PopTarget();
    drawing_ = false;
  }
  SpriteDraw d = SpriteDrawOf(*sprite_);
  d.x = m_x;
  // Screen y counts down from the top, sprite y up from the bottom of a 480-high screen: m_y 100
  // gives 380.
  d.y = 480.0f - m_y;
  d.rotation = m_Rotate;
  d.scaleX = m_ScaleX;
  d.scaleY = m_ScaleY;
  d.flipY = true;  // the target's rows start at the bottom
  // The scene in the texture is already blended (colour times alpha), so it goes on premultiplied.
  d.blend = BlendMode::Premultiplied;
  ColorEffect e = MakeColorEffect(m_ColorFlags, m_ColorValue, 255);
  if (e.program.enabled) e.program.color[3] = 1.0f;
  if (e.additive) d.blend = BlendMode::Additive;
  DrawSprite(*r, *sprite_, d, e.program);
}
