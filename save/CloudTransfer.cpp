/*
 * Holds the transfer's shared state and answers readiness through the file manager, false without
 * one.
 */
#include "save/CloudTransfer.h"

#include "save/FileManager.h"

int g_UploadDataState = 0;
char g_strUploadInfo[100] = {};

bool IsSaveSystemReady() { return g_FileManager != nullptr && g_FileManager->UploadInfoRead(); }
