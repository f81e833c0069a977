// contentc <content folder> <asset folder> [unit list path]
// Compiles the readable content into the game's binary files; on a broken rule it prints every
// error as "file:line: message" and exits with 1, writing nothing.
#include <cstdio>

#include "tools/contentc/Compiler.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <content folder> <asset folder> [unit list path]\n", argv[0]);
    return 2;
  }
  contentc::Diag diag;
  const bool ok = contentc::Compile(argv[1], argv[2], argc > 3 ? argv[3] : "", diag);
  for (const std::string& m : diag.Messages()) std::fprintf(stderr, "content/%s\n", m.c_str());
  return ok ? 0 : 1;
}
