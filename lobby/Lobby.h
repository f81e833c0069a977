#pragma once
// The lobby screen: the town with its top bar, user card and townspeople, and the screens behind
// the town's buttons. A screen is either a mode (a full screen, one at a time) or an overlay window
// over the town (a small stack: a window and the windows opened inside it). Every entry point
// dispatches through the screen tables (LobbyScreen.h); everything that lasts lives in the
// profile, never here.
#include "core/IProcess.h"
#include "lobby/attend/Attend.h"
#include "lobby/command/CommandCenter.h"
#include "lobby/country/SelectCountry.h"
#include "lobby/formation/FormationScreen.h"
#include "lobby/stagemap/StageMap.h"
#include "lobby/items/Items.h"
#include "lobby/town/Town.h"
#include "lobby/training/Training.h"

class CUICtrl;
class Sprite;
struct LobbyScreen;

// Lobby globals that other screens and the timers read.
extern int g_OpenLobby;      // the town has been shown in this run
extern int g_FirstBanner;    // the banner has not been asked for in this run yet
extern int g_SetGameType;    // the tutorial's input-style choice is up: the town holds still
extern int g_ForceSet;       // the tutorial's first enhancement always succeeds
extern int g_SelectT;        // the chosen country 0..2
extern int g_AttendDay;      // days stamped on the attendance board
extern int g_OldState;       // where the command-center detour came from (see GoToCommandCenter)
extern int g_CheckBackKey;   // a close that a touch handler asked for, done after the draw
extern int g_IncomePatrol[10];  // gold coins of a won town patrol, by the patrol building's level

// Gives the globals above their start values.
void ResetLobbyGlobals();

constexpr int kLobbyOverlayDepth = 4;

class CLobby : public IProcess {
 public:
  CLobby();
  ~CLobby() override;
  void Init() override;
  void Process() override;
  void Draw() override;
  void TouchIn(int x, int y, int id) override;
  void TouchMove(int x, int y, int id) override;
  void TouchOut(int x, int y, int id) override;
  int SendMess(int message, int a, int b, int c) override;
  void Free() override;
  // The back button 118 (and a deferred close): leaves the innermost open screen.
  void BackKey();

  // ---- modes and overlays
  int Mode() const { return m_Mode; }
  // Opens a mode: the old one is left without its leave step (callers leave first), the new row's
  // enter runs and its music starts.
  void EnterMode(int mode);
  // Leaves the current mode by its row's leave, then the town (with its music).
  void LeaveMode();
  // Pushes an overlay (or a window inside the open one) and runs its enter.
  void OpenOverlay(int number);
  // Closes the innermost overlay window by its leave.
  void CloseOverlay();
  void CloseAllOverlays();
  int OverlayDepth() const { return m_OverlayDepth; }
  // The overlay at depth d (0 outermost), or 0.
  int OverlayAt(int d) const { return d >= 0 && d < m_OverlayDepth ? m_Overlay[d] : 0; }
  int TopOverlay() const { return OverlayAt(m_OverlayDepth - 1); }
  bool HasOverlay(int number) const;
  // 1 while a mode other than the town or any overlay is open.
  int isPop() const { return m_Mode != 0 || m_OverlayDepth > 0 ? 1 : 0; }

  // ---- shared parts
  CUICtrl* Ctrl() { return m_pUICtrl; }
  // A style-2 notice (white, size 20).
  void Notice(const char* text, int code = -1, int value = -1);
  // The shortage question for code 1 (gold coins), 2 (brass) or 3 (food).
  void Shortage(int code);
  void PlayMusic(const char* name);
  // The common frame of full-screen windows with a sprite frame at the centre.
  void DrawBaseBackGround(int slot, int frame);
  void DrawTop(int mode);
  void DrawUserInfo();       // the card's pictures
  void DrawUserCardTexts();  // its nickname, level and "MAX"
  void DrawMainLobby();
  // The go-to-command-center button of the battle popups; the next draw switches.
  void GoToCommandCenter();
  // Maps g_GameType to the battle input style.
  static void SetGameMode();
  // Lets the town's buttons answer only over the bare town, and the back button only over a screen.
  void UpdateTownButtons();

  // ---- country selection and attendance
  void InitSelectCountry();
  void SetCountry(int country);
  void InitAttend();
  void FreeAttend();

  int drawingDepth = 0;  // the overlay window being drawn (its row's draw reads it)

  // ---- state of the screens (each folder's own struct)
  TownState town;
  CountryState country;
  AttendState attend;
  StageMapState stageMap;
  FormationState formation;
  CommandState command;
  TrainingState training;
  ItemsState items;

 private:
  void ReturnFromBattle();
  bool DispatchButton(int id);
  bool DispatchPopup(int code, int value);
  void FrameTouchIn(int x, int y);
  void SwitchToCommandCenter();
  void LeaveCommandCenterDetour();
  const LobbyScreen* ModeRow() const;

  CUICtrl* m_pUICtrl = nullptr;
  int m_Mode = 0;
  int m_Overlay[kLobbyOverlayDepth] = {};
  int m_OverlayDepth = 0;
  int m_GoCommandCenter = 0;  // 0 none, 1 asked (the next draw switches), 2 in the detour
  int m_DetourOverlay[kLobbyOverlayDepth] = {};  // the windows the detour closed, to reopen
  int m_DetourDepth = 0;
  int m_DetourMode = 0;
  int m_DetourPopup = -1;  // the battle kind of the battle popup the detour left from, -1 none
  Sprite* m_BasicBg = nullptr;
  Sprite* m_BgCenter = nullptr;
  Sprite* m_BgEdge = nullptr;

  friend struct LobbyFrameAccess;
};
