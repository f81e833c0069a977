/*
 * Carries RGBA pictures between memory and PNG files: writing uses libpng's simplified API
 * directly, while reading loads the whole file and leaves all checking to DecodePng.
 */
#include <png.h>

#include <cstdio>

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/PngDecode.h"
#include "platform/Renderer.h"

bool WritePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height) {
  // The cast makes the product size_t, so it does not overflow int; a buffer larger than needed is
  // accepted.
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) return false;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  // A row stride of 0 tells libpng that rows are tightly packed.
  if (!png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr)) {
    LOG_WARN("PNG", "cannot write %s: %s", path.c_str(), image.message);
    return false;
  }
  return true;
}

bool ReadPng(const std::string& path, std::vector<uint8_t>* rgba, int* width, int* height) {
  std::vector<uint8_t> bytes;
  if (!FilesReadWhole(path, &bytes)) return false;
  std::string why;
  if (!DecodePng(bytes.data(), bytes.size(), rgba, width, height, &why)) {
    LOG_DEBUG("PNG", "cannot read %s: %s", path.c_str(), why.c_str());
    return false;
  }
  return true;
}
