#pragma once
// An off-screen render texture. While bound, the renderer's draws go into it instead of the
// screen target; it can then be drawn like any texture.
#include <memory>

struct Texture;

class RenderTarget {
 public:
  RenderTarget() = default;
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  // Needs the current renderer. False when it cannot be made.
  bool Create(int width, int height);
  const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
  unsigned Framebuffer() const { return fbo_; }

 private:
  std::shared_ptr<Texture> texture_;
  unsigned fbo_ = 0;
};
