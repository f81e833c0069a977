// The battle screen's life and flow: construction, Init, the frame step, touches, messages and
// leaving. Drawing and the control table live in their own files.
#include "battlescreen/MainGame.h"

#include <cstdio>

#include "battle/BattleEngine.h"
#include "battle/BattleGlobals.h"
#include "battle/BattlePvp.h"
#include "battle/BattleScript.h"
#include "battle/BattleSnapshot.h"
#include "battle/UnitCtrl.h"
#include "battlescreen/BattleOutcome.h"
#include "battlescreen/BattleTexts.h"
#include "battlescreen/PvpNotice.h"
#include "core/FrameGlobals.h"
#include "data/EffectStore.h"
#include "gfx/EffectCtrl.h"
#include "gfx/Graphics.h"
#include "gfx/PopupCtrl.h"
#include "gfx/Sound.h"
#include "gfx/UICtrl.h"
#include "platform/Log.h"
#include "save/RandTable.h"

namespace {
constexpr int kTargetSprite = 214;
// Battle sounds loaded by the loading (unit voices and skill sounds), dropped when the battle ends.
constexpr int kBattleSoundFirst = 10;
constexpr int kBattleSoundLast = 52;
// The victory banner's own box, which a continuing touch must miss.
constexpr int kVictoryBoxLeft = 527, kVictoryBoxRight = 655, kVictoryBoxTop = 381, kVictoryBoxBottom = 419;
// The result panel's auto-continue box.
constexpr int kSkipBoxLeft = 646, kSkipBoxRight = 771, kSkipBoxTop = 411, kSkipBoxBottom = 445;
// A unit is touched within this many pixels of its x, and from this far above its feet to its feet.
constexpr int kPickHalfWidth = 23;
constexpr int kPickHeight = 79;

void Popup(const char* text, int style, int code) {
  if (!g_PopupCtrl) g_PopupCtrl = new CPopupCtrl();
  g_PopupCtrl->Create(text, 255, 255, 255, 20, style, code, -1);
}

bool Inside(int x, int y, int l, int t, int r, int b) { return x >= l && x <= r && y >= t && y <= b; }

const char* ResultWord(bool quit) {
  if (quit) return "quit";
  const int s = g_BattleEngine.state;
  if (s == BST_VICTORY || s == BST_RESULT) return "win";
  if (s == BST_DEFEAT) return "lose";
  return "quit";
}
}  // namespace

CMainGame::CMainGame(Sprite* const* mapDecorations, int decorationCount)
    : m_MapDeco(mapDecorations), m_MapDecoCount(mapDecorations ? decorationCount : 0) {
  m_pUICtrl = new CUICtrl();
  if (!g_Grp) return;
  char name[40];
  for (int i = 0; i < kActivePictures; ++i) {
    std::snprintf(name, sizeof name, "battleui/active%d", i);
    m_ActiveImg[i] = g_Grp->LoadImage(name);
    std::snprintf(name, sizeof name, "battleui/activeeff_%d", i);
    m_ActiveEff[i] = g_Grp->LoadImage(name);
  }
  g_Grp->LoadSprite(kTargetSprite, "battleui/target");
}

CMainGame::~CMainGame() {
  if (&BattleView() == &m_View) SetBattleView(nullptr);
  m_View.FreePictures();
  delete m_pUICtrl;
}

void CMainGame::Init() {
  if (g_EffectCtrl) g_EffectCtrl->Init();
  SetBattleView(&m_View);
  m_StartCursor = BattleStartCursor();
  m_pUICtrl->Initialze();
  const bool started = g_BattleEngine.Init();
  for (int i = 0; i < kPlayerSlots; ++i) m_PlaceUnit[i] = g_UnitCtrl ? g_UnitCtrl->m_Unit[i].id : -1;
  CreateControls();
  m_DrawCount = BuildDrawOrder(g_UnitCtrl ? g_UnitCtrl->m_Unit : nullptr, g_CurTurn, g_TurnEnemyUnitSlot,
                               g_TurnEnemyUnitSlotCnt, m_DrawOrder);
  LOG_DEBUG("BATTLE", "battle screen: kind %d, %d waves, %s, speed %d, cursor %d", g_BattleType, g_EndTurn,
            g_AutoMode ? "automatic" : "manual", g_SpeedMode, m_StartCursor);
  m_HandledExit = g_BattleEngine.exitCode;
  if (!started || m_HandledExit != BEXIT_NONE) HandleExit(m_HandledExit == BEXIT_NONE ? BEXIT_LOBBY : m_HandledExit);
}

void CMainGame::Free() {
  if (&BattleView() == &m_View) SetBattleView(nullptr);
  if (g_Grp) {
    for (Sprite*& s : m_ActiveImg) {
      g_Grp->UnloadImage(s);
      s = nullptr;
    }
    for (Sprite*& s : m_ActiveEff) {
      g_Grp->UnloadImage(s);
      s = nullptr;
    }
    g_Grp->UnloadSprite(kTargetSprite);
  }
  // The effects' frames stay for the next battle; their pictures go with the screen.
  m_View.FreePictures();
  FreeScriptPictures();
  g_SkillEffects.FreePictures();
  if (g_Sound)
    for (int slot = kBattleSoundFirst; slot <= kBattleSoundLast; ++slot) g_Sound->Unload(slot);
  if (g_UnitCtrl) g_UnitCtrl->Free();
  if (g_EffectCtrl) g_EffectCtrl->Init();
  if (g_Pvp) PvpFree();
}

void CMainGame::ProcessEffects() {
  if (g_EffectCtrl) g_EffectCtrl->Process();
}

void CMainGame::Process() {
  if (m_Left) return;
  if (g_PopupCtrl && g_PopupCtrl->isPopCtrl()) return;
  if (!g_BattleEngine.paused) {
    ProcessEffects();
    m_View.Step();
    ++m_Tick;
  }
  g_BattleEngine.Process();
  if (g_SkillState != m_SkillStep) {
    // The active skill's steps (1 fade in, 2 strike, 3 effect, 4 fade out), for input scripts.
    LOG_DEBUG("BATTLE", "skill step %d -> %d of slot %d, program frame %d", m_SkillStep, g_SkillState,
              g_BattleEngine.skillUser, g_FrameNumber);
    m_SkillStep = g_SkillState;
  }
  if (g_Pvp) ShowPvpNotice();
  if (!m_Reported && (g_BattleEngine.state == BST_RESULT || g_BattleEngine.state == BST_DEFEAT)) Report();
  if (g_BattleEngine.exitCode != m_HandledExit) {
    m_HandledExit = g_BattleEngine.exitCode;
    HandleExit(m_HandledExit);
  }
  if (m_Left) return;
  if (g_BattleEngine.state == BST_RESULT && g_BattleEngine.result.captureJailed && !m_JailShown) {
    m_JailShown = true;
    Popup(kTextCaptureJailed, 2, -1);
  }
  m_DrawCount = BuildDrawOrder(g_UnitCtrl ? g_UnitCtrl->m_Unit : nullptr, g_CurTurn, g_TurnEnemyUnitSlot,
                               g_TurnEnemyUnitSlotCnt, m_DrawOrder);
  UpdateControls();
  m_pUICtrl->Process();
}

void CMainGame::Report() {
  m_Reported = true;
  BattleOutcome o;
  o.kind = g_BattleType;
  o.result = ResultWord(m_Quit);
  o.stars = g_BattleEngine.result.stars;
  o.frames = g_BattleEngine.frames;
  o.turns = g_BattleEngine.turns;
  o.cursor = m_StartCursor;
  // A match reports the hash both devices agreed on last, in the room creator's frame.
  o.hash = g_Pvp ? g_PvpBattle.lastHash : SnapshotBattle().Hash();
  ReportBattleEnd(o);
}

void CMainGame::HandleExit(int code) {
  switch (code) {
    case BEXIT_LOBBY: Leave(PROC_LOBBY); break;
    case BEXIT_RESTART: Leave(PROC_GAME); break;
    case BEXIT_FOOD_POPUP: Popup(kTextNoFood, 1, kFoodPopupCode); break;
    default: break;
  }
}

void CMainGame::Leave(int nextScreen) {
  if (m_Left) return;
  m_Left = true;
  if (!m_Reported) Report();
  // The next battle goes on from where this one left the shared table.
  if (nextScreen == PROC_GAME) SetBattleStartCursor(g_RandTable.Cursor());
  SetProcess(nextScreen);
}

bool CMainGame::TouchOnControl(int x, int y) const {
  for (int id = 0; id < kBattleControlCount; ++id)
    if (m_pUICtrl->GetShow(id) == 1 && m_pUICtrl->GetEnable(id) == 1 &&
        m_pUICtrl->isAreaIn(id, static_cast<float>(x), static_cast<float>(y)))
      return true;
  return false;
}

void CMainGame::PickAt(int x, int y) {
  if (!g_UnitCtrl || g_CurTurn < 0 || g_CurTurn >= kWaveCount) return;
  auto touched = [&](int slot) {
    const _BATTLEUNIT& b = g_UnitCtrl->m_Unit[slot];
    return b.id != -1 && x >= b.x - kPickHalfWidth && x <= b.x + kPickHalfWidth && y >= b.y - kPickHeight && y <= b.y;
  };
  // An ally skill waits for one of the player's units; everything else picks an enemy of the wave.
  if (g_SkillTargetInput == 2) {
    for (int slot = 0; slot < kPlayerSlots; ++slot)
      if (touched(slot) && g_BattleEngine.PickUnit(slot)) return;
    return;
  }
  for (int i = 0; i < g_TurnEnemyUnitSlotCnt[g_CurTurn] && i < kWaveSize; ++i) {
    const int slot = g_TurnEnemyUnitSlot[g_CurTurn][i];
    if (slot < 0 || slot >= kBattleSlots) continue;
    if (touched(slot) && g_BattleEngine.PickUnit(slot)) return;
  }
}

void CMainGame::TouchIn(int x, int y, int id) {
  if (m_Left) return;
  const float fx = static_cast<float>(x), fy = static_cast<float>(y);
  if (g_BattleEngine.paused) {
    m_pUICtrl->TouchIn(fx, fy);
    return;
  }
  if (g_Script.isRun()) {
    ScriptTouch(x, y);
    return;
  }
  // A click area the script waits on hears every touch; the battle hears it too.
  if (g_Script.ClickArea(4) >= 0) g_Script.TouchIn(x, y);
  switch (g_BattleEngine.state) {
    case BST_VICTORY:
      if (!Inside(x, y, kVictoryBoxLeft, kVictoryBoxTop, kVictoryBoxRight, kVictoryBoxBottom)) {
        const int code = g_BattleEngine.Continue();
        m_HandledExit = g_BattleEngine.exitCode;
        HandleExit(code);
      }
      return;
    case BST_DEFEAT: {
      const int code = g_BattleEngine.Continue();
      m_HandledExit = g_BattleEngine.exitCode;
      HandleExit(code);
      return;
    }
    case BST_RESULT:
      if (Inside(x, y, kSkipBoxLeft, kSkipBoxTop, kSkipBoxRight, kSkipBoxBottom))
        g_BattleEngine.ToggleSkipResult();
      else
        m_pUICtrl->TouchIn(fx, fy);
      return;
    case BST_PICK:
    case BST_PVP_WAIT:
      if (TouchOnControl(x, y))
        m_pUICtrl->TouchIn(fx, fy);
      else if (!g_TouchBlock)
        PickAt(x, y);
      return;
    default:
      if (TouchOnControl(x, y))
        m_pUICtrl->TouchIn(fx, fy);
      else if (g_AttackTime > 0 && !g_TouchBlock)
        g_BattleEngine.ComboTouch();
      return;
  }
}

void CMainGame::TouchOut(int x, int y, int id) {
  if (!m_Left) m_pUICtrl->TouchOut(static_cast<float>(x), static_cast<float>(y));
}

void CMainGame::TouchMove(int x, int y, int id) {
  if (!m_Left) m_pUICtrl->TouchMove(static_cast<float>(x), static_cast<float>(y));
}

int CMainGame::SendMess(int code, int a, int b, int c) {
  if (code == 0) {
    if (a >= kPopupConfirmId && a < kPopupConfirmId + 20) {
      if (g_PopupCtrl) g_PopupCtrl->Excute(a - kPopupConfirmId);
      return 0;
    }
    if (b != UI_EVENT_CLICK || m_Left) return 0;
    return PressControl(a);
  }
  switch (code) {
    case MSG_POPUP_BUTTON:
      if (g_PopupCtrl) g_PopupCtrl->Destroy();
      if (a == kPvpNoticeCode && PvpNoticeEndsBattle()) PressControl(BTN_QUIT);
      if (a == kFoodPopupCode) g_BuyPopup = 3;  // the food exchange
      return 0;
    case MSG_EXIT_CHECK:
      // The back key pauses or resumes (a running script takes it as a touch); the battle never
      // lets the application close.
      if (!m_Left && g_Script.isRun() && !g_BattleEngine.paused) {
        g_Script.TouchIn(-1, -1);
      } else if (!m_Left && g_BattleEngine.state != BST_RESULT) {
        const bool pause = !g_BattleEngine.paused;
        g_BattleEngine.SetPaused(pause);
        ShowPause(pause);
      }
      return 1;
    case 10001:
    case 10017:
    case 10020:
    case 10022: return g_BattleEngine.Message(code, a, b);
    default: return 0;
  }
}
