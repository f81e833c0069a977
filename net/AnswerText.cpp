/*
 * Reads values and lists out of answer texts and writes request bodies. The outer answer goes
 * through JsonCpp, while ParseFromString and SplitAppList scan their text by hand and do not undo
 * JSON escapes. Copies into fixed buffers go through CopyUtf8Bounded, which keeps them terminated
 * and ends them on whole characters.
 */
#include "net/AnswerText.h"

#include <cstdlib>
#include <cstring>
#include <memory>

#include <json/json.h>

namespace {
// The length of the longest prefix of s within max bytes that ends on a character boundary.
size_t Utf8Prefix(std::string_view s, size_t max) {
  if (s.size() <= max) return s.size();
  // s[n] is the first byte left out. While it continues a character, the cut moves back: a
  // two-byte character with max 1 gives length 0.
  size_t n = max;
  while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
  return n;
}

void AppendJsonString(std::string* out, std::string_view s) {
  out->push_back('"');
  for (char ch : s) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      out->push_back('\\');
      out->push_back(ch);
    } else if (c < 0x20) {
      char esc[8];
      std::snprintf(esc, sizeof esc, "\\u%04x", c);
      out->append(esc);
    } else {
      out->push_back(ch);
    }
  }
  out->push_back('"');
}
}  // namespace

void CopyUtf8Bounded(char* dst, size_t dstSize, std::string_view src) {
  if (!dst || dstSize == 0) return;
  // The text ends at its first NUL, as a reader of the C string would see it.
  const size_t nul = src.find('\0');
  if (nul != std::string_view::npos) src = src.substr(0, nul);
  const size_t n = Utf8Prefix(src, dstSize - 1);
  std::memcpy(dst, src.data(), n);
  dst[n] = '\0';
}

bool ParseFromString(char* out, size_t outSize, std::string_view text, std::string_view name) {
  if (name.empty()) return false;
  for (size_t at = text.find(name); at != std::string_view::npos; at = text.find(name, at + 1)) {
    const size_t end = at + name.size();
    // The name must stand alone in quotes before a colon: "Id" inside "UserId" has 'r' before it
    // and is passed over.
    if (at == 0 || text[at - 1] != '"' || end + 1 >= text.size() || text[end] != '"' || text[end + 1] != ':')
      continue;
    // Skips the closing quote, the colon, the space and the opening quote: in "Id": "ab" the name
    // ends at 3 and the value starts at 7.
    const size_t start = end + 4;
    if (start > text.size()) return false;
    size_t stop = text.find('"', start);
    if (stop == std::string_view::npos) stop = text.size();
    CopyUtf8Bounded(out, outSize, text.substr(start, stop - start));
    return true;
  }
  return false;
}

// Only '}' stores an entry, so text after the last one is dropped: "[{ab}{}{cd" gives just "ab".
std::vector<std::string> SplitAppList(std::string_view text) {
  std::vector<std::string> entries;
  std::string cur;
  for (size_t i = 0; i < text.size() && entries.size() < kAppEntryMax; ++i) {
    const char c = text[i];
    if (c == '\n' || c == ']') continue;
    if (c == '[' || c == '{') {
      cur.clear();
      continue;
    }
    if (c == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      ++i;
      continue;
    }
    if (c == '}') {
      if (!cur.empty()) entries.push_back(cur);
      cur.clear();
      continue;
    }
    if (cur.size() < kAppEntryBytes) cur.push_back(c);
  }
  return entries;
}

// Names are neither sorted nor merged; an empty list gives "{}".
std::string RequestJson(const std::vector<std::pair<std::string, std::string>>& pairs) {
  std::string out = "{";
  for (size_t i = 0; i < pairs.size(); ++i) {
    if (i) out.push_back(',');
    AppendJsonString(&out, pairs[i].first);
    out.push_back(':');
    AppendJsonString(&out, pairs[i].second);
  }
  out.push_back('}');
  return out;
}

int ParseOuterAnswer(std::string_view text, int* protocol, std::string* result) {
  Json::CharReaderBuilder builder;
  builder["collectComments"] = false;
  builder["stackLimit"] = 64;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value root;
  std::string errors;
  // The reader throws, rather than fails, on nesting deeper than its stack limit.
  try {
    // The object test also guards the lookups below, since JsonCpp throws when a name is looked up
    // in an array or a string.
    if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors) || !root.isObject())
      return kAnswerNotJson;
  } catch (const Json::Exception&) {
    return kAnswerNotJson;
  }
  const Json::Value& p = root["protocol"];
  int number = 0;
  if (p.isString()) {
    char* end = nullptr;
    const long v = std::strtol(p.asCString(), &end, 10);
    // strtol stops at the first other character, so "12x" counts as 12; values outside 1..999999
    // become 0 and are refused below.
    number = v > 0 && v < 1000000 ? static_cast<int>(v) : 0;
  } else if (p.isInt()) {
    number = p.asInt();
  }
  if (number <= 0) return kAnswerNoProtocol;
  *protocol = number;
  const Json::Value& r = root["result"];
  *result = r.isString() ? r.asString() : std::string();
  return 0;
}

std::string MaskSecret(std::string_view secret) {
  // The first two characters, whole.
  size_t n = 0;
  // Each round takes one lead byte and its continuation bytes, so two Korean characters show six
  // bytes.
  for (int chars = 0; n < secret.size() && chars < 2; ++chars)
    for (++n; n < secret.size() && (static_cast<unsigned char>(secret[n]) & 0xC0) == 0x80;) ++n;
  return std::string(secret.substr(0, n)) + "..(" + std::to_string(secret.size()) + ")";
}
