#pragma once
// The account server's one route: a form body "param=" + Base64 of the ciphered JSON request, answered
// with the LZF answer frame of {"protocol":"N","result":"TEXT"}. The result texts write every pair as
// "Name": "Value" (one space after the colon), which the game's reader expects.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "server/AccountStore.h"

constexpr size_t kRequestBodyCap = 16 * 1024;  // the whole form body
constexpr size_t kRequestJsonCap = 8 * 1024;   // the deciphered JSON
constexpr size_t kAccountMaxBytes = 99;

struct AccountdConfig {
  std::string key;      // the cipher key (never logged)
  int version = 6;      // the newest game version, answered as "nVer"
  std::string base;     // "http://127.0.0.1:PORT": replaces "{base}" in the games table
};

struct RequestOutcome {
  int status = 200;      // 400 for a request that cannot be read
  std::string body;      // the answer frame, or the reason for a 400
  int protocol = 0;
  bool registered = false;
};

RequestOutcome HandleAccountRequest(std::string_view rawBody, AccountStore& store, const AccountdConfig& config,
                                    int64_t now);

// An account name the server stores: 1..99 printable bytes (UTF-8 allowed), no '"', '\' or control byte.
bool IsAcceptableAccount(std::string_view account);

// The games to advertise from a JSON array of {"GameID", "FileName", "Addr"}.
bool ReadAppsSeed(const std::string& path, std::vector<AppEntry>* apps, std::string* why);
