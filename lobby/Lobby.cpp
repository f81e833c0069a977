// The lobby's life: creation, the first frame's work, one frame's processing and drawing, touches
// and the message entry point. What a screen does lives in its row (LobbyModes.cpp).
#include "lobby/Lobby.h"

#include <cstring>

#include "battle/BattleCtrl.h"
#include "battle/BattleGlobals.h"
#include "battle/BattleInfo.h"
#include "core/FrameGlobals.h"
#include "core/Presentation.h"
#include "gfx/CloudDialog.h"
#include "gfx/EffectCtrl.h"
#include "gfx/Graphics.h"
#include "gfx/PopupCtrl.h"
#include "gfx/UICtrl.h"
#include "lobby/LobbyIds.h"
#include "lobby/LobbyScreen.h"
#include "lobby/hotel/Hotel.h"
#include "platform/HostBridge.h"
#include "platform/Log.h"
#include "save/CloudTransfer.h"
#include "save/Encryption.h"
#include "lobby/town/CitizenRequest.h"
#include "lobby/tutorial/LobbyTutorial.h"
#include "save/FileManager.h"
#include "save/Profile.h"
#include "save/ShopRules.h"

int g_OpenLobby = 0;
int g_FirstBanner = 1;
int g_SetGameType = 0;
int g_ForceSet = 0;
int g_SelectT = 0;
int g_AttendDay = 0;
int g_OldState = 0;
int g_CheckBackKey = 0;

void ResetLobbyGlobals() {
  g_OpenLobby = 0;
  g_FirstBanner = 1;
  g_SetGameType = 0;
  g_ForceSet = 0;
  g_SelectT = 0;
  g_AttendDay = 0;
  g_OldState = 0;
  g_CheckBackKey = 0;
  StopLobbyTutorial();
}

namespace {
constexpr int kMsgQuery = 10012;
constexpr int kMsgEditDone = 10000;  // the edit box's "done"
constexpr int kMsgFreeSummon = 10019;  // the timer code: the hotel's free summon is ready
constexpr int kMsgPeopleQuest = 10023;  // a townsperson starts talking
constexpr int kTutorialJewels = 100;
constexpr const char* kTutorialBattleFile = "battledata/tuto0.btl";
}  // namespace

CLobby::CLobby() {
  Pictures().LoadSprite(53, "inwork/inwork");
  g_PeopleBarState = -1;
  g_QuestTalk = -1;
  g_QuestIndex = -1;
  if (g_EffectCtrl) g_EffectCtrl->Init();
  HostCallVoidInt("SetAdMob", "(I)V", 0);  // the banner bar stays hidden in the town
  if (g_GameSwitch[1] == 1) {
    // The first town after the tutorial battle: its own tutorial runs over it.
    StartLobbyTutorial();
    if (g_Enc) g_Enc->SetValue(&g_Jewel, kTutorialJewels);
    g_GameSwitch[1] = 0;
    g_AutoMode = 1;
    g_Tutorial = 0;
    g_SetGameType = 0;
    g_ForceSet = 1;
    if (g_FileManager) {
      g_FileManager->SaveTuto();
      g_FileManager->SaveGameSwitch();
      g_FileManager->SaveData();
    }
    LOG_INFO("LOBBY", "tutorial finished: %d gold coins", kTutorialJewels);
  }
}

CLobby::~CLobby() { delete m_pUICtrl; }

void CLobby::Init() {
  m_pUICtrl = new CUICtrl();
  m_pUICtrl->Initialze();
  CreateTownButtons(*this);
  if (g_Grp) {
    g_Grp->CreateNumber(4, lobby_slot::kCommon, 37, -1, -1);
    g_Grp->CreateNumber(5, lobby_slot::kCommon, 37, -1, 0);
    g_Grp->CreateNumber(22, lobby_slot::kCommon, 73, -1, 0);
  }
  m_BasicBg = Pictures().LoadImage("uicommon/basicbg");
  m_BgCenter = Pictures().LoadImage("uicommon/bgcenter");
  m_BgEdge = Pictures().LoadImage("uicommon/bgedge");
  // Whatever changed in memory before this visit (a battle's rewards, the loading's resets) is
  // kept from here on.
  if (g_FileManager) {
    g_FileManager->SaveData();
    g_FileManager->SaveParty();
    g_FileManager->SaveInventory();
  }
  g_OpenLobby = 1;
  if (g_FileManager) g_FileManager->LoadQuestInfo();
  LOG_DEBUG("LOBBY", "mode 0 (town) frame %d", g_FrameNumber);
  if (g_FirstGame) InitSelectCountry();
  // A popup left by the screen before belongs to it.
  while (g_PopupCtrl && g_PopupCtrl->isPopCtrl()) g_PopupCtrl->Destroy();
  if (g_GameSwitch[9] == 5) {
    // The country was chosen but the tutorial battle was never won: it starts again.
    LOG_INFO("LOBBY", "tutorial battle pending: starting it");
    CBattleCtrl::Load(&g_BattleInfo, kTutorialBattleFile);
    g_BattleType = BATTLE_TUTORIAL;
    SetProcess(PROC_GAME);
  }
  // The title lets the player in only once a banner has loaded, so the first town can show it.
  if (g_FirstBanner) {
    g_FirstBanner = 0;
    HostCallVoidInt("SetAdMob", "(I)V", 2);
  }
  UpdateTownButtons();
}

void CLobby::Free() {
  StopLobbyTutorial();
  // The open screen gives back what it loaded, as when it is left by the back button.
  if (m_Mode != 0) {
    const LobbyScreen* row = ModeRow();
    if (row && row->leave) row->leave(*this);
  }
  FreeCitizenRequest(town);
  for (int slot : {82, 74, 75, 76, 83, 84, 86}) Pictures().UnloadSprite(slot);
  for (Sprite** image : {&m_BasicBg, &m_BgCenter, &m_BgEdge}) {
    if (*image) Pictures().UnloadImage(*image);
    *image = nullptr;
  }
  delete m_pUICtrl;
  m_pUICtrl = nullptr;
}

const LobbyScreen* CLobby::ModeRow() const { return FindLobbyMode(m_Mode); }

void CLobby::Process() {
  ProcessLobbyTutorial(!isPop(), m_Mode);
  if (g_SetGameType && m_Mode == 0) return;
  if (g_SetItemList) SetRefreshTime();  // the shop's period ran out: a new list
  const LobbyScreen* row = ModeRow();
  if (row && row->process) row->process(*this);
  if (m_Mode == 663) {
    m_pUICtrl->Process();
    return;
  }
  if (m_Mode == 667) return;
  ObjectProcess(town);
  m_pUICtrl->Process();
  ReturnFromBattle();
  if (g_SaveAchieve) {
    if (g_FileManager) g_FileManager->SaveMission();
    g_SaveAchieve = 0;
  }
}

void CLobby::Draw() {
  const LobbyScreen* row = ModeRow();
  if (row && row->draw) row->draw(*this);
  if (isPop() && m_Mode != 663 && m_Mode != 667) m_pUICtrl->Draw(lobby_ctrl::kBack);
  if (m_GoCommandCenter == 1) SwitchToCommandCenter();
  if (town.waiting && g_Grp) g_Grp->FillRectAlpha(0, 0, 800, 480, 0, 0, 0, 140);
  if (g_CheckBackKey == 1) BackKey();
  g_CheckBackKey = 0;
  if (g_GetPeopleReward > 0) DrawPeopleReward(g_GetPeopleReward);
  if (g_UploadDataState > 0 && g_Grp) {
    g_Grp->FillRectAlpha(0, 0, 800, 480, 0, 0, 0, 175);
    DrawCloud();
  }
}

void CLobby::TouchIn(int x, int y, int id) {
  if (g_UploadDataState > 0) {
    TouchCloud(x, y, false);
    return;
  }
  if (g_GetPeopleReward > 0) {
    g_GetPeopleReward = 0;
    Pictures().UnloadSprite(lobby_slot::kPeopleRewardSheet);
    Notice("<R>  <R>                     민심 보상을 획득하셨습니다!<R>                      앞으로도 계속 부탁드려요!");
    return;
  }
  if (town.waiting) {
    town.waiting = false;
    return;
  }
  if (town.rewardSheet) {
    town.rewardSheet = false;
    return;
  }
  if (m_Mode == 663) {
    // Only the three country buttons answer.
    for (int k = 0; k < 3; ++k)
      if (m_pUICtrl->TouchIn(lobby_ctrl::kCountryFirst + k, static_cast<float>(x), static_cast<float>(y))) return;
    return;
  }
  if (LobbyTutorialHoldsTown()) {
    m_pUICtrl->TouchIn(static_cast<float>(x), static_cast<float>(y));
    return;
  }
  const LobbyScreen* row = ModeRow();
  if (row && row->touch && row->touch(*this, x, y)) return;
  for (int d = m_OverlayDepth - 1; d >= 0; --d) {
    const LobbyScreen* w = FindLobbyOverlay(m_Overlay[d]);
    if (w && w->touch && w->touch(*this, x, y)) return;
  }
  m_pUICtrl->TouchIn(static_cast<float>(x), static_cast<float>(y));
}

void CLobby::TouchMove(int x, int y, int id) {
  const LobbyScreen* row = ModeRow();
  if (row && row->move && row->move(*this, x, y)) return;
  if (m_pUICtrl) m_pUICtrl->TouchMove(static_cast<float>(x), static_cast<float>(y));
}

void CLobby::TouchOut(int x, int y, int id) {
  const LobbyScreen* row = ModeRow();
  if (row && row->release && row->release(*this, x, y)) return;
  // In the town the top window's lists tell a tap from a drag the same way.
  const LobbyScreen* top = m_Mode == 0 ? FindLobbyOverlay(TopOverlay()) : nullptr;
  if (top && top->release && top->release(*this, x, y)) return;
  if (m_pUICtrl) m_pUICtrl->TouchOut(static_cast<float>(x), static_cast<float>(y));
}

int CLobby::SendMess(int message, int a, int b, int c) {
  switch (message) {
    case 0:
      if (ForwardPopupButton(message, a)) return 0;
      if (b != UI_EVENT_BOX_OPEN && LobbyTutorialAllowsControl(a)) DispatchButton(a);
      return 0;
    case MSG_POPUP_BUTTON: DispatchPopup(a, b); return 0;
    case kMsgEditDone: DispatchPopup(kMsgEditDone, b); return 0;  // answered like a popup: b 1 when text came
    case kMsgQuery: return m_Mode;
    case kMsgFreeSummon: HotelFreeSummonReady(*this); return 0;
    case kMsgPeopleQuest: SetPeopeleQuest(*this); return 0;
    default: return 0;  // the exit query included: the lobby never keeps the program open
  }
}

bool CLobby::DispatchButton(int id) {
  using namespace lobby_ctrl;
  if (id == kBack) {
    BackKey();
    return true;
  }
  if (id == kGoCommandCenter) {
    GoToCommandCenter();
    return true;
  }
  if (id >= kPlusFood && id <= kPlusBrass) {
    // Each screen's top bar has its own three "+": food, gold coins and brass in most.
    switch (m_Mode) {
      case 105:
        if (id == kPlusGold) Notice("<R>  <R>                 친구들과 명예 포인트를 나누세요!");
        if (id == kPlusBrass) g_BuyPopup = 4;
        break;
      case 108:
        if (id == kPlusFood) Notice("<R>  <R>               진급석은 게임중에 획득할수 있습니다!");
        if (id == kPlusBrass) g_BuyPopup = 2;
        break;
      case 109:
        if (id == kPlusFood) g_BuyPopup = 4;
        if (id == kPlusBrass) g_BuyPopup = 2;
        break;
      default:
        if (id == kPlusFood) g_BuyPopup = 3;
        if (id == kPlusBrass) g_BuyPopup = 2;
        break;
    }
    return true;
  }
  for (int d = m_OverlayDepth - 1; d >= 0; --d) {
    const LobbyScreen* w = FindLobbyOverlay(m_Overlay[d]);
    if (w && w->button && w->button(*this, id)) return true;
  }
  const LobbyScreen* row = ModeRow();
  return row && row->button && row->button(*this, id);
}

bool CLobby::DispatchPopup(int code, int value) {
  using namespace lobby_code;
  auto close = [] {
    if (g_PopupCtrl) g_PopupCtrl->Destroy();
  };
  switch (code) {
    case kNoGold: close(); return true;
    case kNoBrass: close(); g_BuyPopup = 2; return true;
    case kNoFood: close(); g_BuyPopup = 3; return true;
    case kClearStart: close(); g_Start = 0; return true;
    case kStartNotice:
      close();
      if (g_FirstGame) {
        InitSelectCountry();
      } else if (g_Start) {
        g_Start = 0;
        InitAttend();
      }
      return true;
    case kTutorialBattle:
      close();
      CBattleCtrl::Load(&g_BattleInfo, kTutorialBattleFile);
      g_BattleType = BATTLE_TUTORIAL;
      SetProcess(PROC_GAME);
      return true;
    default: break;
  }
  if (code >= kRewardFirst && code <= kRewardLast) {
    close();
    return true;
  }
  for (int d = m_OverlayDepth - 1; d >= 0; --d) {
    const LobbyScreen* w = FindLobbyOverlay(m_Overlay[d]);
    if (w && w->popup && w->popup(*this, code, value)) return true;
  }
  const LobbyScreen* row = ModeRow();
  return row && row->popup && row->popup(*this, code, value);
}

void CLobby::Notice(const char* text, int code, int value) {
  if (!g_PopupCtrl) g_PopupCtrl = new CPopupCtrl();
  g_PopupCtrl->Create(text, 255, 255, 255, 20, 2, code, value);
}

void CLobby::Shortage(int code) {
  static const char* const kText[4] = {
      "", "<R>  <R>                금화가 부족합니다. 구입하시겠습니까? ",
      "<R>  <R>                엽전이 부족합니다. 구입하시겠습니까? ",
      "<R>  <R>                식량이 부족합니다. 구입하시겠습니까? "};
  if (code < 1 || code > 3) return;
  if (!g_PopupCtrl) g_PopupCtrl = new CPopupCtrl();
  g_PopupCtrl->Create(kText[code], 255, 255, 255, 20, 1, code, -1);
}

void CLobby::PlayMusic(const char* name) {
  if (!name) return;
  Sounds().Load(0, name);
  Sounds().Play(0, true);
}

void CLobby::SetGameMode() {
  switch (g_GameType) {
    case 0: g_NoCombo = 1; g_GameUIType = 0; g_AutoMode = 1; break;
    case 1: g_NoCombo = 0; g_GameUIType = 0; g_AutoMode = 0; break;
    case 2: g_NoCombo = 0; g_GameUIType = 1; g_AutoMode = 0; break;
    default: return;
  }
  g_TargetType = g_GameType;
}
