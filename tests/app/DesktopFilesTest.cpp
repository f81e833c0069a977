// The desktop program's own files: finding the asset folder, the settings it writes back, and the
// documentation of its flags.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "RunProgram.h"
#include "app/AssetFolder.h"
#include "app/DataFolder.h"
#include "app/Flags.h"
#include "app/Settings.h"

namespace {
// The candidates cover each way a folder can fail, then two good ones, so the result shows both
// that bad ones are passed over and that the first good one wins.
TEST(AssetFolderTest, TakesTheFirstMarkedFolderAndNamesEveryOneTried) {
  std::string dir = MakeTempDir("find");
  std::ofstream(dir + "/file") << "x";
  std::filesystem::create_directories(dir + "/unmarked");
  std::filesystem::create_directories(dir + "/good");
  // Only the mark file makes a folder count; the unmarked one exists and is still refused.
  std::ofstream(dir + "/good/" + kAssetMarkFile) << "mark\n";
  std::filesystem::create_directories(dir + "/later");
  std::ofstream(dir + "/later/" + kAssetMarkFile) << "mark\n";

  std::vector<std::string> bad = {dir + "/missing", dir + "/file", dir + "/unmarked"};
  std::vector<std::string> all = bad;
  all.insert(all.end(), {dir + "/good", dir + "/later"});
  std::string found, error;
  ASSERT_TRUE(FindAssetFolder("", all, &found, &error)) << error;
  EXPECT_EQ(found, dir + "/good");
  // --assets replaces the search: a bad one fails even with good folders to fall back on.
  EXPECT_FALSE(FindAssetFolder(dir + "/unmarked", all, &found, &error));
  EXPECT_NE(error.find(dir + "/unmarked (--assets) has no stoneharbors-assets.txt"), std::string::npos) << error;
  // Naming the later folder finds it although an earlier good one is in the list, so the search
  // really is replaced.
  ASSERT_TRUE(FindAssetFolder(dir + "/later", all, &found, &error));
  EXPECT_EQ(found, dir + "/later");

  // When nothing is found, the message has to give each folder with its own reason and mention the
  // flag that would help.
  ASSERT_FALSE(FindAssetFolder("", bad, &found, &error));
  EXPECT_NE(error.find(dir + "/missing: does not exist"), std::string::npos) << error;
  EXPECT_NE(error.find(dir + "/file: is not a folder"), std::string::npos) << error;
  EXPECT_NE(error.find(dir + "/unmarked: has no"), std::string::npos) << error;
  EXPECT_NE(error.find("--assets DIR"), std::string::npos) << error;
  std::filesystem::remove_all(dir);
}

TEST(AssetFolderTest, LooksBesideTheProgramThenInItsPrefix) {
  std::vector<std::string> c = AssetFolderCandidates("/opt/game/bin");
  ASSERT_GE(c.size(), 2u);
  EXPECT_EQ(c[0], "/opt/game/bin/assets");
  // The program's own bin folder is dropped from the path: /opt/game/bin leads to /opt/game/share.
  EXPECT_EQ(c[1], "/opt/game/share/stoneharbors");
  // A set drops repeats, so equal sizes mean that no folder is tried twice.
  EXPECT_EQ(std::set<std::string>(c.begin(), c.end()).size(), c.size());
}

TEST(SettingsStoreTest, WritesTheKeyBackAndKeepsEverythingElse) {
  std::string dir = MakeTempDir("settings");
  const std::string path = dir + "/settings.ini";
  // The key stands here twice, with different spacing. Both lines must be rewritten where they
  // are, so that no old value is left for a later load to pick up.
  std::ofstream(path) << "# my settings\n"
                         "device_number = 42\n"
                         "fullscreen = 0\n"
                         "\n"
                         "fullscreen=0   \n"
                         "signin_nickname = 장수\n";
  Settings s;
  s.Load(dir);
  ASSERT_TRUE(s.Store("fullscreen", "1"));
  EXPECT_EQ(ReadText(path), "# my settings\ndevice_number = 42\nfullscreen = 1\n\nfullscreen = 1\nsignin_nickname = 장수\n");
  ASSERT_TRUE(s.Store("game_server_port", "9200"));  // a key not in the file yet goes at the end
  EXPECT_NE(ReadText(path).find("signin_nickname = 장수\ngame_server_port = 9200\n"), std::string::npos);
  // A second object reads the file again, so these values come from the disk and not from the
  // first one's memory.
  Settings again;
  again.Load(dir);
  EXPECT_EQ(again.GetInt("fullscreen", 0), 1);
  EXPECT_EQ(again.Get("device_number"), "42");
  // No .new file may stay behind next to the settings once they are stored.
  EXPECT_FALSE(std::filesystem::exists(path + ".new"));

  // Without a writable folder the value holds for this run and nothing is written.
  std::ofstream(dir + "/file") << "x";
  Settings readOnly;
  readOnly.Load(dir + "/file");
  // Store returns false here because nothing was saved, yet Get must still give the new value.
  readOnly.SetWritable(false);
  EXPECT_FALSE(readOnly.Store("fullscreen", "1"));
  EXPECT_EQ(readOnly.Get("fullscreen"), "1");
  std::filesystem::remove_all(dir);
}

TEST(DataFolderTest, MakesAMissingFolderAndRefusesOneUnderAFile) {
  std::string dir = MakeTempDir("datafolder");
  std::string why;
  EXPECT_TRUE(CheckWritableFolder(dir + "/a/b", &why)) << why;
  EXPECT_TRUE(std::filesystem::is_directory(dir + "/a/b"));
  EXPECT_TRUE(std::filesystem::is_empty(dir + "/a/b"));  // the probe file is gone
  std::ofstream(dir + "/file") << "x";
  // A folder cannot be made below a plain file, which makes this fail whatever rights the user
  // running the test has.
  EXPECT_FALSE(CheckWritableFolder(dir + "/file/sub", &why));
  EXPECT_FALSE(why.empty());
  EXPECT_FALSE(CheckWritableFolder(dir + "/file", &why));
  std::filesystem::remove_all(dir);
}

// The flags are read out of the usage text, so a new flag is checked without changing this test.
TEST(FlagsDocsTest, EveryFlagIsInTheReadmeAndTheManPage) {
  std::set<std::string> flags;
  const std::string usage = FlagsUsage();
  // Each search resumes two characters on, past the dashes just found. A name ends at the first
  // character outside a to z, so "--assets DIR" gives "--assets".
  for (size_t at = usage.find("--"); at != std::string::npos; at = usage.find("--", at + 2)) {
    size_t end = at + 2;
    while (end < usage.size() && usage[end] >= 'a' && usage[end] <= 'z') ++end;
    flags.insert(usage.substr(at, end - at));
  }
  // Guards the loop below, which would pass without checking anything if the scan had found no
  // flags.
  ASSERT_TRUE(flags.count("--headless") && flags.count("--help") && flags.count("--version"));
  std::string readme = ReadText(std::string(STONEHARBORS_SOURCE_DIR) + "/README.md");
  std::string man = ReadText(std::string(STONEHARBORS_SOURCE_DIR) + "/packaging/stoneharbors.6.in");
  ASSERT_FALSE(readme.empty());
  ASSERT_FALSE(man.empty());
  for (const std::string& f : flags) {
    // Only the opening backtick is looked for, so a flag written together with its argument
    // matches too.
    EXPECT_NE(readme.find("`" + f), std::string::npos) << f << " is not in README.md";
    // Man pages write a hyphen as \-, so --help is looked for as \-\-help.
    EXPECT_NE(man.find("\\-\\-" + f.substr(2)), std::string::npos) << f << " is not in the man page";
  }
}
}  // namespace
