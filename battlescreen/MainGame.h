#pragma once
// The battle screen. The rules of the battle (battle/BattleEngine.h) run one step per frame from
// Process; this screen owns what the player sees and touches: the control table, the popups, the
// field drawing and the effects the rules ask for (BattleScreenView). Leaving is always
// SetProcess: 1 back to the lobby (g_PlayState set by the rules), 2 for the next stage or a retry.
#include "battlescreen/BattleScreenView.h"
#include "battlescreen/DepthOrder.h"
#include "core/IProcess.h"

class CUICtrl;
class Sprite;

// Control ids of the battle's control table.
enum {
  BTN_SPEED = 0,
  BTN_AUTO = 1,
  BTN_PAUSE = 2,
  BTN_SKILL_FIRST = 3,  // 3..7, one per filled party place
  BTN_FORMATION_FIRST = 8,  // 8..10, one per saved formation
  BTN_NEXT = 11,
  BTN_LOBBY = 12,
  BTN_RETRY = 13,
  BTN_RESUME = 14,
  BTN_QUIT = 15,
  BTN_PICK = 16,  // the player picked a target (manual play)
};
constexpr int kBattleControlCount = 16;
constexpr int kActivePictures = 7;

class CMainGame : public IProcess {
 public:
  // mapDecorations: the current map's decoration pictures (count of them), kept by the loading.
  CMainGame(Sprite* const* mapDecorations = nullptr, int decorationCount = 0);
  ~CMainGame() override;
  CMainGame(const CMainGame&) = delete;
  CMainGame& operator=(const CMainGame&) = delete;

  void Draw() override;
  void Process() override;
  void Init() override;
  void Free() override;
  void TouchIn(int x, int y, int id) override;
  void TouchOut(int x, int y, int id) override;
  void TouchMove(int x, int y, int id) override;
  int SendMess(int code, int a, int b, int c) override;

  // Read access for tests and benchmarks.
  const CUICtrl* Controls() const { return m_pUICtrl; }
  int DrawCount() const { return m_DrawCount; }
  int DrawSlot(int i) const { return i >= 0 && i < m_DrawCount ? m_DrawOrder[i] : -1; }
  bool HasLeft() const { return m_Left; }

 private:
  // --- flow (MainGame.cpp)
  void HandleExit(int code);
  void Leave(int nextScreen);
  // The battle's result line, once: when it is decided (result panel, defeat) or as it is left.
  void Report();
  void ProcessEffects();
  void PickAt(int x, int y);
  bool TouchOnControl(int x, int y) const;

  // --- controls (MainGameControls.cpp)
  void CreateControls();
  void UpdateControls();
  void ShowPause(bool paused);
  int PressControl(int id);

  // --- the script's touches and overlays (MainGameScript.cpp)
  // A touch while the script runs: the skip box toggles g_Skip (not in the tutorial), anything else
  // goes to the script.
  void ScriptTouch(int x, int y);
  bool SkipBoxHit(int x, int y) const;
  void DrawScript() const;
  void DrawDialogue() const;
  void DrawHands() const;
  void DrawEmoticons() const;
  void FreeScriptPictures();
  // Writes the option file after the speed or the automatic switch changed.
  void SaveOptions() const;

  // --- drawing (MainGameDraw.cpp, FieldDraw.cpp, SkillDraw.cpp, HudDraw.cpp, ResultDraw.cpp)
  int SkillLean() const;
  void DrawBackground() const;
  void DrawSkillFade() const;
  void DrawActiveSkill() const;
  void DrawSkillBanner() const;
  void DrawGroupSkill() const;
  void DrawUnits() const;
  void DrawUnit(int slot) const;
  void DrawLifeBar(int slot) const;
  void DrawHud() const;
  void DrawTrack() const;
  void DrawControls() const;
  void DrawPartyFaces() const;
  void DrawBanners() const;
  void DrawResultPanel() const;

  CUICtrl* m_pUICtrl = nullptr;
  Sprite* const* m_MapDeco = nullptr;
  int m_MapDecoCount = 0;
  int m_PlaceUnit[5] = {-1, -1, -1, -1, -1};  // unit id each party place started with
  CBattleScreenView m_View;
  Sprite* m_ActiveImg[kActivePictures] = {};
  Sprite* m_ActiveEff[kActivePictures] = {};
  int m_DrawOrder[kDrawOrderMax] = {};
  int m_DrawCount = 0;
  int m_Tick = 0;          // cosmetic frame counter (overlays, pulses); stops while paused
  int m_HandledExit = 0;
  int m_StartCursor = 0;
  int m_SkillStep = 0;     // the active skill's step last logged
  bool m_Quit = false;
  bool m_Reported = false;
  bool m_Left = false;
  bool m_JailShown = false;
  // The script's pictures, loaded as a dialogue or a message first needs them.
  mutable Sprite* m_Portrait = nullptr;
  mutable int m_PortraitId = 0;
  mutable Sprite* m_Message = nullptr;
  mutable int m_MessageId = 0;
  mutable char m_LaidText[202] = {};  // the dialogue text laid out in the font's field
};
