#pragma once
// Reading the account server's answers and writing its requests. The answers' inner texts put one
// space between a name's colon and its quoted value ("Name": "Value"); the readers rely on that.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Finds the first "name": and copies the value that starts four characters after the name's end, up
// to the next double quote, into out (at most outSize - 1 bytes, cut at a UTF-8 boundary, always
// terminated). Out is left unchanged when the name is missing or the text ends before the value.
// True when a value was copied.
bool ParseFromString(char* out, size_t outSize, std::string_view text, std::string_view name);

// The entries of a game-list text: line feeds and ']' are skipped, '[' or '{' starts an entry, a
// backslash-n pair is dropped, '}' ends a non-empty entry. At most kAppEntryMax entries of at most
// kAppEntryBytes bytes each; the rest of a longer entry is dropped.
constexpr size_t kAppEntryMax = 100;
constexpr size_t kAppEntryBytes = 999;
std::vector<std::string> SplitAppList(std::string_view text);

// A request body: a compact JSON object of the pairs in order, every value a string.
std::string RequestJson(const std::vector<std::pair<std::string, std::string>>& pairs);

// The outer answer {"protocol":"N","result":"TEXT"}. Returns 0 with protocol and result filled;
// 1779 when the text is not JSON; 1778 when "protocol" is missing or not a positive number.
constexpr int kAnswerNotJson = 1779;
constexpr int kAnswerNoProtocol = 1778;
int ParseOuterAnswer(std::string_view text, int* protocol, std::string* result);

// A secret (sign-in id, account, device number) as logs may show it: its length and first two
// characters, "de..(14)".
std::string MaskSecret(std::string_view secret);

// Copies at most dstSize - 1 bytes of src into dst, cut at a UTF-8 character boundary, terminated.
void CopyUtf8Bounded(char* dst, size_t dstSize, std::string_view src);
