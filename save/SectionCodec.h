#pragma once
// Writers and readers of the sections, shared by the two files that hold them. Each reader checks
// its counts before it changes anything and returns false to refuse the section.
#include "save/FileManager.h"

struct SectionCodec {
  static void WriteProfile(CFileManager& m, int section);
  static bool ReadProfile(CFileManager& m, int section, SectionFields& f);
  static void MissingProfile(CFileManager& m, int section);
  static void WriteDaily(CFileManager& m, int section);
  static bool ReadDaily(CFileManager& m, int section, SectionFields& f);
  static void MissingDaily(CFileManager& m, int section);
  static void RunSeizeDayReset(CFileManager& m);
  static bool& SeizeResetPending(CFileManager& m) { return m.m_SeizeResetPending; }
  static bool WaitingLoadOf(const CFileManager& m, int section) { return m.WaitingLoadOf(section); }
  static void SetCloud(CFileManager& m, bool on) { m.m_Cloud = on ? 1 : 0; }
  static void SetRead(CFileManager& m) { m.m_UploadInfoRead = 1; }
};

// Sections 1 to 10 are the profile's; 11 to 22 carry the day rules and the cloud marks.
inline bool IsProfileSection(int section) { return section >= 1 && section <= 10; }

// Today's date through the shared utilities (created on first use).
class CUtil& SaveUtil();
