#include "app/GameRunner.h"

#include <cstdio>
#include <ctime>

#include "app/AssetFolder.h"
#include "app/DataFolder.h"
#include "app/DesktopHost.h"
#include "app/DesktopServices.h"
#include "app/InputScript.h"
#include "app/ScriptSchedule.h"
#include "app/Settings.h"
#include "battle/BattlePvp.h"
#include "gfx/NetMatch.h"
#include "platform/App.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/HostBridge.h"
#include "platform/Audio.h"
#include "platform/Log.h"
#include "platform/RendererAccess.h"
#include "shell/Bridge.h"
#include "shell/EditBox.h"
#include "shell/HttpCtrl2.h"
#include "shell/MainFrame.h"

namespace {
// Log files kept: this run's and the four before it.
constexpr int kLogRuns = 5;

// Hands the window's events to the module.
class GameHandler : public IAppHandler {
 public:
  GameHandler(DesktopServices* services, App* app) : services_(services), app_(app) {}
  // The frame (from 1) that reports the banner; 0 is no delay (the first frame), -1 never.
  void SetBannerFrame(int frame) { bannerFrame_ = frame == 0 ? 1 : frame; }
  void OnFrame() override {
    if (++frames_ == bannerFrame_) Native_SetLoadBanner(1);
    services_->Tick();
    g_MainFrame->Update();
    services_->DrawOverlay();
    app_->SetTextInput(EditBoxTakesText());
  }
  void OnTouchesBegan(const std::vector<TouchPoint>& t) override { g_MainFrame->TouchesBegan(t); }
  void OnTouchesMoved(const std::vector<TouchPoint>& t) override { g_MainFrame->TouchesMoved(t); }
  void OnTouchesEnded(const std::vector<TouchPoint>& t) override { g_MainFrame->TouchesEnded(t); }
  // The host's exit check: an answer of 0 lets the application close. A playing video takes the key.
  bool OnBackKey() override { return !services_->BackKey() && Native_checkexit() == 0; }
  void OnFocusLost() override { Native_setpause(); }
  void OnEnterBackground() override { g_MainFrame->ApplicationDidEnterBackground(); }
  void OnEnterForeground() override { g_MainFrame->ApplicationWillEnterForeground(); }
  void OnTextInput(const std::string& text) override { EditBoxType(text); }
  void OnTextEditing(const std::string& composition) override { EditBoxCompose(composition); }
  void OnEditKey(EditKey key) override {
    if (key == EditKey::Done) EditBoxDone();
    else EditBoxBackspace();
  }
  bool WantsQuit() override { return IsDirectorEnded(); }
  void OnFullscreenChanged(bool on) override { GetSettings().Store("fullscreen", on ? "1" : "0"); }

 private:
  DesktopServices* services_;
  App* app_;
  int frames_ = 0;
  int bannerFrame_ = -1;
};

bool Screenshot(App& app, const std::string& path) {
  std::vector<uint8_t> rgba;
  if (app.GetRenderer().ReadScreen(&rgba) && WritePng(path, rgba, kDesignWidth, kDesignHeight)) {
    LOG_INFO("SHOT", "screenshot written: %s", path.c_str());
    return true;
  }
  LogAlways(LogLevel::Error, "SHOT", "cannot write screenshot %s", path.c_str());
  return false;
}

void OpenLogFile() {
  char started[32] = "";
  std::time_t now = std::time(nullptr);
  if (std::tm tm{}; localtime_r(&now, &tm)) std::strftime(started, sizeof started, "%Y-%m-%d %H:%M:%S", &tm);
  std::string error;
  if (!LogOpenFile(LogDefaultDir(), kLogRuns, std::string("# ") + VersionText() + ", started " + started, &error))
    LOG_WARN("LOG", "%s; logging to stderr only", error.c_str());
}

// The window icon is one of the assets (app/icon.png); a missing one leaves the default.
void LoadIcon(AppConfig* config) {
  std::string path = FilesAssetPath("app/icon.png");
  if (!ReadPng(path, &config->iconRgba, &config->iconWidth, &config->iconHeight)) {
    LOG_DEBUG("APP", "no window icon at %s", path.c_str());
    config->iconRgba.clear();
    config->iconWidth = config->iconHeight = 0;
  }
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
    case InputEvent::Kind::Text:
      // A script's text line is a whole entry: typed, then the "done" key.
      handler.OnTextInput(e.text);
      handler.OnEditKey(IAppHandler::EditKey::Done);
      break;
    case InputEvent::Kind::Quit: *quit = true; break;
    case InputEvent::Kind::Clock:
    case InputEvent::Kind::WaitLog: break;  // the run loop handles these
  }
}

// The clock jumps without running the frames between: timers, the day change and the catch-up
// then behave as after that much time.
void JumpClock(VirtualClock* clock, bool headless, int64_t seconds) {
  if (!headless) {
    LOG_WARN("INPUT", "clock jumps only in headless runs");
    return;
  }
  clock->AdvanceMillis(seconds * 1000);
  const LocalDateTime t = CalendarFromMillis(clock->WallMillis());
  LOG_INFO("CLOCK", "+%lld s: %04d-%02d-%02dT%02d:%02d:%02d", static_cast<long long>(seconds), t.year, t.month,
           t.day, t.hour, t.minute, t.second);
}
}  // namespace

int RunGame(const Flags& flags) {
  LogLevel level = LogLevel::Info;
  LogParseLevel(flags.logLevel, &level);
  LogSetLevel(level);
  OpenLogFile();

  std::string assets, error;
  if (!FindAssetFolder(flags.assets, AssetFolderCandidates(ExecutableDir()), &assets, &error)) {
    LogAlways(LogLevel::Error, "FILE", "%s", error.c_str());
    return 1;
  }
  LOG_DEBUG("FILE", "assets: %s", assets.c_str());
  FilesSetAssetRoot(assets);

  // An unwritable data folder is no reason to stop: the game runs, it only cannot keep anything.
  const std::string data = flags.data.empty() ? FilesDefaultWritableDir() : flags.data;
  std::string why;
  const bool writable = CheckWritableFolder(data, &why);
  if (!writable)
    LOG_WARN("FILE", "cannot write to the data folder %s (%s): settings and progress are not kept this run",
             data.c_str(), why.c_str());
  FilesSetWritableDir(data);
  GetSettings().Load(data);
  GetSettings().SetWritable(writable);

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
  DesktopServices services(&host, flags.headless);
  host.SetSyncDelivery(flags.headless);
  SetHostBridge(&services);
  // What the music is asked to do, in the debug log, so a script can see that music stays off.
  AudioSetObserver([](const AudioRequest& r) {
    using K = AudioRequest::Kind;
    if (r.kind == K::PlayMusic) LOG_DEBUG("AUDIO", "music play%s", r.loop ? " (loop)" : "");
    if (r.kind == K::StopMusic) LOG_DEBUG("AUDIO", "music stop");
    if (r.kind == K::PauseAll) LOG_DEBUG("AUDIO", "pause all");
    if (r.kind == K::ResumeAll) LOG_DEBUG("AUDIO", "resume all");
  });
  SetAccountServer(GetSettings().Get("account_server_host"), GetSettings().Get("cipher_key"));
  InstallNetMatch(GetSettings().Get("game_server_host").c_str(), GetSettings().GetInt("game_server_port", 20220));
  g_PvpPerturb = GetSettings().GetInt("pvp_desync_test", 0) == 1 ? 1 : 0;

  App app;
  AppConfig config;
  config.headless = flags.headless;
  config.fitToScreen = true;
  config.fullscreen = flags.fullscreen || GetSettings().GetInt("fullscreen", 0) == 1;
  LoadIcon(&config);
  if (!app.Init(config)) {
    LogAlways(LogLevel::Error, "APP", "cannot open the game's window and its GL ES 2.0 context");
    return 1;
  }
  SetCurrentRenderer(&app.GetRenderer());

  g_MainFrame = new MainFrame();
  g_MainFrame->Initialize();
  if (flags.battle.enabled) StartBattleEntry(flags.battle);
  GameHandler handler(&services, &app);
  // The desktop has no advertising network: it reports a banner as loaded shortly after start
  // (STONEHARBORS_BANNER_DELAY_FRAMES or banner_delay_frames; 0 at once, -1 never, for tests that
  // hold it back).
  const int bannerFrame = GetSettings().GetInt("banner_delay_frames", 30);
  handler.SetBannerFrame(bannerFrame);

  // A lone --headless has nothing to end it: it runs the demo's length.
  int frames = flags.frames;
  const bool scripted = !events.empty() || !flags.screenshots.empty() || !flags.exitOn.empty();
  if (flags.headless && frames < 0 && !scripted && !flags.battle.enabled) frames = kHeadlessDemoFrames;

  int code = 0;
  std::vector<bool> shot(flags.screenshots.size(), false);
  int lastFrame = 0;
  if (!flags.headless && frames < 0 && !scripted) {
    app.RunLoop(handler);
  } else {
    // Frame-counted run: scripted events before each frame, screenshots after it.
    ScriptSchedule schedule(events, flags.exitOn);
    bool quit = false;
    int lastShot = 0;
    for (const auto& s : flags.screenshots) lastShot = std::max(lastShot, s.frame);
    const int lastAsked = std::max(lastShot, schedule.LastAbsoluteFrame());
    for (int frame = 1; frames < 0 || frame <= frames; ++frame) {
      if (!app.PumpEvents(handler)) break;
      schedule.DeliverDue(frame, [&](const InputEvent& e) {
        if (e.kind == InputEvent::Kind::Clock) JumpClock(&virtualClock, flags.headless, e.seconds);
        else if (!quit) Deliver(e, app, handler, &quit);
      });
      if (quit) break;
      app.RunFrame(handler);
      lastFrame = frame;
      for (size_t i = 0; i < flags.screenshots.size(); ++i) {
        if (flags.screenshots[i].frame != frame) continue;
        shot[i] = true;
        if (!Screenshot(app, flags.screenshots[i].path)) code = 1;
      }
      if (flags.headless) virtualClock.AdvanceFrame();
      if (handler.WantsQuit()) break;
      if (schedule.ExitSeen()) {
        LOG_INFO("INPUT", "exit-on text seen in frame %d", schedule.ExitFrame());
        break;
      }
      if (frames < 0 && flags.headless) {
        // Without a frame count a headless run ends after its last scripted event or screenshot (and
        // a battle entry's result line); a script that waits for a log line (or an --exit-on text)
        // keeps it going, up to a cap.
        const bool waitsForText = !schedule.Done() || !flags.exitOn.empty();
        if (!waitsForText && frame >= lastAsked && BattleEntryLetsRunEnd(flags.battle, frame)) break;
        if (waitsForText && frame >= lastAsked + kScriptWaitCapFrames) break;
      }
    }
    if (schedule.Waiting() && !quit && !handler.WantsQuit()) {
      LogAlways(LogLevel::Error, "INPUT", "the run ended after frame %d still waiting for \"%s\"", lastFrame,
                schedule.WaitText().c_str());
      code = 3;
    } else if (!flags.exitOn.empty() && !schedule.ExitSeen() && !quit && !handler.WantsQuit()) {
      LogAlways(LogLevel::Error, "INPUT", "the run ended after frame %d without an --exit-on text", lastFrame);
      code = 3;
    }
  }
  if (lastFrame > 0) LOG_DEBUG("APP", "ran %d frames", lastFrame);
  if (code == 0) code = BattleEntryExitCode();
  // A shot the run never reached is as much a failure as one that could not be written.
  for (size_t i = 0; i < flags.screenshots.size(); ++i) {
    if (shot[i]) continue;
    LogAlways(LogLevel::Error, "SHOT", "screenshot %d (%s) not taken: the run ended after frame %d",
              flags.screenshots[i].frame, flags.screenshots[i].path.c_str(), lastFrame);
    code = 1;
  }
  SetCurrentRenderer(nullptr);
  SetHostBridge(nullptr);
  SetClock(nullptr);
  LogCloseFile();
  return code;
}
