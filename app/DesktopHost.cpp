/*
 * Answers the module's host calls from settings read once in the constructor, plus a folder store
 * for cloud saves. CallStatic replies at once or only notes a request; the outcome then comes
 * through a Native_ callback or a later poll. Tick counts down a playing video and reports its
 * end, and DeliverPending completes a sign-in and passes on cloud answers, so both must run every
 * frame.
 */
#include "app/DesktopHost.h"

#include "app/Settings.h"
#include "platform/Log.h"
#include "shell/AdCallbacks.h"

DesktopHost::DesktopHost() {
  const Settings& s = GetSettings();
  const std::string signIn = s.Get("signin_answer");
  if (signIn == "fail")
    signIn_ = SignIn::Fail;
  else if (signIn == "none")
    signIn_ = SignIn::Never;
  else if (signIn != "ok")
    LOG_WARN("SETTINGS", "signin_answer \"%s\" is not ok, fail or none: ok", signIn.c_str());
  // signin_fails = 1 is the older way to ask for a failure.
  if (s.GetInt("signin_fails", 0) == 1) signIn_ = SignIn::Fail;
  signInDelay_ = s.GetInt("signin_delay_frames", 0);
  if (signInDelay_ < 0) signInDelay_ = 0;
  const std::string video = s.Get("video_answer");
  if (video == "skipped")
    video_ = Video::Skipped;
  else if (video == "unavailable")
    video_ = Video::Unavailable;
  else if (video != "finished")
    LOG_WARN("SETTINGS", "video_answer \"%s\" is not finished, skipped or unavailable: finished", video.c_str());
  videoDelay_ = s.GetInt("video_delay_frames", 120);
  if (videoDelay_ < 0) videoDelay_ = 0;
}

FolderCloudStore& DesktopHost::Cloud() {
  if (!cloud_) {
    // Built on the first cloud request, so a run without one has no worker thread. SetFailing
    // comes before any job is queued, since the worker reads that flag without the lock.
    cloud_ = std::make_unique<FolderCloudStore>(GetSettings().Get("cloud_dir"), GetSettings().Get("signin_id"));
    cloud_->SetFailing(GetSettings().GetInt("cloud_fails", 0) == 1);
  }
  return *cloud_;
}

int DesktopHost::ReadyGoogle() {
  // The delay counts polls, not frames: with signin_delay_frames 3 the first three calls return 0
  // and the fourth gives the real answer.
  if (signInPolls_ < signInDelay_) {
    ++signInPolls_;
    return 0;
  }
  switch (signIn_) {
    case SignIn::Fail: return 2;
    case SignIn::Never: return 0;
    case SignIn::Ok: break;
  }
  return signedIn_ ? 1 : 0;
}

HostResult DesktopHost::CallStatic(std::string_view method, std::string_view signature,
                                   const std::vector<HostArg>& args) {
  HostResult r;
  if (method == "ReadyGoogle") {
    r.number = ReadyGoogle();
    return r;
  }
  if (method == "PhoneInfo") {
    r.bytes = GetSettings().Get("device_number");
    return r;
  }
  if (method == "PlayUnityAd" || method == "PlayAd") {
    if (videoLeft_ >= 0) {
      LOG_DEBUG("HOST", "a video is already playing");
      return r;
    }
    // An unavailable video gets 0, not -1, so the next Tick still reports it.
    videoLeft_ = video_ == Video::Unavailable ? 0 : videoDelay_;
    LOG_INFO("HOST", "video requested; it reports in %d frames", videoLeft_);
    if (video_ != Video::Unavailable) Native_startAD();
    return r;
  }
  if (method == "googleConnect") {
    // Only noted here; signedIn_ changes in the next DeliverPending, so ReadyGoogle cannot turn to
    // 1 within this call.
    connectNextFrame_ = signIn_ == SignIn::Ok;
    return r;
  }
  if (method == "SaveGoogle" || method == "LoadGoogle") {
    // Answered by the folder store's worker, delivered on a later frame (DeliverPending).
    const bool save = method == "SaveGoogle";
    if (args.empty() || args[0].kind != HostArg::Kind::Bytes || (save && args.size() < 2)) {
      LOG_ERROR("CLOUD", "%.*s called without its arguments", static_cast<int>(method.size()), method.data());
      return r;
    }
    if (save) {
      Cloud().Save(args[0].bytes, args[1].bytes);
      // Says only that the save was queued; whether it worked arrives through
      // Native_SendSaveResult.
      r.number = 1;
    } else {
      Cloud().Load(args[0].bytes);
    }
    return r;
  }
  // Calls the desktop does not serve yet are answered harmlessly.
  return fallback_.CallStatic(method, signature, args);
}

void DesktopHost::Tick() {
  if (videoLeft_ < 0) return;
  // Reports on the call that finds 0: from 2, two calls count down to 0 and the third reports. The
  // decrement has then already left -1, so the callback may request a new video without being
  // refused as already playing.
  if (videoLeft_-- > 0) return;
  switch (video_) {
    case Video::Finished: Native_endAD(); break;
    case Video::Skipped: Native_SkippAd(); break;
    case Video::Unavailable: Native_UnableAD(); break;
  }
}

bool DesktopHost::SkipVideo() {
  if (videoLeft_ < 0 || video_ == Video::Unavailable) return false;
  // Cleared before the callback, so Tick does not report the same video a second time.
  videoLeft_ = -1;
  Native_SkippAd();
  return true;
}

void DesktopHost::DeliverPending() {
  if (connectNextFrame_) {
    connectNextFrame_ = false;
    signedIn_ = true;
  }
  if (cloud_) cloud_->DeliverPending(syncDelivery_);
}
