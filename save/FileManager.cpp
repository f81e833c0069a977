// The save queue: entries, their states, the local files and the retry.
#include "save/FileManager.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "core/FrameGlobals.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/HostBridge.h"
#include "platform/Log.h"
#include "save/AtomicFile.h"
#include "save/CloudTransfer.h"

CFileManager* g_FileManager = nullptr;
uint8_t g_SaveBlock[kSaveBlocks] = {};
char g_GoogleLoadBuffer[kSectionTextMax + 1] = {};

namespace {
// Indexed by section number, so the order is fixed. Sections 20 and 22 share a name on purpose:
// writing the cleared mark replaces the set one.
const char* const kSectionNames[kSectionTableSize] = {
    "none",      "party",     "inventory",  "arrange",      "data",         "version",
    "jailinfo",  "gameswitch", "scriptinfo", "tuto",        "newgen",       "questinfo",
    "userinfo",  "nickname",  "shopinfo",   "newgeneralstep", "seizeopen", "seizeinfo",
    "timeinfo",  "mission",   "uploadInfo", "end_download", "uploadInfo"};

// True while the section's save is held by a set block.
bool Blocked(int section) {
  // Block 0 holds several sections, and data is held by either block 0 or block 3. Sections
  // without a case can always be saved.
  switch (section) {
    case kSecParty: return g_SaveBlock[0] != 0;
    case kSecInventory: return g_SaveBlock[1] != 0;
    case kSecArrange: return g_SaveBlock[2] != 0;
    case kSecData: return g_SaveBlock[0] != 0 || g_SaveBlock[3] != 0;
    case kSecJailInfo: return g_SaveBlock[4] != 0;
    case kSecGameSwitch: return g_SaveBlock[5] != 0;
    case kSecScriptInfo: return g_SaveBlock[6] != 0;
    case kSecTimerInfo: return g_SaveBlock[0] != 0;
    default: return false;
  }
}

// Save calls made before a manager exists are dropped.
void SinkToQueue(int section) {
  if (g_FileManager) g_FileManager->SaveSection(section);
}
}  // namespace

const char* SectionName(int section) {
  return section >= 0 && section < kSectionTableSize ? kSectionNames[section] : "";
}

void InstallSaveSink() { g_SaveCalls->SetSink(&SinkToQueue); }

void ResetSaveState() {
  if (!g_FileManager) g_FileManager = new CFileManager();
  g_FileManager->Init();
  g_FileManager->SetUploadInfoRead(false);
  g_FileManager->m_MissionMonth = g_FileManager->m_MissionDay = -1;
  g_FileManager->SetDataDir("");
  std::memset(g_SaveBlock, 0, sizeof g_SaveBlock);
  g_UploadDataState = 0;
  g_strUploadInfo[0] = '\0';
  InstallSaveSink();
}

CFileManager::CFileManager() { InstallSaveSink(); }

const std::string& CFileManager::DataDir() const { return m_DataDir.empty() ? FilesWritableDir() : m_DataDir; }

// Also runs whenever the queue drains, so it leaves alone what must outlast a batch: the held-back
// saves, the mission day and the folder. Cloud mode does end here.
void CFileManager::Init() {
  m_Count = 0;
  m_Cur = 0;
  std::memset(m_Section, 0, sizeof m_Section);
  std::memset(m_State, 0, sizeof m_State);
  std::memset(m_Op, 0, sizeof m_Op);
  m_StartTime = 0;
  m_Error = 0;
  m_Cloud = 0;
  LOG_DEBUG("SAVE", "INIT FILE");
}

void CFileManager::Insert(int operation, int section) {
  if (section <= 0 || section >= kSectionTableSize || (operation != kOpSave && operation != kOpLoad)) {
    LOG_WARN("SAVE", "queue entry %d for section %d refused", operation, section);
    return;
  }
  // Saves made while an upload runs would land after the mark: they wait for its outcome.
  if (g_UploadDataState == 2 && !m_Internal) {
    LOG_DEBUG("SAVE", "section %d held back during the upload", section);
    // The sign carries the operation: a held-back save of section 5 is kept as 5, a load of it as
    // -5.
    m_Deferred.push_back(operation == kOpSave ? section : -section);
    return;
  }
  LOG_DEBUG("SAVE", "INSERT SAVE -> [%d] %d total:%d [%d]", operation, section, m_Count, g_ProcState);
  // Finished entries keep their slots until the whole queue drains, so 90 done and 10 waiting
  // entries already count as full.
  if (m_Count >= kSaveQueueMax) {
    bool waiting = false;
    // A save builds its text only when its turn comes, so one that still waits will include the
    // newest state and the refused request loses nothing. The search only chooses the log level;
    // the entry is refused either way.
    for (int i = m_Cur; i < m_Count; ++i)
      waiting |= m_State[i] == kEntryWaiting && m_Op[i] == operation && m_Section[i] == section;
    if (waiting)
      LOG_DEBUG("SAVE", "queue full; section %d already waits", section);
    else
      LOG_ERROR("SAVE", "queue full; entry %d for section %d dropped", operation, section);
    return;
  }
  m_Section[m_Count] = section;
  m_State[m_Count] = kEntryWaiting;
  m_Op[m_Count] = operation;
  ++m_Count;
  LOG_DEBUG("SAVE", "queued %s %s (section %d) frame %d", operation == kOpSave ? "save" : "load",
            SectionName(section), section, g_FrameNumber);
}

void CFileManager::SaveSection(int section) {
  if (Blocked(section)) return;
  Insert(kOpSave, section);
  // These two sections are saved as a pair, the open state right behind the info.
  if (section == kSecSeizeInfo) Insert(kOpSave, kSecSeizeOpen);
}

void CFileManager::ClearSaveBlock(int block) {
  if (block < 0 || block >= kSaveBlocks) return;
  // Cleared before the save below, because SaveSection asks Blocked and would otherwise refuse.
  g_SaveBlock[block] = 0;
  static const int kHeld[] = {kSecParty, kSecInventory, kSecArrange, kSecData, kSecJailInfo, kSecGameSwitch,
                              kSecScriptInfo};
  // kHeld has seven entries; higher blocks are only cleared.
  if (block < 7) SaveSection(kHeld[block]);
}

// Moves on to the next entry. After the last one Init sets the queue back to empty, so callers
// must not rely on m_Cur or m_Count afterwards.
void CFileManager::CompleteEntry() {
  if (m_Cur < 0 || m_Cur >= m_Count) return;
  const int section = m_Section[m_Cur];
  LOG_DEBUG("SAVE", "%s %s (section %d) frame %d", m_Op[m_Cur] == kOpSave ? "written" : "read",
            SectionName(section), section, g_FrameNumber);
  m_State[m_Cur] = kEntryDone;
  m_StartTime = 0;
  ++m_Cur;
  if (m_Cur >= m_Count) Init();
}

// m_Cur stays on the failed entry, so nothing behind it runs until ReTry makes it wait again.
void CFileManager::FailEntry(const char* why) {
  if (m_Cur < 0 || m_Cur >= m_Count) return;
  m_State[m_Cur] = kEntryFailed;
  m_StartTime = 0;
  m_Error = 1;
  LOG_ERROR("SAVE", "section %d (%s) failed: %s", m_Section[m_Cur], SectionName(m_Section[m_Cur]), why);
}

// Starts the current entry if it waits, and otherwise only watches it. Local work finishes within
// the call; a cloud entry stays running until the host answers or the timeout fails it.
int CFileManager::Process() {
  if (m_Count <= 0 || m_Cur >= m_Count) return 0;
  const int section = m_Section[m_Cur];
  if (m_State[m_Cur] == kEntrySignIn) {
    // The host is asked only on every 60th tick; the entry then starts on a later call.
    if (g_ProcTimer % 60 == 0 && HostCallInt("ReadyGoogle", "()I") == 1) m_State[m_Cur] = kEntryWaiting;
    return 0;
  }
  // Must come before the state test below, which returns early for a running entry. A start time
  // of 0 means no entry is being timed.
  if (m_StartTime != 0 && GetClock().WallMillis() - m_StartTime > kCloudTimeoutMillis) {
    m_State[m_Cur] = kEntryFailed;
    m_Error = 1;
    LOG_WARN("SAVE", "NETERROR_TIMER[%d]", section);
    m_StartTime = 0;
    HostCallVoidBytes("ShowToast", "([B)V", "CONNECT TIME OVER");
  }
  // Relies on the enum order: running, done, failed and sign-in all lie above waiting.
  if (m_State[m_Cur] > kEntryWaiting) return 0;
  m_State[m_Cur] = kEntryRunning;
  // Set before the work starts, because a local entry completes inside the calls below and clears
  // the time again. A clock reading of 0 becomes 1, as 0 means not timed.
  m_StartTime = GetClock().WallMillis();
  if (m_StartTime == 0) m_StartTime = 1;
  LOG_DEBUG("SAVE", "-->SAVECTRL : %s ", SectionName(section));
  if (m_Op[m_Cur] == kOpLoad) {
    LoadGoogle(SectionName(section));
    return 1;
  }
  if (section == kSecEndDownload) {
    // The download has filled the profile: write it locally, then clear the mark.
    WriteLocal();
    CompleteEntry();
    return 1;
  }
  // The cleared mark belongs in the cloud, so SaveGoogle must take its host branch.
  if (section == kSecUploadClear) m_Cloud = 1;
  InitBuff();
  WriteSection(section);
  // Failing here keeps the previous file whole instead of replacing it with a cut section.
  if (m_WriteOverflow) {
    FailEntry("section text too large");
    return 1;
  }
  SaveGoogle(SectionName(section), g_GoogleLoadBuffer, static_cast<size_t>(m_WritePos));
  return 1;
}

void CFileManager::FastProcess() {
  // A failed entry stops the drain (the retry box is up); so does an entry left to the cloud.
  for (int guard = 0; guard < 4 * kSaveQueueMax && m_Count > 0 && !m_Cloud; ++guard) {
    if (m_Cur >= m_Count || m_State[m_Cur] != kEntryWaiting) break;
    Process();
  }
}

void CFileManager::ReTry() {
  // The entry starts over completely: Process builds a save's text again from the current state.
  if (m_Cur >= 0 && m_Cur < m_Count) m_State[m_Cur] = kEntryWaiting;
  m_StartTime = 0;
  m_Error = 0;
}

bool CFileManager::SectionFileExists(int section) const { return FileExists(DataDir(), SectionName(section)); }

void CFileManager::SaveGoogle(const char* name, const char* text, size_t length) {
  if (m_Cloud) {
    int answer = static_cast<int>(
        GetHostBridge()
            .CallStatic("SaveGoogle", "([B[B)I", {HostArg::Bytes(name), HostArg::Bytes(std::string_view(text, length))})
            .number);
    LOG_DEBUG("SAVE", "SAVE GOOGLE %s %d", name, answer);
    // The answer is only logged. The entry stays running, and its outcome arrives later through
    // OnSaveResult.
    return;
  }
  FilesMakeDirs(DataDir());
  if (!AtomicWriteFile(DataDir(), name, text, length)) {
    FailEntry("the file could not be written");
    return;
  }
  CompleteEntry();
}

void CFileManager::LoadGoogle(const char* name) {
  if (m_Cloud) {
    GetHostBridge().CallStatic("LoadGoogle", "([B)V", {HostArg::Bytes(name)});
    LOG_DEBUG("SAVE", "LOAD GOOGLE %s", name);
    return;
  }
  g_GoogleLoadBuffer[0] = '\0';
  size_t size = 0;
  // Each outcome ends in AnalyzeLoadData, so a local load completes its entry even when the file
  // is missing or unreadable, and the queue does not stall on it.
  switch (ReadFileBounded(DataDir(), name, g_GoogleLoadBuffer, kSectionTextMax, &size)) {
    case ReadResult::Ok: AnalyzeLoadData(static_cast<int>(size), false); break;
    case ReadResult::Missing: AnalyzeLoadData(0, true); break;
    case ReadResult::TooLarge: {
      // Kept aside for inspection; the section starts from its defaults.
      const std::string bad = std::string(name) + ".bad";
      LOG_ERROR("SAVE", "section file %s is larger than %d bytes; kept as %s", name, kSectionTextMax, bad.c_str());
      RenameFile(DataDir(), name, bad);
      AnalyzeLoadData(0, true);
      break;
    }
    case ReadResult::Failed:
      LOG_ERROR("SAVE", "section file %s cannot be read; its defaults stay", name);
      AnalyzeLoadData(0, true);
      break;
  }
}

void CFileManager::AnalyzeLoadData(int size, bool missing) {
  if (m_Cur < 0 || m_Cur >= m_Count) return;
  // The section comes from the queue, not from the caller, so this must run while the loaded entry
  // is still current.
  const int section = m_Section[m_Cur];
  LOG_DEBUG("SAVE", "LOAD [%d] SIZE = %d  cur->%d total->%d ", section, size, m_Cur, m_Count);
  // A size equal to kSectionTextMax is valid: the buffer has one more byte for the NUL.
  if (size < 0 || size > kSectionTextMax) missing = true, size = 0;
  g_GoogleLoadBuffer[size] = '\0';
  if (missing) {
    ReadMissing(section);
  } else {
    ReadSectionText(section, std::string_view(g_GoogleLoadBuffer, static_cast<size_t>(size)));
  }
  // Comes after the reading, so during it WaitingLoadOf still counts this section as pending.
  CompleteEntry();
}

void CFileManager::DeleteSaveFile() {
  // The upload marks, sections 20 to 22, are left alone. A file that was not there is logged as a
  // fail too.
  for (int s = kSecParty; s <= kSecMission; ++s) {
    LOG_DEBUG("SAVE", "DELETE check");
    if (SectionFileExists(s) && RemoveFile(DataDir(), SectionName(s)))
      LOG_DEBUG("SAVE", "DELETE ok");
    else
      LOG_DEBUG("SAVE", "DELETE fail");
  }
}

// --- field writers ---

void CFileManager::InitBuff() {
  // Must run before each section is written; it also lifts the overflow flag, which would
  // otherwise refuse every field.
  g_GoogleLoadBuffer[0] = '\0';
  m_WritePos = 0;
  m_WriteOverflow = false;
}

namespace {
// Appends n bytes and a ';' when they fit in the buffer.
bool Append(int* pos, bool* overflow, const char* bytes, size_t n) {
  // Overflow is sticky: once a field is refused, a shorter one after it must not slip into its
  // position. The extra 1 is the ';': with 3 bytes of room "12" fits and "123" does not.
  if (*overflow || static_cast<size_t>(*pos) + n + 1 > static_cast<size_t>(kSectionTextMax)) {
    *overflow = true;
    return false;
  }
  std::memcpy(g_GoogleLoadBuffer + *pos, bytes, n);
  *pos += static_cast<int>(n);
  g_GoogleLoadBuffer[(*pos)++] = ';';
  g_GoogleLoadBuffer[*pos] = '\0';
  return true;
}
}  // namespace

void CFileManager::SaveInt(int32_t v) {
  char text[16];
  const int n = snprintf(text, sizeof text, "%d", v);
  Append(&m_WritePos, &m_WriteOverflow, text, static_cast<size_t>(n));
}

void CFileManager::SaveLongLong(int64_t v) {
  char text[24];
  const int n = snprintf(text, sizeof text, "%" PRId64, v);
  Append(&m_WritePos, &m_WriteOverflow, text, static_cast<size_t>(n));
}

void CFileManager::SaveChar(std::string_view text) {
  // A ';' would split the field; a text longer than a field is cut at a whole character.
  char field[kSectionTextFieldMax + 1];
  size_t n = text.size() < static_cast<size_t>(kSectionTextFieldMax) ? text.size() : kSectionTextFieldMax;
  // text[n] is the first byte cut off. If it is a UTF-8 continuation byte the cut lies inside a
  // character, so n moves back to that character's first byte: with a limit of 511, a three-byte
  // character starting at 510 is dropped whole.
  if (n < text.size())
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  size_t out = 0;
  // A NUL ends the text early, and "a;b" is stored as "a b".
  for (size_t i = 0; i < n && text[i] != '\0'; ++i) field[out++] = text[i] == ';' ? ' ' : text[i];
  Append(&m_WritePos, &m_WriteOverflow, field, out);
}

void CFileManager::SaveNumber(const _ENUMBER* rec) {
  // The record's own separator is ':', so the whole number remains one field. "0:" has a sign and
  // no digits, which reads back as 0.
  const std::string text = g_Enc ? g_Enc->Get(rec) : std::string("0:");
  Append(&m_WritePos, &m_WriteOverflow, text.data(), text.size());
}

std::string CFileManager::SectionText(int section) {
  // Overwrites the shared buffer and write position, so it must not be called while another
  // section is being built or read there.
  InitBuff();
  WriteSection(section);
  return std::string(g_GoogleLoadBuffer, static_cast<size_t>(m_WritePos));
}

void CFileManager::ReadSectionText(int section, std::string_view text) {
  SectionFields f;
  if (!f.Parse(text)) {
    LOG_ERROR("SAVE", "section %s holds more than %d fields; its defaults stay", SectionName(section),
              kSectionFieldsMax);
    ReadMissing(section);
    return;
  }
  // Only text that is present but yields no field counts as damaged; empty text goes on to
  // ReadSection with no fields.
  if (!text.empty() && f.Count() == 0) {
    LOG_ERROR("SAVE", "section %s is damaged (no fields); its defaults stay", SectionName(section));
    // A damaged version is read as version 0 by the normal reader instead of taking the missing
    // branch.
    if (section == kSecVersion) f.Parse("0;");
    else {
      ReadMissing(section);
      return;
    }
  }
  ReadSection(section, f);
}

bool CFileManager::WaitingLoadOf(int section) const {
  // Starts at the current entry, so a load that is running or has failed counts as well as those
  // still waiting.
  for (int i = m_Cur; i < m_Count; ++i)
    if (m_Op[i] == kOpLoad && m_Section[i] == section && m_State[i] != kEntryDone) return true;
  return false;
}
