#pragma once
// The desktop's cloud storage for whole-save transfers: a folder store with one folder per
// sign-in id under the `cloud_dir` setting (default $XDG_DATA_HOME/stoneharbors-cloud). Two data
// folders that share it act as two devices. Requests run on one worker thread; their answers are
// handed to the module on the frame thread by DeliverPending.
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

class FolderCloudStore {
 public:
  // root: the store's folder; account: the sign-in id (letters, digits, '.', '_' and '-').
  FolderCloudStore(std::string root, std::string account);
  ~FolderCloudStore();
  FolderCloudStore(const FolderCloudStore&) = delete;
  FolderCloudStore& operator=(const FolderCloudStore&) = delete;

  void Save(const std::string& key, const std::string& bytes);
  void Load(const std::string& key);
  // Answers finished so far go to Native_SendSaveResult / Native_SendLoadResult. With wait set,
  // first waits until every request made before this call is answered (headless runs, so that
  // an answer always arrives on the frame after its request).
  void DeliverPending(bool wait);
  // A store that fails on purpose (the cloud_fails setting): every call answers "failed".
  void SetFailing(bool failing) { failing_ = failing; }
  // The account's folder ("" when the id is not usable).
  const std::string& Folder() const { return folder_; }

  static std::string DefaultRoot();

 private:
  struct Job {
    bool save = false;
    std::string key, bytes;
  };
  struct Answer {
    bool save = false;
    int result = 0;
    std::string bytes;
  };
  void Run();
  Answer Perform(const Job& job);

  std::string folder_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::deque<Job> jobs_;
  std::deque<Answer> answers_;
  int busy_ = 0;  // jobs taken but not answered yet
  bool stop_ = false;
  bool failing_ = false;  // set before the first request, read by the worker
  std::thread worker_;
};
