// The popup stack: opening and closing, the answers to its buttons, touches and drawing.
#include "gfx/PopupCtrl.h"

#include <cstring>

#include "gfx/Graphics.h"
#include "platform/Log.h"
#include "core/FrameGlobals.h"

// Keeps the popups as a stack in parallel arrays, where m_Count is both the number open and the
// next free level. Create fills a level and adds its buttons, and Destroy removes the top one. A
// button's id is a base plus its level, and its click comes back through Excute, which either
// closes the top popup or sends its code and argument to the current screen. Touches go to the
// buttons while a popup is open. Reward popups also slide in, one step for each Draw.
CPopupCtrl* g_PopupCtrl = nullptr;
int g_Start = 0;

CPopupCtrl::CPopupCtrl() {
  for (int i = 0; i < kPopupMax; ++i) m_Code[i] = -1;
}

void CPopupCtrl::Create(const char* text, int r, int g, int b, int size, int style, int code, int argument) {
  // A popup beyond the tenth is dropped, and the caller gets no sign of it apart from the log.
  if (m_Count >= kPopupMax) {
    LOG_DEBUG("POPUP", "popup stack full, code %d not opened", code);
    return;
  }
  const int i = m_Count;
  if (!text) text = "";
  int width = 400;
  // The word REWARD is a marker, not text to show: it is replaced by the reward sentence and laid
  // out narrower.
  if (std::strcmp(text, "REWARD") == 0) {
    LOG_DEBUG("POPUP", "REWARD");
    text = PopupRewardText();
    width = 300;
  }
  PopupLayoutText(i, text, width, r, g, b, size);
  m_Style[i] = style;
  m_Code[i] = code;
  m_Argument[i] = argument;
  // Rewards start 480 above their place and slide down; other popups start in state 3, which means
  // at rest.
  if (IsReward(code)) {
    m_SlideState[i] = 0;
    m_SlideOffset[i] = -480;
    m_SlideSpeed[i] = 20;
  } else {
    m_SlideState[i] = 3;
    m_SlideOffset[i] = 0;
    m_SlideSpeed[i] = 0;
  }
  if (style == 1) {
    m_Btn.Create(UI_BUTTON, kPopupConfirmId + i, 400, 300, 0, 0);
    m_Btn.SetImage(kPopupConfirmId + i, kPopupSlot, 1);
    m_Btn.Create(UI_BUTTON, kPopupCancelId + i, 400, 300, 0, 0);
    m_Btn.SetImage(kPopupCancelId + i, kPopupSlot, 2);
  } else if (style == 2) {
    m_Btn.Create(UI_BUTTON, kPopupConfirmId + i, 490, 300, 0, 0);
    m_Btn.SetImage(kPopupConfirmId + i, kPopupSlot, 1);
  }
  ++m_Count;
  LOG_DEBUG("POPUP", "open code %d style %d: %s", code, style, text);
}

void CPopupCtrl::Destroy() {
  if (m_Count <= 0) return;
  // The count drops first, so i is the level just closed. Both ids are destroyed whatever the
  // style, and the level can then be used again.
  const int i = --m_Count;
  LOG_DEBUG("POPUP", "close code %d", m_Code[i]);
  m_Btn.Destroy(kPopupConfirmId + i);
  m_Btn.Destroy(kPopupCancelId + i);
  m_Code[i] = -1;
}

void CPopupCtrl::SetCancel() {
  if (g_Start) g_Start = 0;
  Destroy();
}

void CPopupCtrl::Excute(int index) {
  if (m_Count <= 0 || index < 0) {
    LOG_DEBUG("POPUP", "answer %d with %d popups open ignored", index, m_Count);
    return;
  }
  // Indexes 10 to 19 are the cancel buttons: id 9012 arrives as 12 and closes the top popup
  // without telling the screen.
  if (index >= kPopupMax) {
    Destroy();
    return;
  }
  const int top = m_Count - 1;
  if (m_Code[top] < 0) {
    Destroy();
    return;
  }
  if (g_Proc) g_Proc->SendMess(MSG_POPUP_BUTTON, m_Code[top], m_Argument[top], 0);
}

int CPopupCtrl::GetCurPopupStyle() const { return m_Count > 0 ? m_Style[m_Count - 1] : -1; }

void CPopupCtrl::Process() {
  if (m_Count > 0) m_Btn.Process();
}

// ---- touches

bool CPopupCtrl::TopButtonPressed() const {
  // Looks at the buttons of all ten levels, although touchIn can start a press only on the top
  // one.
  for (int i = 0; i < kPopupMax; ++i) {
    if (m_Btn.GetState(kPopupConfirmId + i) == UI_BTN_PRESSED) return true;
    if (m_Btn.GetState(kPopupCancelId + i) == UI_BTN_PRESSED) return true;
  }
  return false;
}

int CPopupCtrl::touchIn(int x, int y) {
  if (m_Count <= 0) return 0;
  const int i = m_Count - 1;
  if (m_Btn.TouchIn(kPopupConfirmId + i, static_cast<float>(x), static_cast<float>(y))) return 1;
  if (m_Btn.TouchIn(kPopupCancelId + i, static_cast<float>(x), static_cast<float>(y))) return 1;
  return 0;
}

int CPopupCtrl::touchMove(int x, int y) {
  if (m_Count <= 0) return 0;
  m_Btn.TouchMove(static_cast<float>(x), static_cast<float>(y));
  return TopButtonPressed() ? 1 : 0;
}

int CPopupCtrl::touchOut(int x, int y) {
  if (m_Count <= 0) return 0;
  // Read before TouchOut, because the release may end the pressed state that the result reports.
  const bool pressed = TopButtonPressed();
  m_Btn.TouchOut(static_cast<float>(x), static_cast<float>(y));
  return pressed ? 1 : 0;
}

// ---- drawing

void CPopupCtrl::DrawBox(int, int x, int y, int) {
  if (!g_Grp) return;
  g_Grp->SpriteBlt(kRewardBoxSlot, kRewardBoxFrame, static_cast<float>(x), static_cast<float>(y));
  g_Grp->SpriteBlt(kRewardBoxSlot, 7, static_cast<float>(x), static_cast<float>(y));
  g_Grp->SpriteBlt(kRewardBoxSlot, 6, static_cast<float>(x), static_cast<float>(y - 70));
}

void CPopupCtrl::AdvanceSlide(int i) {
  int& off = m_SlideOffset[i];
  int& speed = m_SlideSpeed[i];
  // From -480 at speed 20 the box speeds up and reaches 30 after 19 steps. It then rises, slowing
  // from 15, to -62 in 8 steps, and settles at 0 in 7 more.
  switch (m_SlideState[i]) {
    case 0:
      off += speed;
      if (++speed > 30) speed = 30;
      if (off > 29) {
        // The last step overshoots to 35, so the offset is set back to 30 before the box turns.
        off = 30;
        speed = 15;
        m_SlideState[i] = 1;
      }
      break;
    case 1:
      off -= speed;
      if (--speed < 1) speed = 1;
      if (off < -59) m_SlideState[i] = 2;
      break;
    case 2:
      off += speed;
      ++speed;
      if (off >= 0) {
        off = 0;
        m_SlideState[i] = 3;
      }
      break;
    default: break;
  }
}

void CPopupCtrl::DrawReward(int i) {
  // The slide moves on by drawing, so its pace follows the frame rate and it stands still while
  // nothing is drawn.
  AdvanceSlide(i);
  const int oy = m_SlideOffset[i];
  DrawBox(0, 400, oy + 240, 0);
  PopupDrawRewardItem(m_Code[i], m_Argument[i], oy);
  // The button is placed again in each frame so that it travels with the box.
  m_Btn.SetPos(kPopupConfirmId + i, 514, static_cast<float>(oy + 300));
  // Above the OK button, which the notice's leading spaces would otherwise push the text under.
  PopupDrawText(i, 265, oy + 282, 6);
}

void CPopupCtrl::DrawPlain(int i) {
  const int code = m_Code[i];
  // These codes need more room, so their background is stretched to 1.8 times its height and drawn
  // 20 lower.
  const bool building = code >= 34 && code <= 43;
  if (g_Grp) {
    if (building)
      g_Grp->SpriteBlt3(kPopupSlot, 0, 400, 260, 1.0f, 1.8f);
    else
      g_Grp->SpriteBlt(kPopupSlot, 0, 400, 240);
  }
  if (building) {
    PopupDrawText(i, 190, 300, 6);
    PopupDrawBuilding(i, m_Argument[i]);
  } else if (code == 51 || code == 52) {
    PopupDrawFriend(i, m_Argument[i]);
    PopupDrawText(i, 265, 280, 6);
  } else if (code == 54) {
    PopupDrawItemInfo(i, m_Argument[i]);
    PopupDrawText(i, 185, 260, 6);
  } else {
    PopupDrawText(i, 165, 216, 6);
  }
}

void CPopupCtrl::Draw() {
  for (int i = 0; i < m_Count; ++i) {
    // The dark layer goes in just before the top popup, so it dims the screen and the lower popups
    // but not the top one.
    if (i == m_Count - 1 && g_Grp) g_Grp->FillRectAlpha(0, 0, 800, 480, 0, 0, 0, 200);
    if (IsReward(m_Code[i]))
      DrawReward(i);
    else
      DrawPlain(i);
    m_Btn.Draw(kPopupConfirmId + i);
    if (m_Style[i] == 1) m_Btn.Draw(kPopupCancelId + i);
  }
}
