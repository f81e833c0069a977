// The content compiler on small bad sources: each broken rule stops the build with the file and
// line of the fault. Every case is the shipped content with one change.
#ifdef STONEHARBORS_CONTENTC
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/contentc/Compiler.h"

namespace {

namespace fs = std::filesystem;

// Gives each test a scratch folder of its own, named after the process and the test so that
// parallel runs do not collide. Tests that break a rule call FreshCopy, then Replace, then compile
// the altered copy.
class CompilerRules : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("contentc-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an earlier run with the same process id may have left. The folder is not created
    // here; FreshCopy or the compiler has to do that.
    fs::remove_all(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Starts again from the shipped sources, so one case's change never reaches the next. Wiping the
  // whole folder also removes any "out" that an earlier case produced, which the check for written
  // output depends on.
  void FreshCopy() {
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy(STONEHARBORS_CONTENT_DIR, dir / "content", fs::copy_options::recursive);
  }
  // Reads in binary so that comparisons are byte for byte. A file that cannot be opened comes back
  // as an empty string.
  static std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  // Replaces the first `from` in a source file; returns the line it was on.
  int Replace(const std::string& rel, const std::string& from, const std::string& to) {
    const fs::path p = dir / "content" / rel;
    std::string text = Read(p);
    // Only the first match is changed, so the searched text must be long enough to hit the
    // intended place first.
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << rel << " lacks " << from;
    // EXPECT_NE does not end the function, and text.replace would throw on npos.
    if (at == std::string::npos) return 0;
    text.replace(at, from.size(), to);
    // The unnamed stream closes at the end of this statement, so the compiler reads the complete
    // file afterwards.
    std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
    int line = 1;
    for (size_t i = 0; i < at; ++i) line += text[i] == '\n';
    return line;
  }
  fs::path dir;
};

TEST_F(CompilerRules, TheShippedContentCompilesTheSameTwice) {
  contentc::Diag diag;
  ASSERT_TRUE(contentc::Compile(STONEHARBORS_CONTENT_DIR, (dir / "a").string(), (dir / "a.txt").string(), diag))
      << diag.Messages()[0];
  ASSERT_TRUE(contentc::Compile(STONEHARBORS_CONTENT_DIR, (dir / "b").string(), (dir / "b.txt").string(), diag));
  int files = 0;
  for (const auto& f : fs::recursive_directory_iterator(dir / "a")) {
    if (!f.is_regular_file()) continue;
    ++files;
    EXPECT_EQ(Read(f.path()), Read(dir / "b" / fs::relative(f.path(), dir / "a"))) << f.path();
  }
  // Guards the loop above, which would pass without comparing anything if the output folder were
  // empty.
  EXPECT_GT(files, 215 + 83);
  // The art tool's list: "id name faction role" per general, faction 0 위 .. 3 군웅, role 1..4.
  const std::string list = Read(dir / "a.txt");
  // The newlines on both sides make this a whole-line match, so an id such as 11 cannot satisfy
  // the search for 1.
  EXPECT_NE(list.find("\n1 관우 1 1\n"), std::string::npos);
  EXPECT_NE(list.find("\n113 조조 0 3\n"), std::string::npos);
  EXPECT_EQ(list, Read(dir / "b.txt"));
}

TEST_F(CompilerRules, EachBrokenRuleNamesItsFileAndLine) {
  const std::string longName(102, 'x');
  std::string longText;
  // Each syllable takes 3 bytes in UTF-8, so 70 of them make 210 bytes.
  for (int i = 0; i < 70; ++i) longText += "말";
  // One edit and the error it must cause. The file is relative to the content folder, and rule is
  // a part of the message rather than its full wording. The replacement is a std::string because
  // two cases build theirs at run time.
  struct Case {
    const char* file;
    const char* from;
    std::string to;
    const char* rule;
    bool exactLine;  // the error points at the changed line itself (table rows)
  };
  // Some edits break two rules at once. Turning unit 407 into 408 leaves 407 missing and lists 408
  // twice, and the table has a case for each message, so the compiler must go on collecting errors
  // after the first one.
  const Case cases[] = {
      {"battles/town.json", "[402, 3]", "[999, 3]", "unknown unit id 999 in wave 1", false},
      {"battles/town.json", "[408, 3]", "[408, 61]", "level 61 of unit 408 outside 1..60", false},
      {"battles/boss.json", "[500, 20]", "[500, 60]", "overflows 16-bit battle values", false},
      {"battles/seize.json", "\"drops\": [[1, 10]", "\"drops\": [[11, 10]", "drop group 11 outside 1..10", false},
      {"battles/seize.json", "\"capture\": [[201, 10]", "\"capture\": [[202, 10]", "capture 1 is its enemy 1", false},
      {"battles/tutorial.json", ", [408, 1]", "", "exactly three enemies", false},
      {"battles/wanted.json", "[223, 3]", "[218, 3]", "must contain its target 223", false},
      {"units/generals.csv", "407,주창,", "408,주창,", "required unit id 407 missing", false},
      {"units/generals.csv", "407,주창,", "408,주창,", "unit id 408 listed twice", false},
      {"units/generals.csv", "501,맹획,", "600,맹획,", "unit id 600 outside 1..599", true},
      {"units/generals.csv", "1,관우,", "1," + longName + ",", "name too long for its field", true},
      {"units/generals.csv", "223,기령,", "523,기령,", "unit id 400 after an id of 500", false},
      {"units/generals.csv", "a_green_dragon,p_valor", "a_unknown,p_valor", "active skill 'a_unknown'", true},
      {"units/skills.json", "\"stats\": [\"atk\"], \"pct\": 15", "\"stats\": [\"atk\", \"life\"], \"pct\": 15",
       "attack with life needs another stat", true},
      {"units/skills.json", "\"effect\": 1,", "\"effect\": 33,", "active skill effect must be 1..32", false},
      {"items/items.csv", "1000,명예,대전에서 얻는 명예,0,9", "1000,명예,대전에서 얻는 명예,0,2",
       "icon items (1000 and up) need a grade outside 0..4", true},
      {"items/items.csv", "1,낡은 검,공격력을 5 높이는 무기,100,0,0,0,1,5,0,0", "1,낡은 검,공격력을 5 높이는 무기,100,0,0,0,1,5,3,0",
       "exactly one of atk, def, hp", true},
      {"campaign/progression.csv", "2,hard,35.4,35.4,3", "2,hard,35.4,35.4,2", "grades fall from the world before", true},
      {"campaign/progression.csv", "1,easy,1,12.5,", "1,easy,1,12.55,", "'level_last' must be a number with at most one decimal",
       true},
      {"campaign/worlds.json", "\"boss\": 400, \"level_pct\": [50, 23, 32]", "\"boss\": 400, \"level_pct\": [50, 23, 60]",
       "a stage's 'level_pct' is a whole number -50..50 or three of them", false},
      {"campaign/worlds.json", "\"pool\": [402,", "\"pool\": [4020,", "unknown unit id 4020 in the pool", true},
      {"scripts/world1/easy/1_0.json", "\"speaker\": 403", "\"speaker\": 999", "speaker 999 is not in the catalogue", true},
      {"scripts/world1/easy/1_0.json", "\"op\": \"script_variant\"", "\"op\": \"warp\"", "unknown command 'warp'", true},
      {"scripts/tuto0_0.json", "잘 싸웠다. 이제 우리 성으로 돌아가자.", longText, "script text too long", true},
      {"scripts/tuto0_0.json", "\"a\": [0, 3]", "\"a\": [12, 3]", "switch index must be 0..9", true},
      {"scripts/tuto0_0.json", "\"name_unit\", \"a\": [0, 0, 10]", "\"name_unit\", \"a\": [0, 3, 10]",
       "which battledata/tuto0.btl does not have", false},
      {"scripts/world1/easy/1_0.json", "\"attack\", \"a\": [0, 11]", "\"attack\", \"a\": [0, 12]",
       "addresses unit 12, neither a player place nor a named enemy", false},
      {"scripts/tuto0_0.json", "\"ui_gate\", \"a\": [-100, 0]", "\"ui_gate\", \"a\": [42, 0]",
       "gates control 42, which does not exist", false},
      {"scripts/lobby/lobby_short.json", "\"ui_gate\", \"a\": [100, 0]", "\"ui_gate\", \"a\": [5000, 0]",
       "gates control 5000, which does not exist", false},
      {"effects/effects.json", "\"95\": {\"style\": \"mark\", \"pictures\": 6},", "", "effect 95 missing", false},
      {"battles/town.json", "\"map\": 1,", "\"map\": 1", "not valid JSON", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + ": " + c.rule);
    FreshCopy();
    // Has to follow FreshCopy, which would otherwise undo the edit. The returned line is used only
    // by cases with exactLine.
    const int line = Replace(c.file, c.from, c.to);
    contentc::Diag diag;
    EXPECT_FALSE(contentc::Compile((dir / "content").string(), (dir / "out").string(), "", diag));
    EXPECT_FALSE(fs::exists(dir / "out"));  // nothing is written
    bool found = false;
    // Looks through all messages, because the expected one need not come first.
    for (const std::string& m : diag.Messages()) {
      if (m.find(c.rule) == std::string::npos) continue;
      found = true;
      // Searching backwards from position 0 can match only at the start, so this is a prefix test.
      EXPECT_EQ(m.rfind(std::string(c.file) + ":", 0), 0u) << m;
      if (c.exactLine) {
        EXPECT_EQ(m.rfind(std::string(c.file) + ":" + std::to_string(line) + ":", 0), 0u) << m;
      }
    }
    // Without this check, a build that failed for some other reason would count as a pass.
    EXPECT_TRUE(found) << (diag.Messages().empty() ? "no error" : diag.Messages()[0]);
  }
}

}  // namespace
#endif
