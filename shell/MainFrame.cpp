// Start-up: every manager is created once, the static tables and start values are set, the shared
// pictures and sounds are loaded and the first loading screen is installed with the title requested.
#include "shell/MainFrame.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "battle/BattleGlobals.h"
#include "battle/Formation.h"
#include "battle/UnitCtrl.h"
#include "data/UnitList.h"
#include "data/UnitNames.h"
#include "gfx/EffectCtrl.h"
#include "gfx/EffectGlobals.h"
#include "gfx/Font.h"
#include "gfx/Graphics.h"
#include "gfx/PopupCtrl.h"
#include "gfx/Sound.h"
#include "gfx/UICtrl.h"
#include "platform/Clock.h"
#include "platform/HostBridge.h"
#include "net/AnswerText.h"
#include "platform/Log.h"
#include "save/Encryption.h"
#include "save/FileManager.h"
#include "save/Inventory.h"
#include "save/Profile.h"
#include "save/Util.h"
#include "shell/EditBox.h"
#include "shell/HttpCtrl2.h"
#include "lobby/town/Videos.h"
#include "shell/AdCallbacks.h"
#include "shell/LoadManager.h"
#include "shell/Options.h"
#include "core/FrameGlobals.h"
#include "shell/StartValues.h"

MainFrame* g_MainFrame = nullptr;

namespace {
template <typename T>
void CreateOnce(T*& global) {
  if (!global) global = new T();
}
// The formation type (formation number - 1) of the chosen formation place; 0 while none is chosen.
int ChosenFormationType() {
  const int place = g_SelectFormationIdx;
  if (!g_Inventory || place < 0 || place >= kArrangeChosen) return 0;
  const int owned = g_Inventory->m_ArrangeChoice[place];
  if (owned < 0 || owned >= g_Inventory->m_ArrangeCnt) return 0;
  const int number = g_Inventory->m_Arrange[owned];
  return number >= 1 && number <= kFormationCount ? number - 1 : 0;
}
}  // namespace

void MainFrame::GetPhoneInfo() {
  std::string bytes = HostCallBytes("PhoneInfo", "()[B");
  char text[100] = {};
  std::memcpy(text, bytes.data(), bytes.size() < 99 ? bytes.size() : 99);
  // Decimal text to a 32-bit number, sign-extended to 64 bits.
  long long parsed = std::strtoll(text, nullptr, 10);
  g_DeviceID = static_cast<int32_t>(static_cast<uint32_t>(parsed));
  LOG_INFO("MAIN", "PHONE %s", MaskSecret(text).c_str());
}

void MainFrame::Initialize() {
  for (Sprite*& image : g_Image) image = nullptr;

  CreateOnce(g_Grp);
  CreateOnce(g_Util);
  CreateOnce(g_Font);
  CreateOnce(g_Sound);
  CreateOnce(g_EffectCtrl);
  CreateOnce(g_Inventory);
  CreateOnce(g_PopupCtrl);
  CreateOnce(g_FileManager);
  CreateOnce(g_Enc);
  CreateOnce(g_HttpCtrl);
  PrepareEditBox();

  // Start values of the profile (protected counters and tables); saves read later overwrite them.
  InitProfile();

  // The save queue starts empty and not ready; the options are read at once, the sections are
  // queued here and read by the frame loop once the start-up black screen is over.
  g_FileManager->Init();
  g_FileManager->SetUploadInfoRead(false);
  g_OnPeopleAgreed = [] { g_PeopleBarState = 1; };
  // The town's video buttons name the reward the video callbacks pay.
  g_OnVideoAsked = [](int kind) { g_AdType = kind; };
  LoadOption();
  g_FileManager->LoadUploadInfo();
  g_FileManager->LoadMission();

  g_Util->GetDate();
  g_StartDay = g_Util->m_Day;

  g_Inventory->Load("item/item.itm");
  LoadUnitList("unit/unit.inf");
  GetPhoneInfo();
  CreateOnce(g_UnitCtrl);

  std::memset(g_ClearStar, 0, sizeof g_ClearStar);
  std::memset(g_GetStar, 0, sizeof g_GetStar);
  g_SelectLevel = 0;
  InitFormationAttr();
  std::memset(g_ClearInfo, 0, sizeof g_ClearInfo);
  g_ClearInfo[0][0][0] = 1;
  for (auto& region : g_enemyLife)
    for (int& life : region) life = -1;

  g_FileManager->LoadNewGen();
  g_FileManager->LoadVersion();
  g_FileManager->LoadSeizeOpen();
  g_FileManager->LoadData();
  g_FileManager->LoadTimerInfo();

  g_PositionType = ChosenFormationType();

  // Sprites every screen shares.
  g_Grp->LoadSprite(0, "common/loading");
  g_Grp->LoadSprite(1, "common/loading2");
  g_Grp->LoadSprite(44, "common/pop1");
  g_Grp->LoadSprite(3, "common/ui_box1");
  g_Grp->LoadSprite(4, "common/finger");

  LoadUnitNames("unitinfo.dat");
  for (Sprite*& box : g_ImgBox) box = nullptr;

  g_Sound->Load(0, "bg_title_co");
  g_Sound->Play(0, true);

  std::memset(g_ScriptIdxSlot, 0, sizeof g_ScriptIdxSlot);
  std::memset(g_InWorkTImer, 0, sizeof g_InWorkTImer);
  std::memset(g_InWorkState, 0, sizeof g_InWorkState);

  g_Sound->Load(7, "eff_attack");
  g_Sound->Load(8, "eff_win");
  g_Sound->Load(9, "eff_lose");

  FillStarRewards();

  // The first screen: a loading screen installed directly; the switch requested below goes through
  // a second loading screen into the title.
  g_Proc = new CLoadManager();

  g_TickTime = GetClock().TickMillis();
  g_BossRaidTime = 10800000;  // three hours
  g_FileManager->LoadGameSwitch();
  g_FileManager->LoadJailInfo();
  g_FileManager->LoadScriptInfo();
  ResetAdTimers();
  g_FileManager->LoadShopInfo();
  ApplyGameTypeAtStart();

  SetProcess(PROC_TITLE);
}
