/*
 * Tests by doing whether a folder can hold files, stopping at the first step that fails and
 * handing back that step's reason.
 */
#include "app/DataFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

bool CheckWritableFolder(const std::string& dir, std::string* why) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) return *why = ec.message(), false;
  if (!std::filesystem::is_directory(dir, ec)) return *why = "not a folder", false;
  // The process id keeps runs that share the folder apart, since O_EXCL fails on an existing name.
  const std::string probe = dir + "/.write-check-" + std::to_string(getpid());
  int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
  if (fd < 0) return *why = std::strerror(errno), false;
  close(fd);
  unlink(probe.c_str());
  return true;
}
