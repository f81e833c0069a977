/*
 * Logs each notice first, then passes it to the single installed handler; installing null turns
 * the forwarding off.
 */
#include "save/InventoryNotice.h"

#include "platform/Log.h"

namespace {
InventoryNoticeHandler g_NoticeHandler = nullptr;
}

void SetInventoryNoticeHandler(InventoryNoticeHandler handler) { g_NoticeHandler = handler; }

void InventoryShowNotice(const char* text) {
  LOG_DEBUG("INVEN", "notice: %s", text);
  if (g_NoticeHandler != nullptr) g_NoticeHandler(text);
}
