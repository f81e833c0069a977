/*
 * Loads the unit texts through the general list reader, and writes them back as raw bytes with no
 * count or length.
 */
#include "data/UnitNames.h"

#include "data/DataFileWriter.h"
#include "platform/Log.h"

_LISTDATA g_UnitName;

int LoadUnitNames(const char* path) { return LoadListData(&g_UnitName, path); }

bool WriteUnitNames(DataFileWriter& writer, const std::vector<std::string>& texts) {
  // Collected first and written only after every text has passed the check, so a refusal leaves
  // the writer unchanged.
  std::string all;
  for (const std::string& t : texts) {
    if (t.find(';') != std::string::npos || t.find('\0') != std::string::npos) {
      LOG_DEBUG("DATA", "unit text holding ';' refused");
      return false;
    }
    all += t;
    all += ';';
  }
  for (char c : all) writer.WriteRaw(static_cast<uint8_t>(c));
  return true;
}
