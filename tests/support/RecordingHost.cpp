/*
 * Logs every call in order, then builds the result from scripts kept by method name; the signature
 * is recorded but plays no part in the choice.
 */
#include "RecordingHost.h"

HostResult RecordingHost::CallStatic(std::string_view method, std::string_view signature,
                                     const std::vector<HostArg>& args) {
  calls.push_back({std::string(method), std::string(signature), args});
  HostResult r;
  auto it = numbers_.find(std::string(method));
  if (it != numbers_.end() && !it->second.empty()) {
    // Given 5 and 6, the calls get 5, 6, 6 and so on. A method without a script gets a default
    // HostResult.
    r.number = it->second.front();
    if (it->second.size() > 1) it->second.pop_front();
  }
  auto b = bytes_.find(std::string(method));
  if (b != bytes_.end()) r.bytes = b->second;
  return r;
}

void RecordingHost::Answer(const std::string& method, std::vector<int64_t> numbers) {
  // Replaces what was left of an earlier script.
  numbers_[method] = std::deque<int64_t>(numbers.begin(), numbers.end());
}

void RecordingHost::AnswerBytes(const std::string& method, const std::string& bytes) { bytes_[method] = bytes; }

int RecordingHost::CountCalls(const std::string& method) const {
  int n = 0;
  for (const auto& c : calls) n += c.method == method;
  return n;
}
