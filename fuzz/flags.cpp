// The program's command line: the input is split into arguments at newlines.
#include <string>
#include <vector>

#include "app/Flags.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzAssetRoot();
  std::vector<std::string> words = {"stoneharbors"};
  std::string word;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == '\n') {
      words.push_back(word);
      word.clear();
    } else if (data[i]) {
      // Zero bytes are dropped, since each word is passed on as a C string.
      word += static_cast<char>(data[i]);
    }
  }
  words.push_back(word);
  std::vector<char*> argv;
  // Pointers are taken only once words is complete; a later push_back could move the strings. The
  // closing null is not counted in argc.
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  Flags flags;
  std::string error;
  ParseFlags(static_cast<int>(words.size()), argv.data(), &flags, &error);
  return 0;
}
