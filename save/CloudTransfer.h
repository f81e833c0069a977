#pragma once
// State of the whole-save transfer through the host's cloud storage.
// 0 none, 1 asking to upload, 2 uploading, 3 upload done, 4 upload failed, 5 a save is waiting,
// 6 downloading, 7 download done, 8 download failed.
extern int g_UploadDataState;
// The moment of the waiting upload, "year-month-day   hour:minute", shown with the offer.
extern char g_strUploadInfo[100];

// True once the save system has finished its start-up work: the cloud mark was read (whatever it
// said) or the sign-in failed.
bool IsSaveSystemReady();
