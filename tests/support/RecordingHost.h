#pragma once
// A host that records every call and answers from a script per method.
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/HostBridge.h"

class RecordingHost : public IHostBridge {
 public:
  struct Call {
    std::string method, signature;
    std::vector<HostArg> args;
  };
  HostResult CallStatic(std::string_view method, std::string_view signature,
                        const std::vector<HostArg>& args) override;
  // Answers given in order; the last one repeats once the queue is down to it.
  void Answer(const std::string& method, std::vector<int64_t> numbers);
  void AnswerBytes(const std::string& method, const std::string& bytes);
  int CountCalls(const std::string& method) const;

  std::vector<Call> calls;

 private:
  std::map<std::string, std::deque<int64_t>> numbers_;
  std::map<std::string, std::string> bytes_;
};

// Installs itself for the lifetime of the object.
class ScopedHost {
 public:
  explicit ScopedHost(IHostBridge* host) { SetHostBridge(host); }
  ~ScopedHost() { SetHostBridge(nullptr); }
};
