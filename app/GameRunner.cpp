#include "app/GameRunner.h"

#include <cstdio>

#include "app/DesktopHost.h"
#include "app/InputScript.h"
#include "app/Settings.h"
#include "platform/App.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/HostBridge.h"
#include "platform/Log.h"
#include "platform/RendererAccess.h"
#include "shell/Bridge.h"
#include "shell/MainFrame.h"

#ifndef STONEHARBORS_DEFAULT_ASSETS
#define STONEHARBORS_DEFAULT_ASSETS "assets"
#endif

namespace {
// Hands the window's events to the module.
class GameHandler : public IAppHandler {
 public:
  void SetBannerFrame(int frame) { bannerFrame_ = frame; }
  void OnFrame() override {
    if (++frames_ == bannerFrame_) Native_SetLoadBanner(1);
    g_MainFrame->Update();
  }
  void OnTouchesBegan(const std::vector<TouchPoint>& t) override { g_MainFrame->TouchesBegan(t); }
  void OnTouchesMoved(const std::vector<TouchPoint>& t) override { g_MainFrame->TouchesMoved(t); }
  void OnTouchesEnded(const std::vector<TouchPoint>& t) override { g_MainFrame->TouchesEnded(t); }
  // The host's exit check: an answer of 0 lets the application close.
  bool OnBackKey() override { return Native_checkexit() == 0; }
  void OnFocusLost() override { Native_setpause(); }
  void OnEnterBackground() override { g_MainFrame->ApplicationDidEnterBackground(); }
  void OnEnterForeground() override { g_MainFrame->ApplicationWillEnterForeground(); }
  void OnTextInput(const std::string& text) override { LOG_DEBUG("EDIT", "text input without an edit box"); }
  bool WantsQuit() override { return IsDirectorEnded(); }

 private:
  int frames_ = 0;
  int bannerFrame_ = -1;
};

void Screenshot(App& app, const std::string& path) {
  std::vector<uint8_t> rgba;
  if (app.GetRenderer().ReadScreen(&rgba) && WritePng(path, rgba, kDesignWidth, kDesignHeight))
    LOG_INFO("SHOT", "screenshot written: %s", path.c_str());
  else
    LOG_ERROR("SHOT", "cannot write screenshot %s", path.c_str());
}

void Deliver(const InputEvent& e, App& app, GameHandler& handler, bool* quit) {
  TouchPoint t{e.id, e.x, static_cast<float>(kDesignHeight) - e.y};
  switch (e.kind) {
    case InputEvent::Kind::Down: handler.OnTouchesBegan({t}); break;
    case InputEvent::Kind::Move: handler.OnTouchesMoved({t}); break;
    case InputEvent::Kind::Up: handler.OnTouchesEnded({t}); break;
    case InputEvent::Kind::Back:
      if (handler.OnBackKey()) *quit = true;
      break;
    case InputEvent::Kind::Text: handler.OnTextInput(e.text); break;
    case InputEvent::Kind::Quit: *quit = true; break;
  }
}
}  // namespace

int RunGame(const Flags& flags) {
  LogLevel level = LogLevel::Info;
  LogParseLevel(flags.logLevel, &level);
  LogSetLevel(level);

  FilesSetAssetRoot(flags.assets.empty() ? STONEHARBORS_DEFAULT_ASSETS : flags.assets);
  FilesSetWritableDir(flags.data.empty() ? FilesDefaultWritableDir() : flags.data);
  GetSettings().Load(FilesWritableDir());

  std::vector<InputEvent> events;
  if (!flags.inputFile.empty()) {
    std::vector<std::string> errors;
    if (!LoadInputScript(flags.inputFile, &events, &errors)) {
      fprintf(stderr, "cannot read input file %s\n", flags.inputFile.c_str());
      return 2;
    }
    for (const auto& err : errors) LOG_WARN("INPUT", "%s: %s", flags.inputFile.c_str(), err.c_str());
  }

  VirtualClock virtualClock(flags.clockSet ? flags.clockMillis : VirtualClock::kDefaultStart);
  if (flags.headless) SetClock(&virtualClock);

  DesktopHost host;
  SetHostBridge(&host);

  App app;
  AppConfig config;
  config.headless = flags.headless;
  if (!app.Init(config)) return 1;
  SetCurrentRenderer(&app.GetRenderer());

  g_MainFrame = new MainFrame();
  g_MainFrame->Initialize();
  if (flags.battle.enabled) StartBattleEntry(flags.battle);
  GameHandler handler;
  // The desktop has no advertising network: it reports a banner as loaded shortly after start
  // (STONEHARBORS_BANNER_DELAY_FRAMES or banner_delay_frames; -1 never, for tests that hold it back).
  const int bannerFrame = GetSettings().GetInt("banner_delay_frames", 30);
  handler.SetBannerFrame(bannerFrame);

  int code = 0;
  if (!flags.headless && flags.frames < 0 && events.empty() && flags.screenshots.empty()) {
    app.RunLoop(handler);
  } else {
    // Frame-counted run: scripted events before each frame, screenshots after it.
    size_t next = 0;
    bool quit = false;
    for (int frame = 1; flags.frames < 0 || frame <= flags.frames; ++frame) {
      if (!app.PumpEvents(handler)) break;
      while (next < events.size() && events[next].frame <= frame) Deliver(events[next++], app, handler, &quit);
      if (quit) break;
      app.RunFrame(handler);
      for (const auto& s : flags.screenshots)
        if (s.frame == frame) Screenshot(app, s.path);
      if (flags.headless) virtualClock.AdvanceFrame();
      if (handler.WantsQuit()) break;
      if (flags.frames < 0 && next >= events.size() && flags.headless) {
        // Without a frame count a headless run ends after its last scripted event or screenshot.
        int lastShot = 0;
        for (const auto& s : flags.screenshots) lastShot = std::max(lastShot, s.frame);
        if (frame >= lastShot && BattleEntryLetsRunEnd(flags.battle, frame)) break;
      }
    }
  }
  SetCurrentRenderer(nullptr);
  SetHostBridge(nullptr);
  SetClock(nullptr);
  return code;
}
