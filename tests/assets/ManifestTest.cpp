/*
 * Loads small manifests from a temporary folder and checks how their lines expand into asset
 * names, and that malformed lines are refused. WriteFixture puts an id list beside the manifest,
 * Load is given the folder, and Names flattens the result into strings that can be compared in
 * order.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tools/art/Manifest.h"

namespace {

// Each test case runs in its own process, possibly at the same time: one folder per case.
std::string WriteFixture(const std::string& manifestText) {
  std::string dir = testing::TempDir() + "/manifest_" +
                    testing::UnitTest::GetInstance()->current_test_info()->name();
  std::filesystem::create_directories(dir);
  std::ofstream(dir + "/manifest.txt") << manifestText;
  // The first column of a row is the id: this list yields 7 and 9, and the comment line is
  // skipped.
  std::ofstream(dir + "/ids.txt") << "# comment\n7 a 0\n9 b 1\n";
  return dir;
}

std::vector<std::string> Names(const manifest::Manifest& m) {
  std::vector<std::string> out;
  // The frame list's name is added after a bar only where it differs from the picture's, as in
  // "stage/icon|stage/icon1".
  for (const manifest::Asset& a : m.All()) out.push_back(a.name + (a.ani != a.name ? "|" + a.ani : ""));
  return out;
}

TEST(AssetManifest, ExpandsIdListsIntoNames) {
  std::string dir = WriteFixture(
      "set base @ids.txt\n"
      "set all $base 600-601\n"
      "sheet unit/%d/%d_stand ids=$all frames=4 look=stand\n"
      "sheet stage/icon ani=stage/icon%d ids=1-2 frames=3\n"
      "png stage/s%d_%d ids=1-2 ids2=1-2\n"
      "png event/%d ids=0-1 5 label=two words here size=8x8\n"
      "sound bg_lobby music\n");
  manifest::Manifest m;
  std::string error;
  ASSERT_TRUE(m.Load(dir, error)) << error;
  std::vector<std::string> want = {
      "unit/7/7_stand", "unit/9/9_stand", "unit/600/600_stand", "unit/601/601_stand",
      "stage/icon|stage/icon1", "stage/icon|stage/icon2",
      "stage/s1_1", "stage/s1_2", "stage/s2_1", "stage/s2_2",
      "event/0", "event/1", "event/5", "bg_lobby"};
  // The order counts too: ids2 runs fastest, so s1_1 and s1_2 come before s2_1.
  EXPECT_EQ(Names(m), want);
  EXPECT_EQ(m.Entries()[3].keys.at("label"), "two words here");
  EXPECT_EQ(m.Entries()[3].keys.at("size"), "8x8");
  EXPECT_TRUE(m.Entries()[4].music);
  EXPECT_EQ(m.Entries()[0].frames, 4);
}

TEST(AssetManifest, RejectsMalformedEntries) {
  const char* bad[] = {
      "sheet common/loading\n",            // no frame count
      "png x/%d ids=$missing\n",           // unknown set
      "picture common/loading frames=1\n", // unknown entry kind
      "png x/%d ids=a-b\n",                // not a number
  };
  for (const char* text : bad) {
    manifest::Manifest m;
    std::string error;
    EXPECT_FALSE(m.Load(WriteFixture(text), error)) << text;
    EXPECT_NE(error.find("line 1"), std::string::npos) << error;
  }
}

}  // namespace
