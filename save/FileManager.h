#pragma once
// The save queue (g_FileManager): the 22 numbered save sections are written and read whole, one
// queue entry at a time, from the frame loop. Locally a section is a file of the writable folder,
// replaced atomically; in cloud mode the host's cloud storage keeps it and answers later through
// OnSaveResult / OnLoadResult. Frame thread only.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "save/Encryption.h"
#include "save/SaveCalls.h"
#include "save/SectionFields.h"

enum SaveSectionCloud {
  kSecUploadInfo = 20,   // the upload mark ("1;" and the date)
  kSecEndDownload = 21,  // end of a download: the local rewrite starts
  kSecUploadClear = 22,  // the cleared mark ("0;"), under the same name as 20
};
constexpr int kSectionTableSize = 23;
constexpr int kSaveQueueMax = 100;
constexpr int kSaveBlocks = 10;
constexpr int64_t kCloudTimeoutMillis = 120000;

enum SaveEntryState { kEntryWaiting = 1, kEntryRunning = 2, kEntryDone = 3, kEntryFailed = 4, kEntrySignIn = 5 };
enum SaveOperation { kOpSave = 1, kOpLoad = 2 };

// File name (and cloud key) of a section; "" outside 0..22.
const char* SectionName(int section);

// Save blocks: while block n is set, the sections it holds are not saved; clearing it saves them.
extern uint8_t g_SaveBlock[kSaveBlocks];
// The shared section text (one section at a time), kSectionTextMax bytes and a NUL.
extern char g_GoogleLoadBuffer[kSectionTextMax + 1];

class CFileManager {
 public:
  CFileManager();

  void Init();
  void Insert(int operation, int section);

  // The save calls of the sections (each does nothing while its block is set).
  void SaveSection(int section);
  void SaveParty() { SaveSection(kSecParty); }
  void SaveInventory() { SaveSection(kSecInventory); }
  void SaveArrange() { SaveSection(kSecArrange); }
  void SaveData() { SaveSection(kSecData); }
  void SaveVersion() { SaveSection(kSecVersion); }
  void SaveJailInfo() { SaveSection(kSecJailInfo); }
  void SaveGameSwitch() { SaveSection(kSecGameSwitch); }
  void SaveScriptInfo() { SaveSection(kSecScriptInfo); }
  void SaveTuto() { SaveSection(kSecTuto); }
  void SaveNewGen() { SaveSection(kSecNewGen); }
  void SaveQuestInfo() { SaveSection(kSecQuestInfo); }
  void SaveUserInfo() { SaveSection(kSecUserInfo); }
  void SaveNickName() { SaveSection(kSecNickName); }
  void SaveShopInfo() { SaveSection(kSecShopInfo); }
  void SaveNewGeneralStep() { SaveSection(kSecNewGeneralStep); }
  void SaveSeizeOpen() { SaveSection(kSecSeizeOpen); }
  void SaveSeizeInfo() { SaveSection(kSecSeizeInfo); }
  void SaveTimerInfo() { SaveSection(kSecTimerInfo); }
  void SaveMission() { SaveSection(kSecMission); }
  void LoadSection(int section) { Insert(kOpLoad, section); }
  void LoadParty() { LoadSection(kSecParty); }
  void LoadInventory() { LoadSection(kSecInventory); }
  void LoadArrage() { LoadSection(kSecArrange); }
  void LoadData() { LoadSection(kSecData); }
  void LoadVersion() { LoadSection(kSecVersion); }
  void LoadJailInfo() { LoadSection(kSecJailInfo); }
  void LoadGameSwitch() { LoadSection(kSecGameSwitch); }
  void LoadScriptInfo() { LoadSection(kSecScriptInfo); }
  void LoadTuto() { LoadSection(kSecTuto); }
  void LoadNewGen() { LoadSection(kSecNewGen); }
  void LoadQuestInfo() { LoadSection(kSecQuestInfo); }
  void LoadNickName() { LoadSection(kSecNickName); }
  void LoadShopInfo() { LoadSection(kSecShopInfo); }
  void LoadNewGeneralStep() { LoadSection(kSecNewGeneralStep); }
  void LoadSeizeOpen() { LoadSection(kSecSeizeOpen); }
  void LoadSeizeInfo() { LoadSection(kSecSeizeInfo); }
  void LoadTimerInfo() { LoadSection(kSecTimerInfo); }
  void LoadMission() { LoadSection(kSecMission); }
  // Clears save block n and saves the sections it held.
  void ClearSaveBlock(int block);

  // One step on the current entry; non-zero while there was something to do.
  int Process();
  // Local entries until the queue is empty or the current entry is not waiting (failed, or
  // waiting for the cloud).
  void FastProcess();
  // The retry of the retry box: the current (failed) entry waits again.
  void ReTry();

  // Field writers into the shared buffer (texts lose ';' and are cut to 511 bytes).
  void InitBuff();
  void SaveInt(int32_t v);
  void SaveShort(int16_t v) { SaveInt(v); }
  void SaveLongLong(int64_t v);
  void SaveChar(std::string_view text);
  void SaveNumber(const _ENUMBER* rec);
  // Field readers (the cursor moves on by one with every read).
  int32_t LoadInt(SectionFields& list, int32_t def) { return list.Int(def); }
  int64_t LoadLongLong(SectionFields& list) { return list.LongLong(0); }

  void SaveGoogle(const char* name, const char* text, size_t length);
  void LoadGoogle(const char* name);
  // Reads the section text of `size` bytes in the shared buffer, or runs the missing branch.
  void AnalyzeLoadData(int size, bool missing);

  // Deletes the local files of sections 1 to 19.
  void DeleteSaveFile();

  // --- cloud transfer ---
  void SaveUploadInfo();      // upload: every section with a local file, then the mark
  void DownLoadUploadFile();  // download: every section, then the local rewrite
  void LoadUploadInfo();      // start-up: read the mark
  void WriteLocal();          // after a download: every section written locally, then the mark cleared
  // The host's answers for the current entry (dropped when no entry waits for them).
  void OnSaveResult(int result);
  void OnLoadResult(std::string_view bytes, int result);
  // Sign-in failed: the cloud step is dropped, every local entry stays, the system is ready.
  void OnSignInFailed();

  // --- state, for the frame loop and tests ---
  bool ErrorFlag() const { return m_Error != 0; }
  bool HasPending() const { return m_Count > 0; }
  bool CloudMode() const { return m_Cloud != 0; }
  bool UploadInfoRead() const { return m_UploadInfoRead != 0; }
  void SetUploadInfoRead(bool v) { m_UploadInfoRead = v ? 1 : 0; }
  int Progress() const { return m_Progress; }
  int Count() const { return m_Count; }
  int Current() const { return m_Cur; }
  int EntrySection(int i) const { return i >= 0 && i < m_Count ? m_Section[i] : 0; }
  int EntryState(int i) const { return i >= 0 && i < m_Count ? m_State[i] : 0; }
  int EntryOperation(int i) const { return i >= 0 && i < m_Count ? m_Op[i] : 0; }
  // The text the writer of a section gives now (for tests, the soak and the cloud).
  std::string SectionText(int section);
  // Reads a section from text as a local load would (for tests and tools).
  void ReadSectionText(int section, std::string_view text);
  const std::string& DataDir() const;
  void SetDataDir(const std::string& dir) { m_DataDir = dir; }
  // Sections whose saves were held back during an upload.
  int DeferredCount() const { return static_cast<int>(m_Deferred.size()); }

  int m_MissionMonth = -1;  // the day the daily mission counters belong to
  int m_MissionDay = -1;

  // Drawing half (gfx/): the retry box.
  void DrawBox();

 private:
  void CompleteEntry();
  void FailEntry(const char* why);
  void WriteSection(int section);
  void ReadSection(int section, SectionFields& f);
  void ReadMissing(int section);
  void ReadUploadInfo(SectionFields& f);
  bool WaitingLoadOf(int section) const;
  void RunSeizeDayReset();
  bool SectionFileExists(int section) const;

  uint8_t m_Error = 0;
  int m_Count = 0;
  int m_Section[kSaveQueueMax] = {};
  int m_State[kSaveQueueMax] = {};
  int m_Op[kSaveQueueMax] = {};
  int m_Cur = 0;
  int m_WritePos = 0;
  bool m_WriteOverflow = false;
  int64_t m_StartTime = 0;
  uint8_t m_Cloud = 0;
  uint8_t m_UploadInfoRead = 0;
  int m_Progress = 0;
  bool m_SeizeResetPending = false;
  std::vector<int> m_Deferred;
  bool m_Internal = false;  // inserts made by the transfer itself are never held back
  std::string m_DataDir;

  friend struct SectionCodec;
};

extern CFileManager* g_FileManager;

// Called when the quest section is read with the agreement given (the screens then show the
// quest bar); installed by start-up.
extern void (*g_OnPeopleAgreed)();

// The profile's save calls feed the queue from here on (installed by the file manager's creation).
void InstallSaveSink();
// Start state for tests: an empty queue, no blocks, not ready, cloud off.
void ResetSaveState();
