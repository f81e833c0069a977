// The real save queue in a child process: killed with SIGKILL at random moments it never leaves a
// torn section, and under a file-size limit it fails its large sections, keeps their old files
// and saves them on the retry once the limit is gone.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <random>
#include <thread>

#include "SaveFixture.h"

namespace {
struct Child {
  pid_t pid = -1;
  int out = -1;  // its stdout
  int in = -1;   // its stdin
};

Child Spawn(const std::vector<std::string>& args) {
  int outPipe[2], inPipe[2];
  if (pipe(outPipe) != 0 || pipe(inPipe) != 0) return {};
  Child c;
  c.pid = fork();
  if (c.pid == 0) {
    dup2(outPipe[1], 1);
    dup2(inPipe[0], 0);
    close(outPipe[0]);
    close(inPipe[1]);
    std::vector<char*> argv;
    std::string bin = SAVE_CHILD_BINARY;
    argv.push_back(bin.data());
    std::vector<std::string> copy = args;
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(bin.c_str(), argv.data());
    _exit(127);
  }
  close(outPipe[1]);
  close(inPipe[0]);
  c.out = outPipe[0];
  c.in = inPipe[1];
  return c;
}

std::string ReadAll(int fd) {
  std::string s;
  char buf[4096];
  ssize_t n;
  while ((n = read(fd, buf, sizeof buf)) > 0) s.append(buf, static_cast<size_t>(n));
  return s;
}

std::string ReadLine(int fd) {
  std::string s;
  char ch;
  while (read(fd, &ch, 1) == 1 && ch != '\n') s += ch;
  return s;
}

// The last "GEN g" the child printed, or -1.
int LastGeneration(const std::string& out) {
  int last = -1;
  size_t at = 0;
  while ((at = out.find("GEN ", at)) != std::string::npos) {
    last = atoi(out.c_str() + at + 4);
    at += 4;
  }
  return last;
}

class KillSoak : public SaveTest {};

TEST_F(KillSoak, KilledSavesAreNeverTorn) {
  const char* env = std::getenv("SAVE_SOAK_KILLS");
  const int kills = env ? atoi(env) : 40;
  std::map<std::pair<int, int>, std::string> texts;  // (section, generation) -> text
  auto text = [&](int s, int g) -> const std::string& {
    auto key = std::make_pair(s, g);
    auto it = texts.find(key);
    if (it == texts.end()) it = texts.emplace(key, s == 0 ? PatternOption(g) : PatternText(s, g)).first;
    return it->second;
  };
  // Generation 0 on disk first, written by the same queue.
  FillGeneration(0);
  for (int s = kSecParty; s <= kSecMission; ++s) Write(SectionName(s), text(s, 0));
  Write("option", text(0, 0));
  std::map<int, int> onDisk;  // section (0 = option) -> generation found last time
  for (int s = 0; s <= kSecMission; ++s) onDisk[s] = 0;

  std::mt19937 rng(12345);
  std::uniform_int_distribution<int> delay(1, 40);
  int start = 1, torn = 0, progressed = 0, changed = 0;
  for (int k = 0; k < kills; ++k) {
    Child c = Spawn({"soak", dir.string(), std::to_string(start)});
    ASSERT_GT(c.pid, 0);
    // The kill lands while the child saves, not while it starts.
    ASSERT_EQ(ReadLine(c.out), "READY");
    std::this_thread::sleep_for(std::chrono::milliseconds(delay(rng)));
    kill(c.pid, SIGKILL);
    int status = 0;
    waitpid(c.pid, &status, 0);
    const std::string out = ReadAll(c.out);
    close(c.out);
    close(c.in);
    ASSERT_EQ(out.find("ERROR"), std::string::npos) << out;
    const int last = LastGeneration(out);
    for (int s = 0; s <= kSecMission; ++s) {
      const std::string name = s == 0 ? "option" : SectionName(s);
      const std::string bytes = File(name);
      std::vector<int> candidates = {onDisk[s]};
      if (last >= start) candidates.push_back(last);
      candidates.push_back(last >= start ? last + 1 : start);
      bool found = false;
      for (int g : candidates) {
        if (bytes == text(s, g)) {
          found = true;
          if (onDisk[s] != g) ++changed;
          onDisk[s] = g;
          break;
        }
      }
      if (!found) {
        ++torn;
        ADD_FAILURE() << "kill " << k << ": " << name << " matches no generation (" << bytes.size() << " bytes)";
      }
      // The real loader reads it with its full field count.
      if (s != 0) {
        SectionFields f;
        ASSERT_TRUE(f.Parse(bytes));
        SectionFields expected;
        ASSERT_TRUE(expected.Parse(text(s, onDisk[s])));
        EXPECT_EQ(f.Count(), expected.Count()) << name;
      }
    }
    if (last >= start) ++progressed;
    start = (last >= start ? last : start) + 2;
    texts.clear();
  }
  printf("kill -9 soak: %d kills, %d after a completed round, %d files replaced, %d torn sections\n", kills,
         progressed, changed, torn);
  EXPECT_EQ(torn, 0);
  EXPECT_GT(changed, 0);  // the kills met a child that was writing
}

TEST_F(SaveTest, AFullDiskKeepsTheOldSaveAndTheRetrySavesTheNewOne) {
  const long limit = 1000;
  // The sections of generation 2 that the limit refuses; the queue stops at the first of them.
  int firstLarge = 0, large = 0;
  for (int s = kSecParty; s <= kSecMission; ++s)
    if (static_cast<long>(PatternText(s, 2).size()) > limit) {
      ++large;
      if (!firstLarge) firstLarge = s;
    }
  ASSERT_GE(large, 2) << "only section " << firstLarge << " is above the limit";
  Child c = Spawn({"diskfull", dir.string(), std::to_string(limit)});
  ASSERT_GT(c.pid, 0);
  EXPECT_EQ(ReadLine(c.out), "SAVED 1 error=0");
  const std::string limited = ReadLine(c.out);
  EXPECT_NE(limited.find("error=1"), std::string::npos) << limited;  // the retry box is up
  EXPECT_NE(limited.find("section=" + std::to_string(firstLarge) + " "), std::string::npos) << limited;
  // Sections before the failed one are new, the failed one and the rest are old, byte for byte.
  for (int s = kSecParty; s <= kSecMission; ++s)
    EXPECT_EQ(File(SectionName(s)), PatternText(s, s < firstLarge ? 2 : 1)) << SectionName(s);
  for (const auto& e : std::filesystem::directory_iterator(dir))
    EXPECT_NE(e.path().extension(), ".tmp") << e.path();
  ASSERT_EQ(write(c.in, "go\n", 3), 3);
  const std::string retried = ReadLine(c.out);
  EXPECT_EQ(retried, "RETRIED error=0 pending=0");
  int status = 0;
  waitpid(c.pid, &status, 0);
  close(c.out);
  close(c.in);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  for (int s = kSecParty; s <= kSecMission; ++s)
    EXPECT_EQ(File(SectionName(s)), PatternText(s, 2)) << SectionName(s);
}
}  // namespace
