#pragma once
// One headless window and GL context for a benchmark program, made on first use.
#include <cstdlib>

#include "platform/App.h"
#include "platform/RendererAccess.h"

inline App& BenchApp() {
  static App* app = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto* a = new App();
    AppConfig config;
    config.headless = true;
    if (!a->Init(config)) std::abort();
    SetCurrentRenderer(&a->GetRenderer());
    return a;
  }();
  return *app;
}
