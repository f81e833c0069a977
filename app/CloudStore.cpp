/*
 * Keeps saves as files in one folder per account and does the disk work on a worker thread. Save
 * and Load only queue a job; Run takes jobs in order, Perform does each with the lock released,
 * and the answer waits in answers_ until DeliverPending passes it to the module on the caller's
 * thread. mutex_ guards both queues, busy_ and stop_, while folder_ is fixed before the worker
 * starts.
 */
#include "app/CloudStore.h"

#include <cstdlib>
#include <vector>

#include "platform/Files.h"
#include "platform/Log.h"
#include "save/AtomicFile.h"
#include "save/SectionFields.h"
#include "shell/MainFrame.h"

namespace {
// '/' is outside the set, so a name stays one path component; ".." needs its own test because dots
// are allowed.
bool UsableName(const std::string& s) {
  if (s.empty() || s == "." || s == "..") return false;
  for (char c : s) {
    const bool ok =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}
}  // namespace

std::string FolderCloudStore::DefaultRoot() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg) return std::string(xdg) + "/stoneharbors-cloud";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + "/.local/share/stoneharbors-cloud";
}

FolderCloudStore::FolderCloudStore(std::string root, std::string account) {
  if (root.empty()) root = DefaultRoot();
  if (UsableName(account))
    folder_ = root + "/" + account;
  else
    LOG_ERROR("CLOUD", "sign-in id \"%s\" cannot name a cloud folder; cloud calls will fail", account.c_str());
  // Started last, because the worker reads folder_ without the lock.
  worker_ = std::thread([this] { Run(); });
}

FolderCloudStore::~FolderCloudStore() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  worker_.join();
}

void FolderCloudStore::Save(const std::string& key, const std::string& bytes) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    jobs_.push_back(Job{true, key, bytes});
  }
  wake_.notify_one();
}

void FolderCloudStore::Load(const std::string& key) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    jobs_.push_back(Job{false, key, {}});
  }
  wake_.notify_one();
}

void FolderCloudStore::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
    if (stop_) return;
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    // The job has left jobs_ but has no answer yet; without this count a waiting DeliverPending
    // would see an empty queue and return too early.
    ++busy_;
    lock.unlock();
    Answer answer = Perform(job);
    lock.lock();
    answers_.push_back(std::move(answer));
    --busy_;
    done_.notify_all();
  }
}

// Result 1 means done and 0 failed; 2 comes from a load only, when the key has no file.
FolderCloudStore::Answer FolderCloudStore::Perform(const Job& job) {
  Answer a;
  a.save = job.save;
  if (failing_) {
    // The stand-in asked to fail: every call answers "failed" (result 0) without touching the folder.
    LOG_INFO("CLOUD", "%s of %s fails on purpose (cloud_fails)", job.save ? "save" : "load", job.key.c_str());
    a.result = 0;
    return a;
  }
  if (folder_.empty() || !UsableName(job.key)) {
    a.result = 0;
    return a;
  }
  if (job.save) {
    a.result = FilesMakeDirs(folder_) && AtomicWriteFile(folder_, job.key, job.bytes.data(), job.bytes.size()) ? 1 : 0;
    return a;
  }
  // The extra byte lets a file one byte over the limit show as too large and fail, instead of
  // passing as a full one.
  std::vector<char> buffer(static_cast<size_t>(kSectionTextMax) + 1);
  size_t size = 0;
  switch (ReadFileBounded(folder_, job.key, buffer.data(), buffer.size(), &size)) {
    case ReadResult::Ok:
      if (size > static_cast<size_t>(kSectionTextMax)) {
        a.result = 0;
        break;
      }
      a.result = 1;
      a.bytes.assign(buffer.data(), size);
      break;
    case ReadResult::Missing: a.result = 2; break;
    default: a.result = 0; break;
  }
  return a;
}

void FolderCloudStore::DeliverPending(bool wait) {
  std::deque<Answer> ready;
  {
    std::unique_lock<std::mutex> lock(mutex_);
    if (wait) done_.wait(lock, [this] { return jobs_.empty() && busy_ == 0; });
    // Answers are taken out under the lock but delivered after it is released, so a module
    // callback may call Save or Load, which lock the same mutex.
    ready.swap(answers_);
  }
  for (const Answer& a : ready) {
    if (a.save)
      Native_SendSaveResult(a.result);
    else
      Native_SendLoadResult(a.bytes.data(), static_cast<int>(a.bytes.size()), a.result);
  }
}
