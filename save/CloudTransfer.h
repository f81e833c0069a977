#pragma once
// State of the whole-save transfer through the host's cloud storage.
// 0 none, 1 asking to upload, 2 uploading, 3 upload done, 4 upload failed, 5 a save is waiting,
// 6 downloading, 7 download done, 8 download failed.
extern int g_UploadDataState;

// True once the save system has finished its start-up work (sections read, cloud checked).
// Saves are read synchronously at start-up in this build, so it is ready from the start.
bool IsSaveSystemReady();
