// A child process that saves with the real save queue, for the crash and disk-full tests:
//   save_child soak DIR START        print "READY", then save every section and the option file for
//                                    START, START+1, ... printing "GEN g" after each round, until killed
//   save_child diskfull DIR LIMIT    save generation 1, then generation 2 under a file-size limit
//                                    of LIMIT bytes; report, wait for a line on stdin, lift the
//                                    limit and retry
#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "SavePattern.h"
#include "save/FileManager.h"
#include "save/OptionFile.h"

OptionValues& PatternOptionValues();

namespace {
void QueueAll() {
  for (int s = kSecParty; s <= kSecMission; ++s) g_FileManager->SaveSection(s);
}

int Soak(const std::string& dir, int start) {
  printf("READY\n");
  fflush(stdout);
  for (int g = start;; ++g) {
    FillGeneration(g);
    QueueAll();
    g_FileManager->FastProcess();
    if (g_FileManager->ErrorFlag() || !SaveOptionFile(dir, PatternOptionValues())) {
      printf("ERROR %d\n", g);
      return 1;
    }
    printf("GEN %d\n", g);
    fflush(stdout);
  }
}

int DiskFull(const std::string& dir, long limit) {
  signal(SIGXFSZ, SIG_IGN);
  FillGeneration(1);
  QueueAll();
  g_FileManager->FastProcess();
  printf("SAVED 1 error=%d\n", g_FileManager->ErrorFlag());
  struct rlimit lim {};
  getrlimit(RLIMIT_FSIZE, &lim);
  const rlim_t hard = lim.rlim_max;
  lim.rlim_cur = static_cast<rlim_t>(limit);
  setrlimit(RLIMIT_FSIZE, &lim);
  FillGeneration(2);
  QueueAll();
  g_FileManager->FastProcess();
  printf("LIMITED error=%d section=%d pending=%d\n", g_FileManager->ErrorFlag(),
         g_FileManager->EntrySection(g_FileManager->Current()), g_FileManager->Count());
  fflush(stdout);
  char line[16];
  if (!fgets(line, sizeof line, stdin)) return 1;
  lim.rlim_cur = hard;
  setrlimit(RLIMIT_FSIZE, &lim);
  g_FileManager->ReTry();  // the touch on the retry box
  g_FileManager->FastProcess();
  printf("RETRIED error=%d pending=%d\n", g_FileManager->ErrorFlag(), g_FileManager->Count());
  return 0;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    fprintf(stderr, "usage: save_child soak DIR START | diskfull DIR LIMIT\n");
    return 2;
  }
  const std::string mode = argv[1], dir = argv[2];
  SetUpPatternWorld(dir);
  if (mode == "soak") return Soak(dir, atoi(argv[3]));
  if (mode == "diskfull") return DiskFull(dir, atol(argv[3]));
  return 2;
}
