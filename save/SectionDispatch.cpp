// Which writer and reader a section has, and the refusal of a damaged section text.
#include "platform/Log.h"
#include "save/SectionCodec.h"
#include "save/SectionLayout.h"

void CFileManager::WriteSection(int section) {
  if (IsProfileSection(section))
    SectionCodec::WriteProfile(*this, section);
  else
    SectionCodec::WriteDaily(*this, section);
}

void CFileManager::ReadMissing(int section) {
  if (IsProfileSection(section))
    SectionCodec::MissingProfile(*this, section);
  else
    SectionCodec::MissingDaily(*this, section);
}

void CFileManager::ReadSection(int section, SectionFields& f) {
  int bad = -1;
  bool ok = SectionFieldsWellFormed(section, f, &bad);
  if (!ok) {
    LOG_ERROR("SAVE", "section %s is damaged at field %d; its defaults stay", SectionName(section), bad);
  } else {
    f.Rewind();
    ok = IsProfileSection(section) ? SectionCodec::ReadProfile(*this, section, f)
                                   : SectionCodec::ReadDaily(*this, section, f);
    if (!ok) LOG_ERROR("SAVE", "section %s refused; its defaults stay", SectionName(section));
  }
  if (ok) return;
  if (section == kSecVersion) {
    // A version file exists, so a game exists: its other sections are read as usual.
    f.Parse("0;");
    SectionCodec::ReadProfile(*this, section, f);
    return;
  }
  ReadMissing(section);
}

void CFileManager::RunSeizeDayReset() { SectionCodec::RunSeizeDayReset(*this); }
