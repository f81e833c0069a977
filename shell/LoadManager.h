#pragma once
// The screen between two screens: one loading step per frame for the screen g_ProcState names,
// a black screen with the spinner and a tip meanwhile, then the hand-over to the new screen (made by
// the frame loop after the draw of the frame that finished the last step).
#include "core/IProcess.h"

class CLoadManager : public IProcess {
 public:
  CLoadManager();
  void Draw() override;
  void Process() override;
  void Init() override {}
  void Free() override {}
  void TouchIn(int, int, int) override {}
  void TouchOut(int, int, int) override {}
  void TouchMove(int, int, int) override {}
  int SendMess(int, int, int, int) override { return 1; }

  int GetStep() const { return step; }
  bool IsDone() const { return done; }
  // Once the last step is done and this is the current screen: installs the loaded screen in
  // g_Proc, deletes this loading screen and starts the new one (Init). The frame loop calls it after
  // the frame's draw; true when the hand-over happened (this object is gone then).
  bool HandOver();

  // Number of the last step of each loading (the step that sets the done flag).
  static constexpr int kTitleLastStep = 30;
  static constexpr int kLobbyLastStep = 30;
  static constexpr int kGameLastStep = 40;

  int step = 0;
  bool done = false;
  int team[5] = {-1, -1, -1, -1, -1};
  int tip = 10;

 private:
  int m_ReportedMissing = -1;
  // One step of each loading; return true on the last step.
  bool LoadTitle(int s);
  bool LoadLobby(int s);
  bool LoadGame(int s);
};

extern const char strTip[12][200];

// Creates the screen for a screen number (0 title, 1 lobby, 2 battle); nullptr when that screen
// does not exist in this build.
IProcess* CreateScreen(int state);
// Replaces the built-in screens (tests drive the frame loop with their own); nullptr restores them.
using ScreenFactory = IProcess* (*)(int state);
void SetScreenFactory(ScreenFactory factory);
