#pragma once
// The desktop's answers to the module's host calls.
#include <memory>

#include "app/CloudStore.h"
#include "platform/HostBridge.h"

class DesktopHost : public IHostBridge {
 public:
  HostResult CallStatic(std::string_view method, std::string_view signature,
                        const std::vector<HostArg>& args) override;
  // The local profile stands in for the platform sign-in; it is done once the settings are read.
  void SetSignedIn(bool done) { signedIn_ = done; }
  // Hands finished cloud answers to the module; called by the frame callback before each frame.
  void DeliverPending();
  // Headless runs wait for the answers of the previous frame, so frame counts repeat exactly.
  void SetSyncDelivery(bool sync) { syncDelivery_ = sync; }

 private:
  FolderCloudStore& Cloud();

  bool signedIn_ = true;
  bool connectNextFrame_ = false;
  bool syncDelivery_ = false;
  std::unique_ptr<FolderCloudStore> cloud_;
  NullHostBridge fallback_;
};
