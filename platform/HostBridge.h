#pragma once
// The seam to the host application. The module calls the host's static methods by name and JNI-style
// signature ("()I", "(I)V", "([B)V", "()[B", ...) and the host answers; the host's own events reach
// the module through the native callbacks the shell defines. On the desktop app/ answers the calls;
// tests install a recording fake.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct HostArg {
  enum class Kind { Int, Bytes };
  Kind kind = Kind::Int;
  int64_t number = 0;
  std::string bytes;

  static HostArg Int(int64_t v) { return HostArg{Kind::Int, v, {}}; }
  static HostArg Bytes(std::string_view b) { return HostArg{Kind::Bytes, 0, std::string(b)}; }
};

struct HostResult {
  int64_t number = 0;  // the answer of "...)I" methods
  std::string bytes;   // the answer of "...)[B" methods
};

class IHostBridge {
 public:
  virtual ~IHostBridge() = default;
  virtual HostResult CallStatic(std::string_view method, std::string_view signature,
                                const std::vector<HostArg>& args) = 0;
};

// A host that answers every call harmlessly (0, no bytes) and logs it once per method.
class NullHostBridge : public IHostBridge {
 public:
  HostResult CallStatic(std::string_view method, std::string_view signature,
                        const std::vector<HostArg>& args) override;

 private:
  std::vector<std::string> logged_;
};

IHostBridge& GetHostBridge();
// Installs a host (not owned); nullptr returns to the null host.
void SetHostBridge(IHostBridge* host);

// Shorthands for the call shapes the module uses.
int HostCallInt(const char* method, const char* signature);
void HostCallVoid(const char* method, const char* signature);
void HostCallVoidInt(const char* method, const char* signature, int value);
void HostCallVoidBytes(const char* method, const char* signature, std::string_view bytes);
std::string HostCallBytes(const char* method, const char* signature);
