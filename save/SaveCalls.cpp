/*
 * Counts save requests per section and forwards valid ones to the sink, through one static
 * instance.
 */
#include "save/SaveCalls.h"

#include "platform/Log.h"

namespace {
CSaveCalls g_SaveCallsInstance;
}

CSaveCalls* g_SaveCalls = &g_SaveCallsInstance;

void CSaveCalls::Mark(int section) {
  // Refusing 0 as well keeps that unused slot out of TotalMarks.
  if (section <= 0 || section >= kSecCount) {
    LOG_DEBUG("SAVE", "save mark for unknown section %d", section);
    return;
  }
  ++m_Marks[section];
  // Counting comes first and needs no sink.
  if (m_Sink != nullptr) m_Sink(section);
}

int CSaveCalls::MarkCount(int section) const {
  if (section <= 0 || section >= kSecCount) return 0;
  return m_Marks[section];
}

int CSaveCalls::TotalMarks() const {
  int total = 0;
  for (int m : m_Marks) total += m;
  return total;
}

void CSaveCalls::ClearMarks() {
  for (int& m : m_Marks) m = 0;
}
