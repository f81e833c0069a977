#pragma once
// The account server's body formats, shared by the game and the reference server: the additive
// cipher over the request's JSON, Base64, and the answer frame (plain length, compressed length,
// LZF data). Every length in a frame is checked against the body and a cap before it is used.
#include <cstddef>
#include <string>
#include <string_view>

// The key both sides use unless the setting "cipher_key" names another: 46 printable characters.
constexpr std::string_view kDefaultCipherKey = "mossgate:stoneharbors/account#key-2026.v1!warr";
constexpr size_t kCipherKeyLength = 46;
static_assert(kDefaultCipherKey.size() == kCipherKeyLength);

// 46 printable ASCII characters (space to '~').
bool IsValidCipherKey(std::string_view key);

// c = (b + k[i mod 46]) mod 256, a 0 written as k[i mod 46]: the output has the input's length and no
// zero byte. The key must be valid.
std::string EnCrypt(std::string_view text, std::string_view key);
// The inverse for texts without NUL bytes: c == k gives 256 - k, otherwise (c - k) mod 256.
std::string DeCrypt(std::string_view data, std::string_view key);

// Standard Base64 with "=" padding.
std::string EnCode64(std::string_view data);
// Strict: only the alphabet, whole groups of four, padding only at the end. False on anything else
// or when the decoded size would pass `cap`.
bool DeCode64(std::string_view text, size_t cap, std::string* out);

// The largest plain answer a client accepts.
constexpr size_t kAnswerPlainCap = 1 << 20;

// Builds the answer frame for a plain text (the server's side).
std::string EncodeAnswerFrame(std::string_view plain);
// Reads an answer frame: at least 8 bytes, 0 < compressed <= body - 8, 0 < plain <= cap, and the data
// must decompress to exactly the plain length. False with the reason in *why otherwise.
bool DecodeAnswerFrame(std::string_view body, size_t cap, std::string* plain, std::string* why);
