/*
 * Reads content files whole and gives the loaders what they need to report errors by line. JSON is
 * parsed by jsoncpp while the raw text stays beside the tree, so JsonDoc::At can turn a value's
 * byte offset into a line; it therefore needs a Load first. CSV is split line by line and each
 * kept row carries its line number. CellInt and ValidUtf8 only answer yes or no and leave the
 * message to the caller.
 */
#include "tools/contentc/Source.h"

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

namespace contentc {

// Binary mode keeps the bytes as they are on disk, including any '\r', which SplitCsvLine drops
// later outside quotes.
bool ReadText(const std::string& path, std::string* out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  *out = ss.str();
  return true;
}

bool JsonDoc::Load(const std::string& root, const std::string& rel, Diag& diag) {
  rel_ = rel;
  if (!ReadText(root + "/" + rel, &text_)) {
    diag.Error({rel, 0}, "file missing");
    return false;
  }
  Json::CharReaderBuilder builder;
  builder["allowComments"] = true;
  builder["collectComments"] = false;
  // Without this the later of two equal keys would silently replace the earlier, for instance two
  // skills of the same name.
  builder["rejectDupKeys"] = true;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  std::string errors;
  if (!reader->parse(text_.data(), text_.data() + text_.size(), &root_, &errors)) {
    // jsoncpp writes "* Line n, Column m" first.
    int line = 0;
    const size_t at = errors.find("Line ");
    if (at != std::string::npos) line = std::atoi(errors.c_str() + at + 5);
    // Keeps the first two lines of the message, the position and the reason; the inner find
    // locates the first line break, the outer one the second.
    std::string first = errors.substr(0, errors.find('\n', errors.find('\n') + 1));
    diag.Error({rel, line}, "not valid JSON: " + first);
    return false;
  }
  return true;
}

Where JsonDoc::At(const Json::Value& v) const {
  const ptrdiff_t offset = v.getOffsetStart();
  int line = 1;
  if (offset >= 0 && static_cast<size_t>(offset) <= text_.size()) {
    for (ptrdiff_t i = 0; i < offset; ++i)
      if (text_[static_cast<size_t>(i)] == '\n') ++line;
  } else {
    line = 0;
  }
  return {rel_, line};
}

namespace {

// A doubled quote inside quotes stands for one quote: "x, ""y""",2 becomes the cells x, "y" and 2.
// Blanks around a cell are trimmed, quoted or not.
std::vector<std::string> SplitCsvLine(const std::string& line) {
  std::vector<std::string> out;
  std::string cell;
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        cell += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        cell += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      out.push_back(cell);
      cell.clear();
    } else if (c != '\r') {
      cell += c;
    }
  }
  // The last cell has no comma after it, so it is added here; a line ending in a comma gets an
  // empty last cell.
  out.push_back(cell);
  for (std::string& s : out) {
    const size_t b = s.find_first_not_of(" \t");
    const size_t e = s.find_last_not_of(" \t");
    s = b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
  }
  return out;
}

}  // namespace

bool LoadCsv(const std::string& root, const std::string& rel, std::vector<std::string>* header,
             std::vector<CsvRow>* rows, Diag& diag) {
  std::string text;
  if (!ReadText(root + "/" + rel, &text)) {
    diag.Error({rel, 0}, "file missing");
    return false;
  }
  std::istringstream in(text);
  std::string line;
  int n = 0;
  header->clear();
  rows->clear();
  while (std::getline(in, line)) {
    // Counted before the skip below, so comments and blank lines keep the reported numbers in step
    // with the file.
    ++n;
    const size_t b = line.find_first_not_of(" \t\r");
    if (b == std::string::npos || line[b] == '#') continue;
    std::vector<std::string> cells = SplitCsvLine(line);
    if (header->empty()) {
      *header = cells;
      continue;
    }
    if (cells.size() != header->size()) {
      diag.Error({rel, n}, "row has " + std::to_string(cells.size()) + " cells, the header " +
                               std::to_string(header->size()));
      // A row of the wrong width is reported and left out, yet the function still returns true;
      // callers must look at the Diag too.
      continue;
    }
    rows->push_back({n, cells});
  }
  return true;
}

// The whole cell must be consumed, so "12a" fails. The range is symmetric, which leaves out
// -2147483648.
bool CellInt(const std::string& cell, int* out) {
  if (cell.empty()) return false;
  char* end = nullptr;
  const long v = std::strtol(cell.c_str(), &end, 10);
  if (end == nullptr || *end != '\0' || v < -2147483647L || v > 2147483647L) return false;
  *out = static_cast<int>(v);
  return true;
}

bool ValidUtf8(const std::string& s) {
  size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    int extra = 0;
    if (c < 0x80) extra = 0;
    else if ((c & 0xE0) == 0xC0) extra = 1;
    else if ((c & 0xF0) == 0xE0) extra = 2;
    else if ((c & 0xF8) == 0xF0) extra = 3;
    else return false;
    // A sequence cut off by the end of the string fails here, before the loop would read past it.
    if (i + static_cast<size_t>(extra) >= s.size() && extra > 0) return false;
    for (int k = 1; k <= extra; ++k)
      if ((static_cast<unsigned char>(s[i + static_cast<size_t>(k)]) & 0xC0) != 0x80) return false;
    i += static_cast<size_t>(extra) + 1;
  }
  return true;
}

}  // namespace contentc
