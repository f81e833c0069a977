#pragma once
// The modal message dialogs (g_PopupCtrl): a stack of up to ten popups, the newest on top.
//
// Style 1 asks yes/no (confirm 9000 + i, cancel 9010 + i), style 2 has one OK button (9000 + i),
// other styles have no button. The buttons report their clicks to the current screen as
// SendMess(0, id, 2, 0); the screen forwards ids 9000..9019 to Excute(id - 9000). A confirm then
// sends SendMess(10008, code, argument, 0) and leaves the popup open until the screen closes it;
// a popup with a negative code just closes. Codes 62..68 are reward notices that slide in.
#include "gfx/UICtrl.h"

constexpr int kPopupMax = 10;
constexpr int kPopupConfirmId = 9000;
constexpr int kPopupCancelId = 9010;
constexpr int kPopupSlot = 44;     // "common/pop1": frame 0 background, 1 confirm, 2 cancel
constexpr int kRewardBoxSlot = 3;  // "common/ui_box1"
constexpr int kRewardBoxFrame = 8; // its reward notice box, titled for a reward

class CPopupCtrl {
 public:
  CPopupCtrl();

  void Create(const char* text, int r, int g, int b, int size, int style, int code, int argument);
  void Destroy();
  void SetCancel();
  void Excute(int index);
  int GetCurPopupStyle() const;
  bool isPopCtrl() const { return m_Count > 0; }
  void Process();
  void Draw();
  void DrawBox(int a, int x, int y, int b);
  int touchIn(int x, int y);
  int touchMove(int x, int y);
  int touchOut(int x, int y);

  // Read access for the frame loop and tests.
  int GetCount() const { return m_Count; }
  int GetCode(int level) const { return Valid(level) ? m_Code[level] : -1; }
  int GetArgument(int level) const { return Valid(level) ? m_Argument[level] : 0; }
  int GetSlideState(int level) const { return Valid(level) ? m_SlideState[level] : -1; }
  int GetSlideOffset(int level) const { return Valid(level) ? m_SlideOffset[level] : 0; }
  CUICtrl& Buttons() { return m_Btn; }
  const CUICtrl& Buttons() const { return m_Btn; }

 private:
  static bool Valid(int level) { return level >= 0 && level < kPopupMax; }
  static bool IsReward(int code) { return code >= 62 && code <= 68; }
  bool TopButtonPressed() const;
  void AdvanceSlide(int i);
  void DrawReward(int i);
  void DrawPlain(int i);

  int m_Count = 0;
  int m_Style[kPopupMax] = {};
  int m_Code[kPopupMax] = {};
  int m_Argument[kPopupMax] = {};
  int m_SlideState[kPopupMax] = {};
  int m_SlideOffset[kPopupMax] = {};
  int m_SlideSpeed[kPopupMax] = {};
  CUICtrl m_Btn;
};

extern CPopupCtrl* g_PopupCtrl;
// The daily start flag of the lobby; SetCancel clears it.
extern int g_Start;

// ---- popup text and the layouts that read lobby and item data (PopupLayouts.cpp)
// Lays out the text of popup level i into its text-field list.
void PopupLayoutText(int level, const char* text, int width, int r, int g, int b, int size);
void PopupDrawText(int level, int x, int y, int align);
// The text a "REWARD" popup shows instead.
const char* PopupRewardText();
// Reward picture and amount of codes 62..68 at vertical offset oy.
void PopupDrawRewardItem(int code, int argument, int oy);
// Codes 34..43: the building upgrade (argument = building index).
void PopupDrawBuilding(int level, int argument);
// Codes 51, 52: friend information (argument = friend index).
void PopupDrawFriend(int level, int argument);
// Code 54: item information (argument = inventory slot).
void PopupDrawItemInfo(int level, int argument);

// The popups' buttons report to the current screen like its own controls; every screen hands them
// back through this: for a click (message 0) on 9000..9019 it answers the top popup and returns
// true, otherwise it does nothing and returns false.
bool ForwardPopupButton(int message, int id);
