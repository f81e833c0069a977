/*
 * Routes calls by method name to the installed host, with a null host as the default so that
 * g_host is never null. The shorthand functions wrap their argument in a HostArg and pick the
 * number or the bytes from the answer.
 */
#include "platform/HostBridge.h"

#include <algorithm>

#include "platform/Log.h"

namespace {
NullHostBridge g_nullHost;
IHostBridge* g_host = &g_nullHost;
}  // namespace

HostResult NullHostBridge::CallStatic(std::string_view method, std::string_view signature,
                                      const std::vector<HostArg>&) {
  std::string key(method);
  // The key is the method name alone, so a second signature of the same method is not logged.
  if (std::find(logged_.begin(), logged_.end(), key) == logged_.end()) {
    logged_.push_back(key);
    // A string_view need not end in a zero byte, hence the explicit length.
    LOG_DEBUG("HOST", "no host for %s %.*s; answering 0", key.c_str(), static_cast<int>(signature.size()),
              signature.data());
  }
  return {};
}

IHostBridge& GetHostBridge() { return *g_host; }
void SetHostBridge(IHostBridge* host) { g_host = host ? host : &g_nullHost; }

int HostCallInt(const char* method, const char* signature) {
  return static_cast<int>(g_host->CallStatic(method, signature, {}).number);
}
void HostCallVoid(const char* method, const char* signature) { g_host->CallStatic(method, signature, {}); }
void HostCallVoidInt(const char* method, const char* signature, int value) {
  g_host->CallStatic(method, signature, {HostArg::Int(value)});
}
void HostCallVoidBytes(const char* method, const char* signature, std::string_view bytes) {
  g_host->CallStatic(method, signature, {HostArg::Bytes(bytes)});
}
std::string HostCallBytes(const char* method, const char* signature) {
  return g_host->CallStatic(method, signature, {}).bytes;
}
