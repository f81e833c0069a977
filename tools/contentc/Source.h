#pragma once
// Reading the content sources: JSON with comments (through jsoncpp, with the line of every value)
// and CSV tables (comma separated, '#' comment lines, double quotes for fields holding commas).
#include <json/json.h>

#include <string>
#include <vector>

#include "tools/contentc/Diag.h"

namespace contentc {

class JsonDoc {
 public:
  // Parses `root/rel`; a missing file or a syntax error is reported and gives false.
  bool Load(const std::string& root, const std::string& rel, Diag& diag);
  const Json::Value& Root() const { return root_; }
  Where At(const Json::Value& v) const;
  const std::string& Name() const { return rel_; }

 private:
  std::string rel_;
  std::string text_;
  Json::Value root_;
};

struct CsvRow {
  int line = 0;
  std::vector<std::string> cells;
};

// Reads a CSV file; the first non-comment row is the header. False when missing.
bool LoadCsv(const std::string& root, const std::string& rel, std::vector<std::string>* header,
             std::vector<CsvRow>* rows, Diag& diag);

// Whole-file text read; false when missing.
bool ReadText(const std::string& path, std::string* out);

// Integer parse of a CSV cell; reports and gives false for anything else.
bool CellInt(const std::string& cell, int* out);

// Byte length of valid UTF-8 (false for broken sequences).
bool ValidUtf8(const std::string& s);

}  // namespace contentc
