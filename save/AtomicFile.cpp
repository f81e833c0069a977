/*
 * Replaces, reads, tests, removes and renames whole files in a folder through stdio and POSIX
 * calls. AtomicWriteFile fills a ".tmp" sibling and takes it through flush, sync, close and rename
 * in that order, so the real name points at complete data both before and after the swap. The
 * functions share no state. The temporary name is fixed for each target, so two writers of the
 * same file must not run at once.
 */
#include "save/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/Log.h"

namespace {
std::string Join(const std::string& dir, const std::string& name) {
  // An empty folder leaves the name relative to the working directory, which matches the "." that
  // SyncDir opens.
  if (dir.empty()) return name;
  return dir.back() == '/' ? dir + name : dir + "/" + name;
}

bool SyncDir(const std::string& dir) {
  int fd = open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return false;
  const bool ok = fsync(fd) == 0;
  close(fd);
  return ok;
}
}  // namespace

bool AtomicWriteFile(const std::string& dir, const std::string& name, const void* data, size_t size) {
  const std::string path = Join(dir, name);
  const std::string temp = path + ".tmp";
  FILE* f = fopen(temp.c_str(), "wb");
  if (!f) {
    LOG_ERROR("SAVE", "cannot create %s: %s", temp.c_str(), strerror(errno));
    return false;
  }
  const char* step = nullptr;
  // The first step that fails is remembered and the later ones are skipped. Size 0 writes nothing
  // and still produces an empty file.
  if (size > 0 && fwrite(data, 1, size, f) != size) step = "write";
  if (!step && fflush(f) != 0) step = "flush";
  if (!step && fsync(fileno(f)) != 0) step = "sync";
  const int err = errno;
  if (fclose(f) != 0 && !step) step = "close";
  if (step) {
    LOG_ERROR("SAVE", "%s of %s failed: %s", step, temp.c_str(), strerror(err));
    unlink(temp.c_str());
    return false;
  }
  // The bytes were synced above; renaming before that could leave the name on unwritten data after
  // a power loss.
  if (rename(temp.c_str(), path.c_str()) != 0) {
    LOG_ERROR("SAVE", "rename of %s failed: %s", temp.c_str(), strerror(errno));
    unlink(temp.c_str());
    return false;
  }
  // The new name is only durable once the folder is synced; the file itself is complete either way.
  if (!SyncDir(dir)) {
    LOG_ERROR("SAVE", "sync of folder %s failed: %s", dir.c_str(), strerror(errno));
    return false;
  }
  return true;
}

ReadResult ReadFileBounded(const std::string& dir, const std::string& name, char* buffer, size_t capacity,
                           size_t* size) {
  *size = 0;
  const std::string path = Join(dir, name);
  FILE* f = fopen(path.c_str(), "rb");
  if (!f) return errno == ENOENT ? ReadResult::Missing : ReadResult::Failed;
  struct stat st {};
  if (fstat(fileno(f), &st) != 0 || !S_ISREG(st.st_mode)) {
    fclose(f);
    return ReadResult::Failed;
  }
  // A file of exactly capacity bytes passes; one byte more is refused.
  if (static_cast<unsigned long long>(st.st_size) > capacity) {
    fclose(f);
    return ReadResult::TooLarge;
  }
  const size_t want = static_cast<size_t>(st.st_size);
  const size_t got = want > 0 ? fread(buffer, 1, want, f) : 0;
  const bool failed = ferror(f) != 0;
  fclose(f);
  // A file that shrank after fstat gives a short read and counts as Failed, with *size still 0.
  if (failed || got != want) return ReadResult::Failed;
  *size = got;
  return ReadResult::Ok;
}

bool FileExists(const std::string& dir, const std::string& name) {
  struct stat st {};
  return stat(Join(dir, name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool RemoveFile(const std::string& dir, const std::string& name) { return unlink(Join(dir, name).c_str()) == 0; }

bool RenameFile(const std::string& dir, const std::string& from, const std::string& to) {
  return rename(Join(dir, from).c_str(), Join(dir, to).c_str()) == 0;
}
