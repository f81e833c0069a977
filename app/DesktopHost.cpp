#include "app/DesktopHost.h"

#include "app/Settings.h"
#include "platform/Log.h"

HostResult DesktopHost::CallStatic(std::string_view method, std::string_view signature,
                                   const std::vector<HostArg>& args) {
  HostResult r;
  if (method == "ReadyGoogle") {
    // signin_fails = 1 makes the local sign-in report a failure (to see the game's failure path).
    r.number = GetSettings().GetInt("signin_fails", 0) == 1 ? 2 : signedIn_ ? 1 : 0;
    return r;
  }
  if (method == "PhoneInfo") {
    r.bytes = GetSettings().Get("device_number");
    return r;
  }
  // Calls the desktop does not serve yet are answered harmlessly.
  return fallback_.CallStatic(method, signature, args);
}
