// The list format: fields ended by ";", parsed from text or from a small asset.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "save/Util.h"

namespace {
// Copies the fields through Get into strings of their own, so the result stays usable after the
// list is parsed again or freed.
std::vector<std::string> Fields(const _LISTDATA& list) {
  std::vector<std::string> out;
  for (int i = 0; i < list.count; ++i) out.emplace_back(list.Get(i));
  return out;
}

// Gives each test its own directory as the asset root, so that a bare name such as "unitinfo.dat"
// written by Write is the file that LoadListData opens.
class ListFile : public ::testing::Test {
 protected:
  void SetUp() override {
    oldRoot = FilesAssetRoot();
    // The test name is part of the path, so two tests of this fixture in one run do not share
    // files.
    dir = std::filesystem::temp_directory_path() /
          ("listdata-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
    FilesSetAssetRoot(dir.string());
  }
  // The old root goes back before the directory is deleted, so the asset root does not point at a
  // removed folder.
  void TearDown() override {
    FilesSetAssetRoot(oldRoot);
    std::filesystem::remove_all(dir);
  }
  // Binary mode keeps the byte count exact, which FileAndFieldLimits depends on. A failed
  // ASSERT_TRUE leaves this helper only; the calling test carries on.
  void Write(const char* name, const std::string& bytes) {
    FILE* f = fopen((dir / name).string().c_str(), "wb");
    ASSERT_TRUE(f);
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
  }
  std::string oldRoot;
  std::filesystem::path dir;
};
}  // namespace

TEST(ListData, SplitsAtEverySemicolon) {
  // 600 bytes do not fit into one field. The case below expects 511 of them kept and the "z" after
  // the semicolon still found, so the excess is skipped and does not become a field.
  const std::string longField(600, 'x');
  // 510 bytes and a three-byte character: cut before the character, not inside it.
  const std::string nearCut = std::string(510, 'y') + "\xEA\xB0\x80";
  struct Case {
    std::string text;
    // A given length bounds the parse: 4 bytes of "a;b;c;" are "a;b;", so "c" must not appear.
    int length;  // -1: up to the first NUL
    std::vector<std::string> want;
  } cases[] = {
      {"a;bb;;c", -1, {"a", "bb", ""}},  // text after the last ";" is dropped
      {"관우;장비;", -1, {"관우", "장비"}},
      {"a;b;c;", 4, {"a", "b"}},
      {"abc", -1, {}},
      {"", -1, {}},
      {longField + ";z;", -1, {std::string(511, 'x'), "z"}},
      {nearCut + ";", -1, {std::string(510, 'y')}},
  };
  for (const Case& c : cases) {
    _LISTDATA list;
    int n = CUtil::ParseListData(&list, c.text.data(), c.length);
    EXPECT_EQ(n, static_cast<int>(c.want.size())) << c.text.substr(0, 20);
    std::vector<std::string> got;
    // strnlen stops at the field size, so a field that lost its terminator shows up as a wrong
    // string and the read does not run into the next field.
    for (int i = 0; i < list.count; ++i) got.emplace_back(list.field[i], strnlen(list.field[i], kListFieldSize));
    EXPECT_EQ(got, c.want) << c.text.substr(0, 20);
    if (c.want.empty()) {
      EXPECT_EQ(list.field, nullptr) << "no fields, no storage";
    }
  }
}

// Parsing into a list that already holds fields must replace them, not append to them.
TEST(ListData, ReparseAndFreeReleaseTheFields) {
  _LISTDATA list;
  CUtil::ParseListData(&list, "a;b;c;", -1);
  CUtil::ParseListData(&list, "d;", -1);
  EXPECT_EQ(Fields(list), std::vector<std::string>{"d"});
  // With one field left, index 1 is just past the end and -1 is below the start. Get answers both
  // with an empty string, not with null.
  EXPECT_STREQ(list.Get(1), "");
  EXPECT_STREQ(list.Get(-1), "");
  CUtil::ParseListFree(&list);
  EXPECT_EQ(list.count, 0);
  EXPECT_EQ(list.field, nullptr);
  // A second free on a list already emptied has to be harmless.
  CUtil::ParseListFree(&list);
}

TEST_F(ListFile, LoadsSmallListFiles) {
  Write("unitinfo.dat", "조운;마초;황충;");
  _LISTDATA list;
  EXPECT_EQ(CUtil::LoadListData(&list, "unitinfo.dat"), 3);
  EXPECT_EQ(Fields(list), (std::vector<std::string>{"조운", "마초", "황충"}));

  // The list still holds three names here, so a missing file must clear the old fields as well as
  // return 0.
  EXPECT_EQ(CUtil::LoadListData(&list, "missing.dat"), 0);
  EXPECT_EQ(list.count, 0);
  EXPECT_EQ(list.field, nullptr);
}

TEST_F(ListFile, FileAndFieldLimits) {
  // A 150-byte field is cut to 99 bytes; only the first 1024 bytes of the file count.
  std::string text = std::string(150, 'a') + ";";
  while (text.size() < 1020) text += "bb;";
  // The first field takes 151 bytes with its semicolon. The loop above stops at 1021 bytes, so
  // there are 870 / 3 = 290 short fields and 291 in all.
  size_t fieldsBefore = 1 + (text.size() - 151) / 3;
  text += "ccc;dd;";  // the ";" of "ccc" is byte 1025: past the limit
  Write("big.dat", text);
  _LISTDATA list;
  int n = CUtil::LoadListData(&list, "big.dat");
  EXPECT_EQ(n, static_cast<int>(fieldsBefore));
  // Stops the test here on a short list, because the last check indexes with count - 1.
  ASSERT_GT(list.count, 1);
  EXPECT_EQ(std::string(list.Get(0)), std::string(99, 'a'));
  EXPECT_STREQ(list.Get(list.count - 1), "bb");
}
