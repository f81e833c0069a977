#pragma once
// The one layer of the application: start-up, the per-frame loop, touch routing and the host's
// native callbacks.
#include <vector>

#include "platform/App.h"

class MainFrame {
 public:
  // Creates the managers and installs the first loading screen with a request for the title.
  void Initialize();
  // The per-frame callback.
  void Update();
  void TouchesBegan(const std::vector<TouchPoint>& touches);
  void TouchesMoved(const std::vector<TouchPoint>& touches);
  void TouchesEnded(const std::vector<TouchPoint>& touches);
  void ApplicationDidEnterBackground();
  void ApplicationWillEnterForeground();
  // Asks the host for the device number and keeps it in g_DeviceID.
  void GetPhoneInfo();

 private:
  void RunFrame();         // the frame's work; Update also counts the frame
  bool StartBlackFrame();  // true while the black screen ends the frame
  void SwitchScreenIfRequested();
  void DriveSaveQueue();  // the retry box, one cloud step, or every local entry
};

extern MainFrame* g_MainFrame;

// Converts a touch of the design space (y up) to screen coordinates (y down), truncating toward
// zero. Values that are not finite or lie far outside the screen are clamped, never undefined.
void DesignToScreen(const TouchPoint& t, int* x, int* y);

// Native callbacks of the host.
void Native_setpause();
int Native_checkexit();
void Native_nativeNotifyFinish();
// The host's answers to the cloud storage calls "SaveGoogle" and "LoadGoogle" (frame thread).
void Native_SendSaveResult(int result);
void Native_SendLoadResult(const char* bytes, int length, int result);

// The engine's director: once ended the application closes after the current frame.
void EndDirector();
bool IsDirectorEnded();
void ResetDirectorForTests();
