#pragma once
// The desktop's side of the phone services the module calls beyond the sign-in and videos: the
// page opener ("OpenSite", http and https only, through the desktop's opener with the address as
// one argument and no shell; headless runs log it), notices ("ShowToast") drawn over the game, the
// advertising banner commands ("SetAdMob": a drawn bar, a full-screen panel for a moment, reloads),
// and the sign-in report (SendGooglInfo once the sign-in is first ready). Everything else goes on to
// the desktop host, which it wraps.
#include <string>
#include <vector>

#include "app/DesktopHost.h"

class DesktopServices : public IHostBridge {
 public:
  // Reads the sign-in account and the banner delay from the settings, which must be loaded.
  DesktopServices(DesktopHost* host, bool headless);
  HostResult CallStatic(std::string_view method, std::string_view signature, const std::vector<HostArg>& args) override;
  // One frame, before the module's: the desktop host's stand-ins, the sign-in report, a reload answer.
  void Tick();
  // Drawn over the module's frame: the banner bar or panel, the video countdown and the notice.
  void DrawOverlay();
  // The back key while a video plays skips it; true when it did.
  bool BackKey();

  bool BarShown() const { return bar_; }
  const std::string& Toast() const { return toast_; }

 private:
  void OpenSite(const std::string& url);

  DesktopHost* host_;
  bool headless_;
  bool signInReported_ = false;
  bool signInReady_ = false;
  bool reloadAnswers_ = true;   // banner_delay_frames -1 never reports a banner
  bool reloadPending_ = false;
  bool bar_ = false;
  int panelFrames_ = 0;          // frames the full-screen banner panel stays
  std::string toast_;
  int toastFrames_ = 0;
  std::vector<int> openers_;  // opener processes not yet reaped
};

// Starts the desktop's opener for a web address (argv, no shell): its process id, -1 when it
// cannot be started.
int OpenWithDesktop(const std::string& url);
