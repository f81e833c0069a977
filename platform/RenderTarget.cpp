/*
 * Pairs a texture with a framebuffer through the current renderer; the destructor releases the
 * framebuffer through whichever renderer is current then, and does nothing when there is none.
 */
#include "platform/RenderTarget.h"

#include "platform/RendererAccess.h"
#include "platform/Sprite.h"

RenderTarget::~RenderTarget() {
  if (Renderer* r = CurrentRenderer()) r->DeleteFramebuffer(fbo_);
}

bool RenderTarget::Create(int width, int height) {
  Renderer* r = CurrentRenderer();
  if (!r || width <= 0 || height <= 0) return false;
  auto tex = std::make_shared<Texture>();
  tex->id = r->CreateTexture(width, height, nullptr);
  tex->width = width;
  tex->height = height;
  if (!tex->id) return false;
  fbo_ = r->CreateFramebuffer(tex->id);
  if (!fbo_) return false;
  texture_ = std::move(tex);
  return true;
}
