// The option window: two tabs, the four switches and the version; closing it saves the options.
#include "lobby/options/Options.h"

#include "core/ShellServices.h"
#include "gfx/Font.h"
#include "gfx/Graphics.h"
#include "gfx/Sound.h"
#include "gfx/UICtrl.h"
#include "lobby/Lobby.h"
#include "lobby/LobbyScreen.h"
#include "lobby/common/ButtonFrames.h"
#include "platform/Log.h"
#include "save/OptionFile.h"

namespace {
constexpr int kSheet = 42;
// The ids run without a gap: 651 close, 652 and 653 tabs, 654 to 656 the second tab's buttons. The
// destroy and draw loops walk this range, so a new button must keep it unbroken.
constexpr int kClose = 651, kTabFirst = 652, kButtonFirst = 654;

// Ties an option's global to its label and its place on screen. Drawing and hit testing read the
// same numbers, so moving a switch here moves both. All edges are inclusive: the first switch is
// off for x 251 to 313 and on for 315 to 379.
struct Switch {
  int* value;
  const char* name;
  int offLeft, onLeft, right, top, bottom;  // off: offLeft..onLeft-2, on: onLeft..right
};
Switch kSwitches[] = {
    {&g_PushOn, "알림", 251, 315, 379, 288, 319},
    {&g_SoundBgOn, "배경음", 416, 479, 545, 288, 319},
    {&g_VibrateOn, "진동", 251, 315, 379, 358, 393},
    {&g_SoundEffOn, "효과음", 416, 479, 545, 358, 393},
};

int g_OptionTab = 0;

// Shows one tab as selected. Tab k has the frames 1 + 2k and 2 + 2k, and the selected tab uses the
// higher one for both images: with tab 1 selected, tab 0 gets 1 and 2, tab 1 gets 4 and 4.
void SelectOptionTab(CLobby& lobby, int tab) {
  CUICtrl* ui = lobby.Ctrl();
  g_OptionTab = tab;
  for (int k = 0; k < 2; ++k) {
    SetButtonFrames(ui, kTabFirst + k, kSheet, 1 + 2 * k + (k == tab ? 1 : 0), 2 + 2 * k);
  }
  // These buttons sit at y 290, over the upper row of switches, so on the first tab they are
  // disabled as well as hidden.
  for (int i = 0; i < 3; ++i) {
    ui->SetShow(kButtonFirst + i, tab == 1 ? 1 : 0);
    ui->SetEnable(kButtonFirst + i, tab == 1 ? 1 : 0);
  }
}

void CreateOptionPop(CLobby& lobby) {
  CUICtrl* ui = lobby.Ctrl();
  ui->Create(UI_BUTTON, kClose, 648, 84, 0, 0);
  ui->SetImage(kClose, kSheet, 29);
  for (int k = 0; k < 2; ++k) ui->Create(UI_BUTTON, kTabFirst + k, static_cast<float>(240 + 100 * k), 120, 0, 0);
  for (int i = 0; i < 3; ++i) {
    ui->Create(UI_BUTTON, kButtonFirst + i, static_cast<float>(290 + 110 * i), 290, 0, 0);
    SetButtonFrames(ui, kButtonFirst + i, kSheet, 23 + i, 26 + i);
  }
  // Must come after the creation above, because it sets frames and visibility on those buttons. It
  // also brings the window back to the first tab on each opening.
  SelectOptionTab(lobby, 0);
}

void DestroyOptionPop(CLobby& lobby) {
  CUICtrl* ui = lobby.Ctrl();
  for (int id = kClose; id <= kButtonFirst + 2; ++id) ui->Destroy(id);
  // Saved even when nothing changed.
  if (!SaveOptions()) LOG_WARN("LOBBY", "options not saved");
  else LOG_DEBUG("LOBBY", "options saved: push %d music %d effects %d vibrate %d", g_PushOn, g_SoundBgOn,
                 g_SoundEffOn, g_VibrateOn);
}

// Paints the off half reddish or the on half green, whichever is set, and dims the other.
// Inclusive edges explain the widths: for the first switch the halves are 63 and 65 pixels wide,
// and pixel 314 between them stays unfilled. The caller has already checked g_Grp and g_Font.
void DrawSwitch(const Switch& s) {
  const bool on = *s.value != 0;
  const int h = s.bottom - s.top + 1;
  g_Grp->FillRect(s.offLeft, s.top, s.onLeft - 1 - s.offLeft, h, on ? 70 : 150, on ? 60 : 60, on ? 50 : 50, 255);
  g_Grp->FillRect(s.onLeft, s.top, s.right + 1 - s.onLeft, h, on ? 60 : 70, on ? 150 : 60, on ? 70 : 50, 255);
  g_Grp->DrawRect(s.offLeft, s.top, s.right + 1 - s.offLeft, h, 214, 172, 90, 1);
  g_Font->SetSize(14);
  g_Font->DrawText("끄기", (s.offLeft + s.onLeft) / 2, s.top + h / 2 + 5, 1, 255, 255, 255, on ? 130 : 255);
  g_Font->DrawText("켜기", (s.onLeft + s.right) / 2, s.top + h / 2 + 5, 1, 255, 255, 255, on ? 255 : 130);
  g_Font->SetSize(16);
  g_Font->DrawText(s.name, s.offLeft, s.top - 10, 0, 255, 230, 90, 255);
}

void DrawOptionPop(CLobby& lobby) {
  if (!g_Grp || !g_Font) return;
  CUICtrl* ui = lobby.Ctrl();
  g_Grp->FillRectAlpha(0, 0, 800, 480, 0, 0, 0, 175);
  g_Grp->SpriteBlt(kSheet, 0, 400, 240);
  for (int id = kClose; id <= kButtonFirst + 2; ++id) ui->Draw(id);
  if (g_OptionTab != 0) return;
  for (const Switch& s : kSwitches) DrawSwitch(s);
  g_Font->SetSize(14);
  g_Font->DrawText("ver 150511_1", 545, 240, 2, 220, 220, 220, 255);
}

// The tab test keeps the switches from changing while the second tab covers their place.
bool TouchOptionPop(CLobby&, int x, int y) { return g_OptionTab == 0 && SetOptionSwitch(x, y); }

bool ButtonOptionPop(CLobby& lobby, int id) {
  if (id == kClose) {
    // Nothing is saved here; the write to the option file is in DestroyOptionPop.
    lobby.CloseOverlay();
    return true;
  }
  if (id == kTabFirst || id == kTabFirst + 1) {
    SelectOptionTab(lobby, id - kTabFirst);
    return true;
  }
  return id >= kButtonFirst && id <= kButtonFirst + 2;  // no action
}
}  // namespace

bool SetOptionSwitch(int x, int y) {
  for (Switch& s : kSwitches) {
    if (y < s.top || y > s.bottom || x < s.offLeft || x > s.right) continue;
    int value;
    if (x >= s.onLeft) value = 1;
    else if (x <= s.onLeft - 2) value = 0;
    else return false;  // the pixel between the two areas
    *s.value = value;
    LOG_DEBUG("LOBBY", "option %s %s", s.name, value ? "on" : "off");
    // Comparing the pointer picks out the music switch, the one option here that needs a call to
    // act on sound already playing. Without g_Sound the flag is still set.
    if (s.value == &g_SoundBgOn && g_Sound) {
      if (value) {
        g_Sound->ResumeSound();
        g_Sound->Play(0, true);  // a track refused while music was off starts now
      } else {
        g_Sound->PauseSound();
      }
    }
    return true;
  }
  return false;
}

const LobbyScreen kOptionsScreen = {111,     "options",      "설정",         nullptr,        0,
                                    CreateOptionPop, DestroyOptionPop, nullptr, DrawOptionPop, TouchOptionPop,
                                    ButtonOptionPop, nullptr};
