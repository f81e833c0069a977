#pragma once
// How the inventory shows its one refusal popup. The popup layer installs the handler; without one
// the text only goes to the debug log.
using InventoryNoticeHandler = void (*)(const char* text);

void SetInventoryNoticeHandler(InventoryNoticeHandler handler);
void InventoryShowNotice(const char* text);
