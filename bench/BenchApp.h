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

#include <string>
#include <vector>

#include "shell/MainFrame.h"

// A frame handler that runs the game's frame and ignores input.
class BenchFrameHandler : public IAppHandler {
 public:
  void OnFrame() override { g_MainFrame->Update(); }
  void OnTouchesBegan(const std::vector<TouchPoint>&) override {}
  void OnTouchesMoved(const std::vector<TouchPoint>&) override {}
  void OnTouchesEnded(const std::vector<TouchPoint>&) override {}
  bool OnBackKey() override { return false; }
  void OnFocusLost() override {}
  void OnEnterBackground() override {}
  void OnEnterForeground() override {}
  void OnTextInput(const std::string&) override {}
  bool WantsQuit() override { return false; }
};
