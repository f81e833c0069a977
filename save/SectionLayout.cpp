/*
 * Knows the kind of content at each field position and scans a parsed section against it,
 * reporting the first mismatch.
 */
#include "save/SectionLayout.h"

#include "save/FileManager.h"

namespace {
constexpr int kNewGenRecordFields = 103;

bool ProtectedForm(std::string_view f) {
  // "<sign digit>:" then code bytes each followed by ':'.
  if (f.size() < 2 || f[0] < '0' || f[0] > '9' || f[1] != ':') return false;
  // Strides by pairs: "3:a:b:" passes, "3:a" fails.
  for (size_t i = 2; i < f.size(); i += 2)
    if (i + 1 >= f.size() || f[i] == ':' || f[i + 1] != ':') return false;
  return true;
}
}  // namespace

char SectionFieldKind(int section, int i) {
  switch (section) {
    case kSecData:
      // The five numbers after the two leading ones, then g_MiJu and g_UpStone, as WriteProfile
      // orders them.
      return (i >= 2 && i <= 6) || i == 329 || i == 720 ? 'P' : 'I';
    case kSecNewGen: {
      if (i == 0) return 'I';
      // Field 0 is the count, so fields 1 and 104 both give position 0.
      const int r = (i - 1) % kNewGenRecordFields;
      return (r >= 92 && r <= 100) || r == 102 ? 'T' : 'I';
    }
    case kSecNewGeneralStep: return i == 27 ? 'T' : 'I';  // the typed name after the numbers
    case kSecUserInfo:
    case kSecNickName: return 'T';
    default: return 'I';
  }
}

bool SectionFieldsWellFormed(int section, const SectionFields& f, int* badField) {
  for (int i = 0; i < f.Count(); ++i) {
    const char kind = SectionFieldKind(section, i);
    const bool ok = kind == 'T' || (kind == 'P' ? ProtectedForm(f.Field(i)) : f.IsNumber(i));
    if (!ok) {
      *badField = i;
      return false;
    }
  }
  return true;
}
