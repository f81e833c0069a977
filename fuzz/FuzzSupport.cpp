#include "fuzz/FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/Files.h"
#include "platform/Log.h"

const std::string& FuzzAssetRoot() {
  static const std::string root = [] {
    // Debug lines would drown the fuzzer's output; FUZZ_LOG=1 brings them back (their formatting
    // is then fuzzed too).
    LogSetLevel(std::getenv("FUZZ_LOG") ? LogLevel::Debug : LogLevel::Off);
    std::filesystem::path base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    std::string pattern = (base / "sh-fuzz-XXXXXX").string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    const char* made = mkdtemp(buf.data());
    if (!made) std::abort();
    std::string dir = made;
    FilesSetAssetRoot(dir);
    FilesSetWritableDir(dir);
    // The folder goes when the fuzzer exits normally; a crash leaves it for a look.
    static const std::string kept = dir;
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(kept, ec);
    });
    return dir;
  }();
  return root;
}

std::string FuzzWriteAsset(const std::string& relative, const uint8_t* data, size_t size) {
  const std::filesystem::path path = std::filesystem::path(FuzzAssetRoot()) / relative;
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) std::abort();
  if (size) std::fwrite(data, 1, size, f);
  std::fclose(f);
  return relative;
}
