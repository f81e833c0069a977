/*
 * Keeps each error as one text, "file:line: message", dropping the line number when it is 0, as
 * whole-file errors pass it.
 */
#include "tools/contentc/Diag.h"

namespace contentc {

void Diag::Error(const Where& at, const std::string& message) {
  std::string m = at.file;
  if (at.line > 0) m += ":" + std::to_string(at.line);
  messages_.push_back(m + ": " + message);
}

bool Diag::Has(const std::string& text) const {
  for (const std::string& m : messages_)
    if (m.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace contentc
