// The queue's cloud half: the upload and download sequences and the host's answers to them.
#include <cstring>

#include "platform/HostBridge.h"
#include "platform/Log.h"
#include "save/CloudTransfer.h"
#include "save/FileManager.h"

namespace {
// Inserts made by the transfer itself are never held back by a running upload.
class InternalInserts {
 public:
  // The previous flag value is kept and put back by the destructor, so a nested use does not end
  // the outer one early.
  explicit InternalInserts(bool* flag) : flag_(flag), old_(*flag) { *flag = true; }
  ~InternalInserts() { *flag_ = old_; }

 private:
  bool* flag_;
  bool old_;
};
}  // namespace

// Queues a cloud save for each section that has a local file, then the upload mark. The mark goes
// last because its success makes OnSaveResult delete the local save, which must not happen ahead
// of the sections.
void CFileManager::SaveUploadInfo() {
  InternalInserts internal(&m_Internal);
  m_Cloud = 1;
  m_Progress = 0;
  for (int s = kSecParty; s <= kSecMission; ++s)
    if (SectionFileExists(s)) Insert(kOpSave, s);
  Insert(kOpSave, kSecUploadInfo);
}

// Asks for every section, including those an upload skips for want of a local file; a "no file"
// answer to one of them is handled in OnLoadResult. The end entry is queued behind all the loads.
void CFileManager::DownLoadUploadFile() {
  InternalInserts internal(&m_Internal);
  m_Cloud = 1;
  m_Progress = 0;
  for (int s = kSecParty; s <= kSecMission; ++s) Insert(kOpLoad, s);
  Insert(kOpSave, kSecEndDownload);
}

void CFileManager::LoadUploadInfo() {
  m_Cloud = 1;
  Insert(kOpLoad, kSecUploadInfo);
}

void CFileManager::WriteLocal() {
  // Every section is replaced one by one (each atomically), so a kill in between leaves each file
  // old or new; nothing is deleted first.
  InternalInserts internal(&m_Internal);
  m_Cloud = 0;
  for (int s = kSecParty; s <= kSecMission; ++s) Insert(kOpSave, s);
  // Queued behind the section saves, since success of this entry is what sets g_UploadDataState to
  // 7, download done.
  Insert(kOpSave, kSecUploadClear);
}

void CFileManager::OnSaveResult(int result) {
  // An answer is taken only while the current entry is a running cloud save; otherwise it would
  // complete or fail an entry it does not belong to.
  if (m_Cur >= m_Count || m_State[m_Cur] != kEntryRunning || m_Op[m_Cur] != kOpSave || !m_Cloud) {
    LOG_WARN("SAVE", "save result %d with no cloud save running; dropped", result);
    return;
  }
  const int section = m_Section[m_Cur];
  LOG_INFO("SAVE", "SAVE_RESULT_[%d]_%d", section, result);
  switch (result) {
    case 1:
      if (section == kSecUploadInfo) {
        LOG_INFO("SAVE", "SUCC+++++++++SAVE_UPLOADINFO");
        DeleteSaveFile();
        g_UploadDataState = 3;
        m_Cloud = 0;
        m_Deferred.clear();  // the game ends now; nothing more is written locally
      } else if (section == kSecUploadClear) {
        LOG_INFO("SAVE", "SUCC+++++++++DOWNLOADSUCCESS");
        g_UploadDataState = 7;
        m_Cloud = 0;
      } else if (section >= kSecParty && section <= kSecMission) {
        // Percent done from the section number: section 10 gives 9 * 100 / 18 = 50.
        m_Progress = (section - 1) * 100 / 18;
      }
      CompleteEntry();
      break;
    case 0: {
      m_State[m_Cur] = kEntryFailed;
      LOG_WARN("SAVE", "NETERROR_1[%d]", section);
      if (section == kSecUploadClear || section == kSecUploadInfo) {
        LOG_WARN("SAVE", section == kSecUploadClear ? "ERR+++++++++SAVE_UPLOADINFOEND" : "ERR+++++++++SAVE_UPLOADINFO");
        g_UploadDataState = section == kSecUploadClear ? 8 : 4;
        Init();
        // Saves held back during the upload are written locally now.
        std::vector<int> held;
        // Swapped out first, so that an Insert which defers again cannot change the list being
        // walked. The sign holds the operation: 5 is a save of section 5, -5 a load of it.
        held.swap(m_Deferred);
        for (int s : held) Insert(s > 0 ? kOpSave : kOpLoad, s > 0 ? s : -s);
      } else {
        // A failed section keeps the queue, with its entry still current and marked failed; only a
        // failure of the two closing marks above drops the transfer through Init.
        m_Error = 1;
        m_StartTime = 0;
      }
      break;
    }
    case 3:
      // The entry stays current in this state, by which OnSignInFailed recognises and drops it.
      m_State[m_Cur] = kEntrySignIn;
      m_StartTime = 0;
      HostCallVoid("googleConnect", "()V");
      break;
    default: break;
  }
}

void CFileManager::OnLoadResult(std::string_view bytes, int result) {
  if (m_Cur >= m_Count || m_State[m_Cur] != kEntryRunning || m_Op[m_Cur] != kOpLoad || !m_Cloud) {
    LOG_WARN("SAVE", "load result %d with no cloud load running; dropped", result);
    return;
  }
  const int section = m_Section[m_Cur];
  // Turned into a failure before the switch, so the memcpy below gets at most kSectionTextMax
  // bytes.
  if (result == 1 && bytes.size() > static_cast<size_t>(kSectionTextMax)) {
    LOG_ERROR("SAVE", "cloud section %s of %zu bytes is too large", SectionName(section), bytes.size());
    result = 0;
  }
  LOG_INFO("SAVE", "LOAD_RESULT_[%d]_%d", section, result);
  switch (result) {
    case 1:
      LOG_DEBUG("SAVE", "CLOUD_SUCC");
      if (section >= kSecParty && section <= kSecMission) m_Progress = (section - 1) * 100 / 18;
      // The length is passed along because a string_view need not end in a zero byte.
      if (section == kSecUploadInfo) LOG_INFO("SAVE", "LOAD_UPLOADINFO %.*s", static_cast<int>(bytes.size()), bytes.data());
      std::memcpy(g_GoogleLoadBuffer, bytes.data(), bytes.size());
      AnalyzeLoadData(static_cast<int>(bytes.size()), false);
      break;
    case 2:
      LOG_DEBUG("SAVE", "CLOUD_NOFILE");
      // A section absent from the cloud is a valid answer rather than an error, so it goes on to
      // the analysis with no bytes and the missing flag set.
      AnalyzeLoadData(0, true);
      break;
    case 0:
      m_State[m_Cur] = kEntryFailed;
      m_Error = 1;
      m_StartTime = 0;
      LOG_WARN("SAVE", "NETERROR_2[%d]", section);
      break;
    case 3:
      m_State[m_Cur] = kEntrySignIn;
      m_StartTime = 0;
      HostCallVoid("googleConnect", "()V");
      break;
    default: break;
  }
}

void CFileManager::OnSignInFailed() {
  // Only the cloud step goes: the local loads queued behind it keep the player's progress.
  int kept = 0;
  // Compacts the queue in place; kept never passes i, so no unread entry is overwritten. With the
  // sign-in entry in slot 0 and two loads behind it, the loads move to slots 0 and 1 and wait
  // again. Failed or running entries are also set back to waiting.
  for (int i = m_Cur; i < m_Count; ++i) {
    const bool cloudStep = (m_Section[i] == kSecUploadInfo && m_Op[i] == kOpLoad) || m_State[i] == kEntrySignIn;
    if (cloudStep || m_State[i] == kEntryDone) continue;
    m_Section[kept] = m_Section[i];
    m_Op[kept] = m_Op[i];
    m_State[kept] = kEntryWaiting;
    ++kept;
  }
  for (int i = kept; i < kSaveQueueMax; ++i) m_Section[i] = m_Op[i] = m_State[i] = 0;
  m_Count = kept;
  m_Cur = 0;
  m_StartTime = 0;
  m_Error = 0;
  m_Cloud = 0;
  // Counts the cloud mark as read although it was not, so that start-up can go on without a
  // sign-in.
  m_UploadInfoRead = 1;
  g_strUploadInfo[0] = '\0';
}
