/*
 * Builds one headless App on first use, keeps it until the process ends, and reads its screen back
 * through the renderer.
 */
#include "HeadlessGL.h"

#include <cstdlib>

#include "platform/RendererAccess.h"

App& HeadlessApp() {
  static App* app = [] {
    auto* a = new App();
    AppConfig config;
    config.headless = true;
    if (!a->Init(config)) std::abort();
    SetCurrentRenderer(&a->GetRenderer());
    return a;
  }();
  return *app;
}

RgbaColor ScreenPixels::At(int x, int y) const {
  // Four bytes per pixel, row by row: (3, 0) starts at byte 12. Points off the screen give
  // transparent black.
  size_t i = (static_cast<size_t>(y) * kDesignWidth + static_cast<size_t>(x)) * 4;
  if (x < 0 || y < 0 || x >= kDesignWidth || y >= kDesignHeight || i + 3 >= rgba.size()) return {0, 0, 0, 0};
  return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

ScreenPixels ReadScreenPixels() {
  ScreenPixels p;
  HeadlessApp().GetRenderer().ReadScreen(&p.rgba);
  return p;
}
