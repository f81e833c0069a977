/*
 * Handles page opening, notices and banner commands itself and passes other host calls to the
 * wrapped DesktopHost, watching the sign-in answer on its way back. CallStatic mostly sets flags
 * and frame counters; Tick, run before the module's update, turns them into callbacks and counts
 * them down. DrawOverlay, run after that update, paints whatever is still active over the finished
 * frame.
 */
#include "app/DesktopServices.h"

#include <spawn.h>
#include <sys/wait.h>

#include "app/Settings.h"
#include "gfx/Font.h"
#include "gfx/Graphics.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "shell/AdCallbacks.h"
#include "shell/Bridge.h"
#include "shell/SignIn.h"

// POSIX leaves this declaration to the program; passing it on gives the opener our environment,
// which it needs to find the desktop session.
extern char** environ;

namespace {
constexpr int kToastFrames = 150;  // two and a half seconds
constexpr int kPanelFrames = 90;

std::string BytesArg(const std::vector<HostArg>& args) {
  return !args.empty() && args[0].kind == HostArg::Kind::Bytes ? args[0].bytes : std::string();
}
}  // namespace

// Returns without waiting for the opener, so the caller has to reap the process id, as Tick does.
int OpenWithDesktop(const std::string& url) {
  char opener[] = "xdg-open";
  std::string arg = url;
  char* argv[] = {opener, arg.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, opener, nullptr, nullptr, argv, environ) != 0) return -1;
  return pid;
}

DesktopServices::DesktopServices(DesktopHost* host, bool headless) : host_(host), headless_(headless) {
  // Only -1 matters here: with other values a reload is answered on the next Tick, however long
  // the delay set for the first banner.
  reloadAnswers_ = GetSettings().GetInt("banner_delay_frames", 30) != -1;
}

HostResult DesktopServices::CallStatic(std::string_view method, std::string_view signature,
                                       const std::vector<HostArg>& args) {
  if (method == "OpenSite") {
    OpenSite(BytesArg(args));
    return {};
  }
  if (method == "ShowToast") {
    toast_ = BytesArg(args);
    toastFrames_ = kToastFrames;
    LOG_INFO("HOST", "toast: %s", toast_.c_str());
    return {};
  }
  if (method == "SetAdMob") {
    const int command = args.empty() ? -1 : static_cast<int>(args[0].number);
    LOG_DEBUG("HOST", "banner command %d", command);
    if (command == kAdShowBar) bar_ = true;
    else if (command == kAdHideBar) bar_ = false;
    else if (command == kAdShowFull) panelFrames_ = kPanelFrames;
    else if (command == kAdReload) reloadPending_ = reloadAnswers_;
    return {};
  }
  HostResult r = host_->CallStatic(method, signature, args);
  // Only remembered here, so the account report goes out from Tick and not from inside the
  // module's own poll.
  if (method == "ReadyGoogle" && r.number == 1) signInReady_ = true;
  return r;
}

void DesktopServices::OpenSite(const std::string& url) {
  if (!IsWebUrl(url)) {
    LOG_WARN("HOST", "OpenSite refused: not an http or https address (%zu bytes)", url.size());
    toast_ = "이 주소는 열 수 없습니다.";
    toastFrames_ = kToastFrames;
    return;
  }
  if (headless_) {
    LOG_INFO("HOST", "OpenSite %s (headless: not opened)", url.c_str());
    return;
  }
  LOG_INFO("HOST", "OpenSite %s", url.c_str());
  const int pid = OpenWithDesktop(url);
  if (pid < 0) LOG_WARN("HOST", "cannot start xdg-open for %s", url.c_str());
  else openers_.push_back(pid);
}

void DesktopServices::Tick() {
  host_->Tick();
  host_->DeliverPending();
  // The opener hands the address to the browser and ends; it is reaped once it has.
  for (size_t i = 0; i < openers_.size();) {
    int status = 0;
    // With WNOHANG, 0 means still running. The process id (ended) and -1 (nothing to wait for)
    // both drop the entry; i then stays, because the next entry has moved into its place.
    if (waitpid(openers_[i], &status, WNOHANG) != 0) openers_.erase(openers_.begin() + static_cast<long>(i));
    else ++i;
  }
  if (signInReady_ && !signInReported_) {
    // Set before the call, so the account is reported once per run, however often the sign-in is
    // polled.
    signInReported_ = true;
    const Settings& s = GetSettings();
    Native_SendGooglInfo(s.Get("signin_id"), s.Get("signin_nickname"));
  }
  if (reloadPending_) {
    // Cleared first, so a reload requested from within the callback is kept for the next Tick.
    reloadPending_ = false;
    Native_SetLoadBanner(1);
  }
  // A notice set during the module's update is drawn that same frame, then counted down before
  // each later one: 150 gives 150 drawn frames.
  if (toastFrames_ > 0 && --toastFrames_ == 0) toast_.clear();
  if (panelFrames_ > 0) --panelFrames_;
}

bool DesktopServices::BackKey() { return host_->SkipVideo(); }

void DesktopServices::DrawOverlay() {
  if (!g_Grp || !g_Font) return;
  // The font object is shared with the game, so its size is put back at the end.
  const int size = g_Font->GetSize();
  if (bar_) {
    g_Grp->FillRect(160, 430, 480, 50, 20, 24, 40, 230);
    g_Font->SetSize(14);
    g_Font->DrawText("광고 배너 (데스크톱)", 400, 462, 1, 220, 220, 220, 255);
  }
  if (panelFrames_ > 0) {
    g_Grp->FillRect(0, 0, 800, 480, 10, 12, 24, 235);
    g_Font->SetSize(24);
    g_Font->DrawText("전면 광고 (데스크톱)", 400, 250, 1, 255, 255, 255, 255);
  }
  if (const int left = host_->VideoFramesLeft(); left > 0) {
    g_Grp->FillRect(0, 0, 800, 480, 0, 0, 0, 235);
    char text[64];
    // Rounds up to whole seconds at 60 frames each: 120 and 61 show 2, 60 and 1 show 1, so 0 never
    // appears.
    std::snprintf(text, sizeof text, "광고 영상 %d", (left + 59) / 60);
    g_Font->SetSize(28);
    g_Font->DrawText(text, 400, 250, 1, 255, 255, 255, 255);
    g_Font->SetSize(14);
    g_Font->DrawText("Esc: 건너뛰기", 400, 290, 1, 200, 200, 200, 255);
  }
  // Drawn last, so a notice stays readable over the panel or a video.
  if (!toast_.empty()) {
    g_Grp->FillRect(150, 380, 500, 40, 0, 0, 0, 190);
    g_Font->SetSize(16);
    g_Font->DrawText(toast_.c_str(), 400, 408, 1, 255, 255, 255, 255);
  }
  g_Font->SetSize(size);
}
