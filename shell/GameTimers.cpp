/*
 * Measures the time since the previous frame and takes it off the game's countdowns. CheckTimer
 * refreshes the calendar, runs the day change, then hands the elapsed milliseconds to
 * CountDownTimers and remembers the tick. The timers are shared globals: one-shot timers stop at
 * 0, while periodic ones are loaded again. A timer that runs out shows it through a state flag, a
 * save or a message to the current screen.
 */
#include "shell/GameTimers.h"

#include "core/FrameGlobals.h"
#include "gfx/PopupCtrl.h"
#include "lobby/Lobby.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "save/AdTimers.h"
#include "save/DayChange.h"
#include "save/Encryption.h"
#include "save/FileManager.h"
#include "save/JailRules.h"
#include "save/Profile.h"
#include "save/Util.h"
#include "shell/MainFrame.h"
#include "shell/StartValues.h"

int g_MinUnityTimerSlot = -1;

namespace {
constexpr int kMsgQuery = 10012;
constexpr int kMsgFreeSummon = 10019;
constexpr int kMsgPeopleQuest = 10023;
constexpr int kHotelMode = 105;
constexpr int kPeopleRefuse = 102;
constexpr int64_t kBossRaidPeriod = 7200000;
constexpr int kQuestHours[] = {0, 3, 6, 9, 12, 15, 16, 18, 21, 24};

// A one-shot countdown: true when it ran out in this step (it then holds 0).
bool Expired(int64_t* t, int64_t d) {
  // Zero means not running, so a timer that has run out is reported once and not again on later
  // frames.
  if (*t == 0) return false;
  *t -= d;
  if (*t > 0) return false;
  *t = 0;
  return true;
}

// Gives back one video per cooldown. Time beyond the end is dropped: with remain 5000 and d 12000,
// remain becomes 0 and count rises by one, up to maxCount.
void CountDownVideo(_ADTIMER& t, int64_t d) {
  if (t.remain <= 0) return;
  t.remain -= d;
  if (t.remain > 0) return;
  t.remain = 0;
  if (t.count < t.maxCount) ++t.count;
}

void RegenerateFood(int64_t d) {
  if (!g_Enc) return;
  const int max = g_Enc->GetValue(&g_MAXToken);
  int food = g_Enc->GetValue(&g_Token);
  // At or above the maximum the timer is held at a full period, so the wait after spending food
  // starts from the beginning.
  if (food >= max) {
    g_TokenTimer = kTokenPeriod;
    return;
  }
  if (g_TokenTimer == 0) return;
  const int before = food;
  g_TokenTimer -= d;
  // Several periods can end in one step, and the rest carries over. With food 3 of 10, 100000 left
  // and d 700000, the timer goes to -600000, then three rounds give food 6 and 300000 left.
  while (g_TokenTimer <= 0 && food < max) {
    ++food;
    g_TokenTimer += kTokenPeriod;
  }
  // Reaching the maximum drops the carried time.
  if (food >= max) g_TokenTimer = kTokenPeriod;
  if (food != before) {
    g_Enc->SetValue(&g_Token, food);
    if (g_FileManager) g_FileManager->SaveData();
  }
}

void CitizenRequests(bool lobbyCurrent) {
  if (!lobbyCurrent || !g_OpenLobby || !g_ClearInfo[0][0][3] || !g_Util) return;
  const CUtil& u = *g_Util;
  if (g_PeopleAgree == 3) {
    const bool otherDay = u.m_Month != g_PeopleQuestMon || u.m_Day != g_PeopleQuestDay;
    // A state of 3 is reopened on another date, or in another hour once the quest's own time has
    // run out.
    if (otherDay || (u.m_Hour != g_PeopleQuestHour && g_PeopleQuestTime <= 0)) {
      g_PeopleAgree = 0;
      if (g_FileManager) g_FileManager->SaveQuestInfo();
    }
  }
  if (g_PeopleAgree != 0) return;
  for (int hour : kQuestHours) {
    if (u.m_Hour != hour) continue;
    g_PeopleQuestMon = static_cast<int16_t>(u.m_Month);
    g_PeopleQuestDay = static_cast<int16_t>(u.m_Day);
    g_PeopleQuestHour = static_cast<int16_t>(u.m_Hour);
    // g_PeopleAgree is not changed here, so while it stays 0 the message goes out on each call
    // within a listed hour.
    if (g_Proc) g_Proc->SendMess(kMsgPeopleQuest, 0, 0, 0);
    return;
  }
}
}  // namespace

void ResetGameTimers() {
  g_WantedTimer = kWantedPeriod;
  g_SeizeTimer = 0;
  g_MinUnityTimerSlot = -1;
}

void CountDownTimers(int64_t d, bool lobbyCurrent) {
  // A clock set back must not lengthen the timers.
  if (d < 0) d = 0;
  if (g_ShopTimer != 0) {
    const int64_t left = static_cast<int64_t>(g_ShopTimer) - d;
    g_ShopTimer = left > 0 ? static_cast<int>(left) : 0;
    // Set in the step that reaches 0; afterwards the timer counts as stopped and this block is
    // skipped.
    if (left <= 0) g_SetItemList = 1;
  }
  for (int i = 0; i < 6; ++i) {
    if (g_InWorkTImer[i] == 0) continue;
    g_InWorkTImer[i] -= d;
    // The finish test reads the low word, as the timer records were written.
    if (static_cast<int32_t>(static_cast<uint32_t>(g_InWorkTImer[i])) <= 0) {
      g_InWorkTImer[i] = 0;
      if (g_InWorkState[i] == 1) g_InWorkState[i] = 2;
    }
  }
  RegenerateFood(d);
  CountDownJail(d);
  // Runs only while g_WantedCnt is 0, and refills it at most once per call, however long d is.
  if (g_WantedCnt == 0) {
    g_WantedTimer -= d;
    if (g_WantedTimer <= 0) {
      g_WantedTimer = kWantedPeriod;
      g_WantedCnt = 5;
      if (g_FileManager) g_FileManager->SaveSeizeOpen();
    }
  }
  CitizenRequests(lobbyCurrent);
  g_BossRaidTime -= d;
  // Restarts with a whole period; the overshoot is not carried over.
  if (g_BossRaidTime <= 0) g_BossRaidTime = kBossRaidPeriod;
  // Expired() stands first so that the timer also counts down away from the town. If it runs out
  // there, no message is sent.
  if (Expired(&g_GetChaTimer, d) && lobbyCurrent && g_Proc && g_Proc->SendMess(kMsgQuery, 0, 0, 0) == kHotelMode)
    g_Proc->SendMess(kMsgFreeSummon, 0, 0, 0);
  if (Expired(&g_PeopleQuestTime, d)) {
    g_QuestTalk = -1;
    g_QuestIndex = -1;
    if (g_FileManager) g_FileManager->SaveQuestInfo();
    if (g_Proc) g_Proc->SendMess(0, kPeopleRefuse, 0, 0);
  }
  Expired(&g_IncomeBuffTimer, d);
  int cooling = 0, soonest = -1;
  for (int i = 0; i < 22; ++i) {
    CountDownVideo(g_UnityAdTimer[i], d);
    if (g_UnityAdTimer[i].remain <= 0) continue;
    ++cooling;
    if (soonest < 0 || g_UnityAdTimer[i].remain < g_UnityAdTimer[soonest].remain) soonest = i;
  }
  // A slot is named only when all 22 records are still cooling after this step; one ready record
  // is enough for -1. Equal times keep the lower index.
  g_MinUnityTimerSlot = cooling == 22 ? soonest : -1;
  CountDownVideo(g_VungleTimer, d);
}

bool CheckDayChange(bool lobbyCurrent) {
  if (!lobbyCurrent || !g_Util || !g_FileManager || g_Util->m_Day == g_StartDay) return false;
  LOG_INFO("TIMER", "day change: day %d to %d", g_StartDay, g_Util->m_Day);
  RunDayChange(*g_FileManager);
  if (!g_PopupCtrl) g_PopupCtrl = new CPopupCtrl();
  g_PopupCtrl->Create("<R>  <R>                  날짜가 바뀌었습니다!<R>                수치들을 초기화 합니다!", 255, 255,
                      255, 24, 2, -1, -1);
  // Remembering the day stops the resets from running again on the next frame.
  g_StartDay = g_Util->m_Day;
  return true;
}

void MainFrame::CheckTimer() {
  const int64_t now = GetClock().TickMillis();
  const int64_t d = now - g_TickTime;
  if (g_Util) {
    // Comes first because the day change and the citizen requests read these calendar fields.
    g_Util->GetDate();
    // Milliseconds until midnight: at 23:59:30 this is (86400 - 86370) * 1000 = 30000.
    g_SeizeTimer = (86400 - (g_Util->m_Hour * 3600 + g_Util->m_Min * 60 + g_Util->m_Sec)) * 1000LL;
  }
  // g_ProcState already names the town while its loading screen is the current object, so the type
  // is tested too.
  const bool lobby = g_ProcState == PROC_LOBBY && dynamic_cast<CLobby*>(g_Proc) != nullptr;
  CheckDayChange(lobby);
  CountDownTimers(d, lobby);
  g_TickTime = now;
}
