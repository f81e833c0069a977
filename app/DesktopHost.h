#pragma once
// The desktop's answers to the module's host calls. The phone's services have stand-ins whose answers
// come from the settings (README): the sign-in (signin_answer, signin_delay_frames, signin_fails) and
// the rewarded videos (video_answer, video_delay_frames). The cloud storage is a folder store (cloud_dir).
#include <memory>
#include <string>

#include "app/CloudStore.h"

#include "platform/HostBridge.h"

class DesktopHost : public IHostBridge {
 public:
  // Reads the stand-ins' answers from the settings, which must be loaded.
  DesktopHost();
  HostResult CallStatic(std::string_view method, std::string_view signature, const std::vector<HostArg>& args) override;
  // One frame of the stand-ins: a video that is playing reports how it went when its time is up.
  void Tick();
  // The local profile stands in for the platform sign-in; it is done once the settings are read.
  void SetSignedIn(bool done) { signedIn_ = done; }
  // Frames the playing video has left; -1 when none plays.
  int VideoFramesLeft() const { return videoLeft_; }
  // Closes the playing video early (the back key): no reward. False when none plays.
  bool SkipVideo();
  // Hands finished cloud answers to the module; called by the frame callback before each frame.
  void DeliverPending();
  // Headless runs wait for the answers of the previous frame, so frame counts repeat exactly.
  void SetSyncDelivery(bool sync) { syncDelivery_ = sync; }

 private:
  enum class SignIn { Ok, Fail, Never };
  enum class Video { Finished, Skipped, Unavailable };
  int ReadyGoogle();
  FolderCloudStore& Cloud();

  bool signedIn_ = true;
  SignIn signIn_ = SignIn::Ok;
  int signInDelay_ = 0;  // polls answered "still running" before the answer
  int signInPolls_ = 0;
  Video video_ = Video::Finished;
  int videoDelay_ = 120;  // frames a video plays
  int videoLeft_ = -1;    // frames until the playing video reports; -1 none playing
  bool connectNextFrame_ = false;
  bool syncDelivery_ = false;
  std::unique_ptr<FolderCloudStore> cloud_;
  NullHostBridge fallback_;
};
