// The packed-file reader: typed reads, byte orders and reads past the end, through real files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/DataFileCtrl.h"
#include "platform/Files.h"

namespace {
// Names the typed reads so that a case can list a mixed sequence of them as data; DoRead turns
// each into the call.
enum class Op { Byte, Char, Short, Int, ShortRev, IntRev };

struct ReaderCase {
  const char* name;
  std::vector<uint8_t> bytes;  // empty: the file does not exist
  bool bigEndian;
  std::vector<std::pair<Op, int>> reads;  // operation and expected value, in order
  // The position after the listed reads, which can lie beyond the file's size.
  int endPos;
};

// In the three-byte case the second short takes 0x56 and a missing byte that counts as 0, giving
// 0x0056 and position 4. The next read returns 0 and leaves the position there.
const ReaderCase kCases[] = {
    {"missing file", {}, false, {{Op::Short, 0}, {Op::Int, 0}, {Op::Byte, 0}}, 0},
    {"three bytes", {0x34, 0x12, 0x56}, false, {{Op::Short, 0x1234}, {Op::Short, 0x0056}, {Op::Short, 0}}, 4},
    {"sign extension", {0xff, 0xff, 0xff}, false, {{Op::Short, -1}, {Op::Byte, 255}}, 3},
    {"char is unsigned", {0xff}, false, {{Op::Char, 255}}, 1},
    {"little-endian", {0x01, 0x02, 0x01, 0x02, 0x03, 0x04}, false, {{Op::Short, 0x0201}, {Op::Int, 0x04030201}}, 6},
    {"big-endian", {0x01, 0x02, 0x01, 0x02, 0x03, 0x04}, true, {{Op::Short, 0x0102}, {Op::Int, 0x01020304}}, 6},
    {"reverse reads ignore the mode", {0x01, 0x02, 0x01, 0x02, 0x03, 0x04}, true,
     {{Op::ShortRev, 0x0201}, {Op::IntRev, 0x04030201}}, 6},
    {"big-endian negative", {0x80, 0x00, 0xff, 0xff, 0xff, 0xfe}, true, {{Op::Short, -32768}, {Op::Int, -2}}, 6},
};

int DoRead(DataFileCtrl& r, Op op) {
  switch (op) {
    case Op::Byte: return r.ReadByte();
    case Op::Char: return r.ReadChar();
    case Op::Short: return r.ReadShort();
    case Op::Int: return r.ReadInt();
    case Op::ShortRev: return r.ReadShort_Reverse();
    case Op::IntRev: return r.ReadInt_Reverse();
  }
  // Reached only by a value outside the enumerators, as each case returns.
  return 0;
}
}  // namespace

TEST(DataReaderTest, TypedReadsByteOrdersAndEnds) {
  // Has to be a writable array, since mkdtemp replaces the X characters in place.
  char tmpl[] = "/tmp/readertest-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::string dir = tmpl, oldRoot = FilesAssetRoot();
  // The asset root is shared by the whole process. The checks in the loop are EXPECTs, so a
  // failing case still reaches the lines that restore it and remove the folder.
  FilesSetAssetRoot(dir);
  int n = 0;
  for (const ReaderCase& c : kCases) {
    const std::string name = "f" + std::to_string(n++) + ".bin";
    if (!c.bytes.empty()) {
      // The stream closes at the end of this block, before the reader opens the file.
      std::ofstream out(dir + "/" + name, std::ios::binary);
      out.write(reinterpret_cast<const char*>(c.bytes.data()), static_cast<std::streamsize>(c.bytes.size()));
    }
    DataFileCtrl r;
    const int opened = c.bigEndian ? r.OpenReverseEndian(name.c_str()) : r.Open(name.c_str());
    EXPECT_EQ(opened, c.bytes.empty() ? 0 : 1) << c.name;
    EXPECT_EQ(r.GetSize(), static_cast<int>(c.bytes.size())) << c.name;
    for (const auto& [op, want] : c.reads) EXPECT_EQ(DoRead(r, op), want) << c.name;
    EXPECT_EQ(r.GetPos(), c.endPos) << c.name;
    // Past the end (or with nothing loaded) Read copies nothing.
    char dst[4] = {'x', 'x', 'x', 'x'};
    // By now every case has read to its end or beyond, so the x marks must survive.
    r.Read(dst, 4);
    EXPECT_EQ(dst[0], 'x') << c.name;
  }
  FilesSetAssetRoot(oldRoot);
  std::filesystem::remove_all(dir);
}
