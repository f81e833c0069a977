#pragma once
// The title screen: the title picture with a floating logo and the version, a spinner until the
// start-up work is done, then a blinking prompt; a touch starts the lobby.
#include "core/IProcess.h"

class Sprite;
class CUICtrl;

extern Sprite* g_Imgtitle[3];  // 0 background, 1 logo, 2 touch prompt
extern int g_LoginState;       // -1 constructed, 5 ready for the starting touch

constexpr int kBuildNumber = 6;

class CTitle : public IProcess {
 public:
  CTitle();
  ~CTitle() override;
  void Draw() override;
  void Process() override;
  void Init() override;
  void Free() override;
  void TouchIn(int x, int y, int id) override;
  void TouchOut(int x, int y, int id) override;
  void TouchMove(int x, int y, int id) override;
  int SendMess(int code, int a, int b, int c) override;

  int GetFloatOffset() const { return m_FloatOffset; }
  int GetDirection() const { return m_Direction; }

 private:
  bool AcceptsTouch() const;

  int m_Direction = 0;    // 1 rising, 0 sinking
  int m_FloatOffset = 0;  // -26..26
  CUICtrl* m_pUICtrl = nullptr;
};
