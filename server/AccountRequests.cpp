/*
 * Answers account requests by unwrapping a posted body from Base64, cipher and JSON, then
 * branching on its protocol number. Protocol 1 registers an account in the store, and protocol 3
 * lists the store's games. Both replies pass through Pairs and Answer, while failures leave
 * through Refuse with status 400. ReadAppsSeed reads a games list from a file using the same JSON
 * reader.
 */
#include "server/AccountRequests.h"

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

#include <json/json.h>

#include "net/AccountCodec.h"

namespace {
RequestOutcome Refuse(const std::string& why) {
  RequestOutcome r;
  r.status = 400;
  r.body = why + "\n";
  return r;
}

std::string ReplaceBase(std::string text, const std::string& base) {
  // The search resumes after the inserted text, so a base that itself contains the placeholder
  // cannot cause an endless loop. The 6 is the length of the placeholder.
  for (size_t at = text.find("{base}"); at != std::string::npos; at = text.find("{base}", at + base.size()))
    text.replace(at, 6, base);
  return text;
}

// "Name": "Value" pairs; values are digits or checked account names, so nothing needs escaping.
std::string Pairs(const std::vector<std::pair<const char*, std::string>>& pairs) {
  std::string out = "{";
  for (size_t i = 0; i < pairs.size(); ++i) {
    if (i) out += ", ";
    out += std::string("\"") + pairs[i].first + "\": \"" + pairs[i].second + "\"";
  }
  return out + "}";
}

// The result is JSON text stored as a string inside the outer object, so the writer escapes its
// quotes and a client has to parse twice.
std::string Answer(int protocol, const std::string& result) {
  Json::Value root;
  root["protocol"] = std::to_string(protocol);
  root["result"] = result;
  Json::StreamWriterBuilder w;
  w["indentation"] = "";
  return EncodeAnswerFrame(Json::writeString(w, root));
}

bool ReadJson(std::string_view text, Json::Value* root) {
  Json::CharReaderBuilder b;
  b["collectComments"] = false;
  b["stackLimit"] = 32;
  std::unique_ptr<Json::CharReader> reader(b.newCharReader());
  std::string errors;
  // The reader throws, rather than fails, on nesting deeper than its stack limit.
  try {
    return reader->parse(text.data(), text.data() + text.size(), root, &errors);
  } catch (const Json::Exception&) {
    return false;
  }
}

// A missing or non-string field becomes an empty string, which atoi turns into 0. Numbers must
// therefore arrive quoted: a bare 1 as protocol ends up as unknown.
std::string Field(const Json::Value& root, const char* name) {
  const Json::Value& v = root[name];
  return v.isString() ? v.asString() : std::string();
}
}  // namespace

// Quotes, backslashes and control bytes are refused because Pairs writes the name into JSON
// without escaping. Changing this set means changing Pairs as well.
bool IsAcceptableAccount(std::string_view account) {
  if (account.empty() || account.size() > kAccountMaxBytes) return false;
  for (char c : account) {
    // Where char is signed, bytes from 0x80 up would be negative and count as control bytes. The
    // cast lets multi-byte UTF-8 names pass.
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f || c == '"' || c == '\\') return false;
  }
  return true;
}

RequestOutcome HandleAccountRequest(std::string_view rawBody, AccountStore& store, const AccountdConfig& config,
                                    int64_t now) {
  // The raw body, not a form parser: a form decoder would turn the Base64 "+" into a space.
  constexpr std::string_view kField = "param=";
  if (rawBody.size() > kRequestBodyCap) return Refuse("body too large");
  // The field must come first, and everything after the equals sign is taken as Base64, with no
  // split at an ampersand.
  if (rawBody.substr(0, kField.size()) != kField) return Refuse("no param field");
  std::string ciphered;
  if (!DeCode64(rawBody.substr(kField.size()), kRequestJsonCap, &ciphered)) return Refuse("bad Base64");
  Json::Value req;
  // The object test matters because looking up a name in a JSON array or number makes the library
  // throw.
  if (!ReadJson(DeCrypt(ciphered, config.key), &req) || !req.isObject()) return Refuse("not JSON");
  const int protocol = std::atoi(Field(req, "protocol").c_str());
  RequestOutcome out;
  out.protocol = protocol;
  if (protocol == 1) {
    const std::string account = Field(req, "Account");
    if (!IsAcceptableAccount(account)) return Refuse("bad account");
    const int gameCode = std::atoi(Field(req, "GameCode").c_str());
    const int64_t uid = store.Register(account, gameCode, now);
    if (uid < 0) return Refuse("storage failed");
    // Set only once the store has returned an id, so a failed registration is not reported as one.
    out.registered = true;
    out.body = Answer(1, Pairs({{"Result", "1"},
                                {"UID", std::to_string(uid)},
                                {"Account", account},
                                {"nVer", std::to_string(config.version)}}));
    return out;
  }
  if (protocol == 3) {
    std::string list = "[";
    bool first = true;
    for (const AppEntry& a : store.Apps()) {
      if (!first) list += ",";
      first = false;
      // The placeholder is filled in for each answer, so the store's entries keep it and follow
      // the configured base. An empty store gives "[]".
      list += Pairs({{"GameID", std::to_string(a.gameId)},
                     {"FileName", ReplaceBase(a.fileName, config.base)},
                     {"Addr", ReplaceBase(a.addr, config.base)}});
    }
    out.body = Answer(3, list + "]");
    return out;
  }
  return Refuse("unknown protocol");
}

bool ReadAppsSeed(const std::string& path, std::vector<AppEntry>* apps, std::string* why) {
  std::ifstream f(path);
  std::stringstream text;
  text << f.rdbuf();
  Json::Value root;
  // A file that cannot be opened fails the stream test; an empty one fails in the parser.
  if (!f || !ReadJson(text.str(), &root) || !root.isArray()) {
    *why = "cannot read the games list " + path;
    return false;
  }
  for (const Json::Value& e : root) {
    if (!e.isObject() || !e["GameID"].isInt() || !e["FileName"].isString() || !e["Addr"].isString()) {
      *why = "a games list entry needs GameID, FileName and Addr";
      return false;
    }
    // Entries are appended as they pass, without clearing the vector first. If the third entry is
    // bad, the first two are already in it, so a caller must not take the list as complete after
    // false.
    apps->push_back({e["GameID"].asInt(), e["FileName"].asString(), e["Addr"].asString()});
  }
  return true;
}
