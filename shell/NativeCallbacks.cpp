// Callbacks the host calls into the module, and the application's life-cycle events.
#include "gfx/Graphics.h"
#include "gfx/Sound.h"
#include "platform/Log.h"
#include "save/FileManager.h"
#include "save/Util.h"
#include "shell/MainFrame.h"
#include "core/FrameGlobals.h"

namespace {
// Once set it stays set until ResetDirectorForTests clears it.
bool g_directorEnded = false;
}

void EndDirector() { g_directorEnded = true; }
bool IsDirectorEnded() { return g_directorEnded; }
void ResetDirectorForTests() { g_directorEnded = false; }

void Native_setpause() {
  if (g_Util) g_Util->SetPause();
  if (g_Sound) g_Sound->PauseSound();
  if (g_Grp) g_Grp->Pause();
  LOG_INFO("MAIN", "WIN PAUSE");
}

// The current screen decides: CLoadManager answers 1 to every message and CTitle 0. With no screen
// the answer is 0.
int Native_checkexit() {
  int answer = g_Proc ? g_Proc->SendMess(MSG_EXIT_CHECK, 0, 0, 0) : 0;
  LOG_INFO("MAIN", "EXIT->%d", answer);
  return answer;
}

void Native_nativeNotifyFinish() { EndDirector(); }

void Native_SendSaveResult(int result) {
  if (g_FileManager) g_FileManager->OnSaveResult(result);
}

void Native_SendLoadResult(const char* bytes, int length, int result) {
  if (!g_FileManager) return;
  // A negative length would become a huge size in the cast below, and a null pointer has no bytes
  // to read, so both count as empty data; the result code is still delivered.
  if (length < 0 || (length > 0 && !bytes)) length = 0;
  g_FileManager->OnLoadResult(std::string_view(bytes ? bytes : "", static_cast<size_t>(length)), result);
}

void MainFrame::ApplicationDidEnterBackground() {
  if (g_Sound) g_Sound->PauseSound();
  if (g_Util) g_Util->SetPause();
}

void MainFrame::ApplicationWillEnterForeground() {
  // Going to the background pauses the sound regardless of the option, but it resumes only while
  // the music option is on.
  if (g_Sound && g_SoundBgOn) g_Sound->ResumeSound();
  if (g_Util) g_Util->SetResume();
}
