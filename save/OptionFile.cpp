/*
 * Packs the option values into a fixed 24-byte image and back, both directions using the same
 * order of six 4-byte numbers. Loading switches the four flags on first and reads the rest only
 * from a file of exactly that size, so speed and autoMode keep the caller's values on failure.
 */
#include "save/OptionFile.h"

#include <cstdint>

#include "platform/Log.h"
#include "save/AtomicFile.h"

int g_PushOn = 1;

namespace {
constexpr int kOptionBytes = 24;
const char* const kOptionName = "option";

void PutLE(uint8_t* p, int v) {
  const uint32_t u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(u >> (8 * i));
}
int GetLE(const uint8_t* p) {
  uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(p[i]) << (8 * i);
  return static_cast<int>(u);
}
}  // namespace

bool SaveOptionFile(const std::string& dir, const OptionValues& v) {
  uint8_t bytes[kOptionBytes];
  // Speed goes out unchanged; the range test happens on loading.
  const int values[6] = {v.push ? 1 : 0, v.music ? 1 : 0, v.effects ? 1 : 0, v.vibrate ? 1 : 0, v.speed,
                         v.autoMode == 1 ? 1 : 0};
  for (int i = 0; i < 6; ++i) PutLE(bytes + 4 * i, values[i]);
  return AtomicWriteFile(dir, kOptionName, bytes, sizeof bytes);
}

bool LoadOptionFile(const std::string& dir, OptionValues* v) {
  v->push = v->music = v->effects = v->vibrate = 1;
  // The spare byte lets a longer file be told apart from a valid 24-byte one.
  char raw[kOptionBytes + 1];
  size_t size = 0;
  const ReadResult r = ReadFileBounded(dir, kOptionName, raw, sizeof raw, &size);
  if (r == ReadResult::Missing) return false;
  if (r != ReadResult::Ok || size != kOptionBytes) {
    LOG_WARN("SAVE", "option file damaged (%zu bytes); start values kept", size);
    return false;
  }
  const uint8_t* b = reinterpret_cast<const uint8_t*>(raw);
  v->push = GetLE(b) != 0;
  v->music = GetLE(b + 4) != 0;
  v->effects = GetLE(b + 8) != 0;
  v->vibrate = GetLE(b + 12) != 0;
  const int speed = GetLE(b + 16);
  // A refused speed leaves the caller's value, and the load still counts as successful.
  if (speed == 1 || speed == 2)
    v->speed = speed;
  else
    LOG_WARN("SAVE", "option speed %d refused", speed);
  v->autoMode = GetLE(b + 20) == 1 ? 1 : 0;
  return true;
}
