#pragma once
// The desktop's answers to the module's host calls.
#include "platform/HostBridge.h"

class DesktopHost : public IHostBridge {
 public:
  HostResult CallStatic(std::string_view method, std::string_view signature,
                        const std::vector<HostArg>& args) override;
  // The local profile stands in for the platform sign-in; it is done once the settings are read.
  void SetSignedIn(bool done) { signedIn_ = done; }

 private:
  bool signedIn_ = true;
  NullHostBridge fallback_;
};
