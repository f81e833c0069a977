/*
 * Turns PNG bytes from memory into RGBA pixels in two stages. CheckLayout first walks the chunk
 * list without decompressing anything, and what passes goes to libpng's simplified reader. Both
 * stages report through Fail, and the outputs are filled after the last step that can fail.
 */
#include "platform/PngDecode.h"

#include <png.h>

#include <cstring>

namespace {
constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr size_t kChunkFrame = 12;  // length, type, CRC
constexpr uint32_t kChunkLengthMax = 0x7fffffffu;

uint32_t BigEndian32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 | p[3];
}

bool Fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return false;
}

// Walks the chunks: the first is a 13-byte IHDR whose size is within the limit, every chunk lies
// wholly inside the file, and an IEND follows at least one IDAT. Bytes after IEND are ignored.
bool CheckLayout(const uint8_t* data, size_t size, std::string* error) {
  if (size < sizeof kSignature || std::memcmp(data, kSignature, sizeof kSignature) != 0)
    return Fail(error, "not a PNG file");
  size_t at = sizeof kSignature;
  bool first = true, sawData = false;
  while (true) {
    // The subtraction cannot wrap: at starts at 8 in a file of at least 8 bytes, and the length
    // test below keeps each step inside the file.
    if (size - at < kChunkFrame) return Fail(error, "cut off at byte " + std::to_string(size));
    const uint32_t length = BigEndian32(data + at);
    const uint8_t* type = data + at + 4;
    // Comparing against the bytes left avoids adding to an untrusted length. With size 100 and at
    // 33, a chunk may hold at most 100 - 33 - 12 = 55 bytes.
    if (length > kChunkLengthMax || length > size - at - kChunkFrame)
      return Fail(error, "chunk at byte " + std::to_string(at) + " runs past the end of the file");
    for (int i = 0; i < 4; ++i) {
      const uint8_t c = type[i];
      if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
        return Fail(error, "bad chunk name at byte " + std::to_string(at));
    }
    if (first) {
      if (std::memcmp(type, "IHDR", 4) != 0 || length != 13) return Fail(error, "no image header");
      // The payload starts right after the four type bytes, width first. The exact length of 13
      // was checked above, so these reads stay inside the chunk.
      const uint32_t w = BigEndian32(type + 4), h = BigEndian32(type + 8);
      if (w == 0 || h == 0) return Fail(error, "empty picture");
      if (w > static_cast<uint32_t>(kPictureMaxSide) || h > static_cast<uint32_t>(kPictureMaxSide))
        return Fail(error, std::to_string(w) + " x " + std::to_string(h) + " pixels is over the limit of " +
                               std::to_string(kPictureMaxSide) + " x " + std::to_string(kPictureMaxSide));
      first = false;
    }
    if (std::memcmp(type, "IDAT", 4) == 0) sawData = true;
    if (std::memcmp(type, "IEND", 4) == 0) {
      if (!sawData) return Fail(error, "no image data");
      return true;
    }
    at += kChunkFrame + length;
  }
}
}  // namespace

bool DecodePng(const uint8_t* data, size_t size, std::vector<uint8_t>* rgba, int* width, int* height,
               std::string* error) {
  rgba->clear();
  *width = 0;
  *height = 0;
  if (!data || !CheckLayout(data, size, error)) return false;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, data, size)) return Fail(error, image.message);
  image.format = PNG_FORMAT_RGBA;
  // The side limit caps this buffer at 2048 * 2048 * 4 bytes, which is 16 MiB.
  std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
    // The message lives inside the image struct, so it is copied before the struct is released.
    std::string why = image.message;
    png_image_free(&image);
    return Fail(error, why);
  }
  *rgba = std::move(pixels);
  *width = static_cast<int>(image.width);
  *height = static_cast<int>(image.height);
  return true;
}
