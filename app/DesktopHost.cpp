#include "app/DesktopHost.h"

#include "app/Settings.h"
#include "platform/Log.h"
#include "shell/MainFrame.h"

FolderCloudStore& DesktopHost::Cloud() {
  if (!cloud_)
    cloud_ = std::make_unique<FolderCloudStore>(GetSettings().Get("cloud_dir"), GetSettings().Get("signin_id"));
  return *cloud_;
}

HostResult DesktopHost::CallStatic(std::string_view method, std::string_view signature,
                                   const std::vector<HostArg>& args) {
  HostResult r;
  const bool signInFails = GetSettings().GetInt("signin_fails", 0) == 1;
  if (method == "ReadyGoogle") {
    // signin_fails = 1 makes the local sign-in report a failure (to see the game's failure path).
    r.number = signInFails ? 2 : signedIn_ ? 1 : 0;
    return r;
  }
  if (method == "PhoneInfo") {
    r.bytes = GetSettings().Get("device_number");
    return r;
  }
  if (method == "googleConnect") {
    connectNextFrame_ = !signInFails;
    return r;
  }
  if (method == "SaveGoogle" || method == "LoadGoogle") {
    const bool save = method == "SaveGoogle";
    if (args.empty() || args[0].kind != HostArg::Kind::Bytes || (save && args.size() < 2)) {
      LOG_ERROR("CLOUD", "%.*s called without its arguments", static_cast<int>(method.size()), method.data());
      return r;
    }
    if (save) {
      Cloud().Save(args[0].bytes, args[1].bytes);
      r.number = 1;
    } else {
      Cloud().Load(args[0].bytes);
    }
    return r;
  }
  // Calls the desktop does not serve yet are answered harmlessly.
  return fallback_.CallStatic(method, signature, args);
}

void DesktopHost::DeliverPending() {
  if (connectNextFrame_) {
    connectNextFrame_ = false;
    signedIn_ = true;
  }
  if (cloud_) cloud_->DeliverPending(syncDelivery_);
}
