#pragma once
// The unit texts list ("unitinfo.dat": texts each ended by ';'), kept in g_UnitName.
#include <string>
#include <vector>

#include "data/ListData.h"

class DataFileWriter;

extern _LISTDATA g_UnitName;

// Reads the list into g_UnitName; a missing file gives an empty list. Returns the count.
int LoadUnitNames(const char* path = "unitinfo.dat");
// Writes texts in list form. A text holding ';' cannot be stored and is refused (false).
bool WriteUnitNames(DataFileWriter& writer, const std::vector<std::string>& texts);
