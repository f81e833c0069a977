#pragma once
// Font files for family names. The serif Korean family of the module's labels resolves to an
// installed font of that family when there is one, else to a Myeongjo (serif) Korean font, else to
// any Korean font, else to any font at all.
#include <string>

std::string FontFileForFamily(const std::string& family);
std::string FontFileDefaultKorean();
