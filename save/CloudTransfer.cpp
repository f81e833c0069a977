#include "save/CloudTransfer.h"

int g_UploadDataState = 0;

bool IsSaveSystemReady() { return true; }
