// Damaged, cut and oversized pictures through the decoder every picture uses: they fail at once as
// a missing picture, and a good picture keeps every pixel.
#include <gtest/gtest.h>
#include <png.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "RunProgram.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/PngDecode.h"
#include "platform/Renderer.h"
#include "platform/Sprite.h"

namespace {
// An 8-bit RGBA picture with a background colour chunk right after its header, as the art tool
// writes them: a cut inside that chunk is what sent the old decoder into its endless loop.
std::vector<uint8_t> MakePng(int width, int height) {
  std::vector<uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(
      png, &out,
      [](png_structp p, png_bytep data, png_size_t n) {
        auto* o = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(p));
        o->insert(o->end(), data, data + n);
      },
      nullptr);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_color_16 background{};
  background.red = background.green = background.blue = 255;
  png_set_bKGD(png, info, &background);
  png_write_info(png, info);
  std::vector<uint8_t> row(static_cast<size_t>(width) * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      uint8_t* p = &row[static_cast<size_t>(x) * 4];
      p[0] = static_cast<uint8_t>(x * 7);
      p[1] = static_cast<uint8_t>(y * 13);
      p[2] = static_cast<uint8_t>(x + y);
      p[3] = static_cast<uint8_t>(255 - x);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return out;
}

uint32_t Crc32(const uint8_t* p, size_t n) {
  uint32_t c = 0xffffffffu;
  for (size_t i = 0; i < n; ++i) {
    c ^= p[i];
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1)));
  }
  return ~c;
}

void Put32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (24 - 8 * i));
}

// Rewrites the header's size (with a valid checksum), leaving the pixel data as it was.
std::vector<uint8_t> ClaimSize(std::vector<uint8_t> png, uint32_t width, uint32_t height) {
  Put32(&png[16], width);
  Put32(&png[20], height);
  Put32(&png[29], Crc32(&png[12], 17));
  return png;
}

class PictureDecodeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    oldRoot = FilesAssetRoot();
    dir = MakeTempDir("pictures");
    ASSERT_FALSE(dir.empty());
    FilesSetAssetRoot(dir);
    LogSetSink([this](LogLevel, const char* tag, const char* text) {
      if (std::string(tag) == "IMAGE") imageLines.push_back(text);
    });
    oldLevel = LogGetLevel();
    LogSetLevel(LogLevel::Debug);
  }
  void TearDown() override {
    LogSetSink(nullptr);
    LogSetLevel(oldLevel);
    FilesSetAssetRoot(oldRoot);
    std::filesystem::remove_all(dir);
  }
  std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen((dir + "/" + name).c_str(), "wb");
    EXPECT_TRUE(f);
    if (f) {
      if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
      std::fclose(f);
    }
    return name;
  }
  std::string oldRoot, dir;
  LogLevel oldLevel = LogLevel::Info;
  std::vector<std::string> imageLines;
};

// Runs `work` in a child process: "" when it returned true within the time, else what happened. A
// child that hangs is killed, so a decoder that loops fails the test instead of stalling it. The
// child's stderr goes to `logPath` (a looping decoder floods it); its start is in the answer.
std::string RunWithin(std::chrono::seconds limit, const std::string& logPath, const std::function<bool()>& work) {
  fflush(nullptr);
  pid_t child = fork();
  if (child == 0) {
    if (!freopen(logPath.c_str(), "w", stderr)) _exit(3);
    _exit(work() ? 0 : 1);
  }
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int status = 0;
  bool killed = false;
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      killed = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  if (!killed && WIFEXITED(status) && WEXITSTATUS(status) == 0) return "";
  std::string log(2000, '\0');
  FILE* f = std::fopen(logPath.c_str(), "r");
  log.resize(f ? std::fread(log.data(), 1, log.size(), f) : 0);
  if (f) std::fclose(f);
  return (killed ? "still running after " + std::to_string(limit.count()) + " s"
                 : WIFEXITED(status) && WEXITSTATUS(status) == 1 ? std::string("decoded")
                                                                  : "ended with status " + std::to_string(status)) +
         "\n" + log;
}
}  // namespace

TEST_F(PictureDecodeTest, AGoodPictureKeepsEveryPixelOnBothPaths) {
  const std::vector<uint8_t> png = MakePng(40, 30);
  const std::string name = Write("good.png", png);
  std::vector<uint8_t> sprite, page;
  int w = 0, h = 0, pw = 0, ph = 0;
  ASSERT_TRUE(LoadImageAssetRgba(name, &sprite, &w, &h));
  ASSERT_TRUE(ReadPng(FilesAssetPath(name), &page, &pw, &ph));
  EXPECT_EQ(w, 40);
  EXPECT_EQ(h, 30);
  EXPECT_EQ(sprite, page);
  ASSERT_EQ(sprite.size(), 40u * 30u * 4u);
  const uint8_t* p = &sprite[(static_cast<size_t>(29) * 40 + 39) * 4];  // bottom-right pixel
  EXPECT_EQ(p[0], static_cast<uint8_t>(39 * 7));
  EXPECT_EQ(p[1], static_cast<uint8_t>(29 * 13));
  EXPECT_EQ(p[2], 39 + 29);
  EXPECT_EQ(p[3], 255 - 39);
}

TEST_F(PictureDecodeTest, ACutPictureFailsAtOnceAsAMissingPicture) {
  const std::vector<uint8_t> png = MakePng(16, 16);
  ASSERT_GT(png.size(), 60u);
  ASSERT_EQ(std::string(png.begin() + 37, png.begin() + 41), "bKGD");
  // Cuts inside the background chunk (bytes 41 to 45), then every cut at all, each set in a child
  // process so a decoder that never returns is killed after the time limit.
  auto allFail = [&](size_t from, size_t to) {
    return RunWithin(std::chrono::seconds(20), dir + "/child.log", [&] {
      for (size_t n = from; n < to; ++n) {
        const std::string name = Write("cut.png", std::vector<uint8_t>(png.begin(), png.begin() + n));
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        if (LoadImageAssetRgba(name, &rgba, &w, &h) || !rgba.empty() || ReadPng(FilesAssetPath(name), &rgba, &w, &h))
          return false;
      }
      return true;
    });
  };
  ASSERT_EQ(allFail(41, 46), "") << "a picture cut inside its background chunk";
  ASSERT_EQ(allFail(0, png.size()), "") << "a cut picture";
  // In this process too: the log line is the missing picture's, with the reason.
  const std::string name = Write("cut.png", std::vector<uint8_t>(png.begin(), png.begin() + 43));
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  EXPECT_FALSE(LoadImageAssetRgba(name, &rgba, &w, &h));
  ASSERT_EQ(imageLines.size(), 1u);
  EXPECT_EQ(imageLines[0].rfind("missing picture cut.png (", 0), 0u) << imageLines[0];
}

TEST_F(PictureDecodeTest, PicturesOverTheSizeLimitAreRefused) {
  ASSERT_EQ(kPictureMaxSide, 2048);
  struct Case {
    int width, height;
    bool ok;
  } cases[] = {{2048, 1, true}, {1, 2048, true}, {2049, 1, false}, {1, 2049, false}};
  for (const Case& c : cases) {
    const std::vector<uint8_t> png = MakePng(c.width, c.height);
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    EXPECT_EQ(DecodePng(png.data(), png.size(), &rgba, &w, &h), c.ok) << c.width << " x " << c.height;
    EXPECT_EQ(LoadImageAssetRgba(Write("big.png", png), &rgba, &w, &h), c.ok) << c.width << " x " << c.height;
    EXPECT_EQ(rgba.size(), c.ok ? static_cast<size_t>(c.width) * c.height * 4 : 0u);
  }
  // A tiny file that claims 65535 x 65535 pixels is refused before anything is allocated for it.
  const std::vector<uint8_t> claim = ClaimSize(MakePng(1, 1), 65535, 65535);
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  std::string why;
  EXPECT_FALSE(DecodePng(claim.data(), claim.size(), &rgba, &w, &h, &why));
  EXPECT_NE(why.find("65535 x 65535"), std::string::npos) << why;
  EXPECT_FALSE(ReadPng(FilesAssetPath(Write("claim.png", claim)), &rgba, &w, &h));
  EXPECT_EQ(w, 0);
}
