#pragma once
// The character set of the bitmap font.
#include <cstdint>
#include <set>
#include <string>

// ASCII, the KS X 1001 symbol row, the Hangul compatibility letters and the 2,350 Hangul syllables
// of KS X 1001 (in its order, through iconv from EUC-KR).
void AddBaseCharacters(std::set<uint32_t>* out);
// Every character inside the string literals of a C++ source text.
void AddLiteralCharacters(const std::string& source, std::set<uint32_t>* out);
// Every non-ASCII character of a text.
void AddAllCharacters(const std::string& text, std::set<uint32_t>* out);
