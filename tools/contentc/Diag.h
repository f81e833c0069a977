#pragma once
// Errors of the content compiler: each names the source file (relative to the content folder) and
// the line, then what rule was broken.
#include <string>
#include <vector>

namespace contentc {

struct Where {
  std::string file;
  int line = 0;
};

class Diag {
 public:
  void Error(const Where& at, const std::string& message);
  bool Ok() const { return messages_.empty(); }
  const std::vector<std::string>& Messages() const { return messages_; }
  // True when some message contains `text` (tests look for the rule that was broken).
  bool Has(const std::string& text) const;

 private:
  std::vector<std::string> messages_;
};

}  // namespace contentc
