#pragma once
// The screen interface. Exactly one screen is current (g_Proc); screens ask for another one with
// SetProcess and the frame loop switches at the end of the frame through the loading screen.
class IProcess {
 public:
  virtual ~IProcess() = default;
  virtual void Draw() = 0;
  virtual void Process() = 0;
  virtual void Init() = 0;
  virtual void Free() = 0;
  virtual void TouchIn(int x, int y, int id) = 0;
  virtual void TouchOut(int x, int y, int id) = 0;
  virtual void TouchMove(int x, int y, int id) = 0;
  virtual int SendMess(int code, int a, int b, int c) = 0;
};

// Screen numbers of SetProcess and g_ProcState.
enum { PROC_TITLE = 0, PROC_LOBBY = 1, PROC_GAME = 2 };
// "title", "lobby", "battle" (log lines and tests), or "screen" for another number.
inline const char* ScreenName(int state) {
  return state == PROC_TITLE ? "title" : state == PROC_LOBBY ? "lobby" : state == PROC_GAME ? "battle" : "screen";
}

// Message codes the shell sends to screens.
enum {
  MSG_EDIT_DONE = 10000,     // (edit type, 1 if text not empty, 0)
  MSG_POPUP_BUTTON = 10008,  // (message code, argument, 0)
  MSG_EXIT_CHECK = 10013,    // back key; the answer goes back to the host
};
