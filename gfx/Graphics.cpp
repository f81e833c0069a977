#include "gfx/Graphics.h"

#include "platform/Renderer.h"
#include "platform/RendererAccess.h"
#include "shell/ShellGlobals.h"

Graphics* g_Grp = nullptr;

Graphics::Graphics() = default;

void Graphics::FillRect(int x, int y, int w, int h, int r, int g, int b, int a) {
  Renderer* renderer = CurrentRenderer();
  if (!renderer) return;
  const int rr = r & 0xff, gg = g & 0xff, bb = b & 0xff, aa = a & 0xff;
  // Premultiplied: channel * alpha / 255^2 as a fraction, i.e. channel * alpha / 255 in bytes.
  RgbaColor c{static_cast<uint8_t>(rr * aa / 255), static_cast<uint8_t>(gg * aa / 255),
              static_cast<uint8_t>(bb * aa / 255), static_cast<uint8_t>(aa)};
  renderer->FillRect(static_cast<float>(x), static_cast<float>(480 - y - h), static_cast<float>(w),
                     static_cast<float>(h), c, BlendMode::Premultiplied);
}

void Graphics::Pause() {
  if (g_bSetImgBuffer) {
    g_ImgBuffState = 1;
    g_bSetImgBuffer = false;
  }
}

void Graphics::Resume() {
  if (!g_bSetImgBuffer) g_ImgBuffState = 2;
}

void Graphics::RebuildBackBuffer() {}
