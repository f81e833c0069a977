// Sections 11 to 22: quests, account texts, the shop, general creation, the seize, timers,
// missions and the cloud marks, with the rules that a new day or offline time applies on reading.
#include <cstdio>
#include <cstring>

#include "core/FrameGlobals.h"
#include "core/Presentation.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "save/AdTimers.h"
#include "save/CitizenRequestRules.h"
#include "save/CloudTransfer.h"
#include "save/DayChange.h"
#include "save/Inventory.h"
#include "save/NewGeneral.h"
#include "save/Profile.h"
#include "save/SectionCodec.h"
#include "save/Util.h"

// Optional hook, null until someone sets it. ReadDaily calls it when the quest section leaves
// g_PeopleAgree at 2, just before the matching message goes to g_Proc.
void (*g_OnPeopleAgreed)() = nullptr;

namespace {
// Periods are in seconds, like the moments they are used with; the countdowns themselves are kept
// in milliseconds, which is why CatchUp divides by 1000.
constexpr int64_t kAdPeriod = 86400;
constexpr int64_t kVideoPeriod = 900;
constexpr int64_t kWork3Period = 14400;
constexpr int64_t kWorkPeriod = 21600;
constexpr int64_t kIncomeBuffPeriod = 3600;
constexpr int64_t kTokenPeriod = 300;
constexpr int64_t kRecruitPeriod = 172800;
constexpr int kMsgPeopleAgreed = 10023;

template <typename T, size_t N>
void WriteInts(CFileManager& m, const T (&a)[N]) {
  for (const T& v : a) m.SaveInt(static_cast<int32_t>(v));
}
template <typename T, size_t N>
void ReadInts(SectionFields& f, T (&a)[N]) {
  for (T& v : a) v = static_cast<T>(f.Int(static_cast<int32_t>(v)));
}

// Integer division floors the hour to its six-hour block: 17 / 6 * 6 gives 12, so the results are
// 0, 6, 12 and 18.
int PeriodStart(int hour) { return hour / 6 * 6; }

void SetShopTimer(const CUtil& u) {
  // Milliseconds until the block ends. At 14:30:00 in block 12 this is 43200000 + 21600000 -
  // 50400000 - 1800000 = 12600000, three and a half hours. g_SellCreateHour and the clock fields
  // of u must be set before the call.
  g_ShopTimer = g_SellCreateHour * 3600000 + 21600000 - u.m_Hour * 3600000 - u.m_Min * 60000 - u.m_Sec * 1000;
}

// One countdown of the timer section brought up to date. Returns the ended periods; *left is the
// new time left. A clock earlier than the save time keeps the stored value and ends nothing.
int CatchUp(int64_t saveTime, int64_t now, int64_t* left, int64_t period) {
  if (now < saveTime) return 0;
  const int64_t stored = *left < 0 ? 0 : *left;
  // AccountTicket is given the moment the countdown ends, not what is left of it: saved at 1000
  // with 5000 ms to go, that is 1005.
  return SaveUtil().AccountTicket(left, saveTime + stored / 1000, period);
}

void CatchUpSlot(_ADTIMER& t, int64_t saveTime, int64_t now, int64_t period) {
  int64_t left = t.remain;
  const int ended = CatchUp(saveTime, now, &left, period);
  if (ended > 0) {
    const int64_t count = static_cast<int64_t>(t.count) + ended;
    // Ended periods do not pile up: a count of 0 with three ended periods becomes 1, and the
    // countdown rests at 0.
    if (count > 0) t.count = 1, t.remain = 0;
    else t.remain = left;
  } else if (now >= saveTime) {
    t.remain = left;
  }
}

// The cloud marks: "1;" (an upload waits) or "0;" (cleared), then the moment of writing.
void WriteMark(CFileManager& m, int first) {
  // The five time fields matter only behind a leading 1, when ReadDaily turns them into
  // g_strUploadInfo; after a 0 they are ignored.
  const LocalDateTime t = GetClock().Local();
  m.SaveInt(first);
  m.SaveInt(t.year);
  m.SaveInt(t.month);
  m.SaveInt(t.day);
  m.SaveInt(t.hour);
  m.SaveInt(t.minute);
}
}  // namespace

// Second half of the new-day start. ReadDaily runs it directly when no party load is waiting;
// otherwise ReadProfile runs it once the party is in. The flag goes down first, so a later party
// read does not repeat the reset.
void SectionCodec::RunSeizeDayReset(CFileManager& m) {
  m.m_SeizeResetPending = false;
  if (g_Inventory) g_Inventory->ResetSeizeDay();
  m.SaveParty();
  m.SaveSection(kSecSeizeOpen);
  m.Insert(kOpSave, kSecSeizeInfo);
}

// The order of the saves is the format: ReadDaily takes the same fields in the same order, so both
// change together. In the general creation section the ten numbers and four arrays must add up to
// 27 fields, because SectionFieldKind expects the name at index 27.
void SectionCodec::WriteDaily(CFileManager& m, int section) {
  CUtil& u = SaveUtil();
  switch (section) {
    case kSecQuestInfo:
      m.SaveInt(g_PeopleAgree);
      m.SaveInt(g_QuestIndex);
      m.SaveInt(g_QuestTalk);
      m.SaveShort(g_PeopleQuestMon);
      m.SaveShort(g_PeopleQuestDay);
      m.SaveShort(g_PeopleQuestHour);
      m.SaveLongLong(g_PeopleQuestTime);
      m.SaveInt(g_Popular);
      break;
    case kSecUserInfo: m.SaveChar(g_Id); break;
    case kSecNickName: m.SaveChar(g_NickName); break;
    case kSecShopInfo:
      // Saving stamps the list with the current day and block. A list saved at 17:50 carries block
      // 12 and is no longer accepted from 18:00 on.
      u.GetDate();
      g_SellCreateDay = u.m_Day;
      g_SellCreateHour = PeriodStart(u.m_Hour);
      m.SaveInt(g_SellCreateDay);
      m.SaveInt(g_SellCreateHour);
      for (int i = 0; i < 12; ++i) {
        m.SaveInt(g_SellList[i]);
        m.SaveInt(g_SellState[i]);
        m.SaveInt(g_SellPrice[i]);
        m.SaveInt(g_SellType[i]);
        m.SaveInt(g_SellItemOption[i]);
        m.SaveInt(g_SellItemOptionValue[i]);
      }
      SetShopTimer(u);
      break;
    case kSecNewGeneralStep:
      m.SaveInt(g_MakeGeneral);
      m.SaveInt(g_GeneralPoint);
      m.SaveInt(g_GeneralSelectAttr);
      m.SaveInt(g_GeneralSelectAttrIdx);
      m.SaveInt(g_GeneralSelectCountryIdx);
      m.SaveInt(g_GeneralSelectType);
      m.SaveInt(g_GeneralActiveSkillIdx);
      m.SaveInt(g_SelectGeneralslot);
      m.SaveInt(g_GeneralStep);
      m.SaveInt(g_FreeSkillPoint);
      WriteInts(m, g_GeneralValue);
      WriteInts(m, g_GeneralBaseValue);
      WriteInts(m, g_GeneralPassiveSkillIdx);
      WriteInts(m, g_GeneralSkillPop);
      m.SaveChar(g_GeneralName);
      break;
    case kSecSeizeOpen:
      u.GetDate();
      m.SaveInt(u.m_Month);
      // ReadDaily compares against the day plus the same 20, so day 5 is stored as 25; the offset
      // has to match on both sides.
      m.SaveInt(u.m_Day + 20);
      for (const auto& row : g_SeizeInfo) WriteInts(m, row);
      if (g_Inventory) {
        WriteInts(m, g_Inventory->m_SeizeParty);
        WriteInts(m, g_Inventory->m_SeizeFlag);
      } else {
        // Without an inventory the same number of placeholder fields goes out, -1 for the party
        // places and 0 for the flags, so that g_CurSeizeIdx keeps its position.
        for (int i = 0; i < kPartySize + kGetUnitMax; ++i) m.SaveInt(i < kPartySize ? -1 : 0);
      }
      m.SaveInt(g_CurSeizeIdx);
      m.SaveInt(g_DiceCount);
      m.SaveInt(g_VsToken);
      m.SaveInt(g_WantedCnt);
      break;
    case kSecSeizeInfo:
      for (int p = 0; p < 10; ++p)
        for (int e = 0; e < 5; ++e) {
          LOG_DEBUG("SAVE", "SAVE enemy%d%d->%d", p, e, g_enemyLife[p][e]);
          m.SaveInt(g_enemyLife[p][e]);
        }
      WriteInts(m, g_myLife);
      for (int i = 0; i < kGetUnitMax; ++i) m.SaveInt(g_Inventory ? g_Inventory->m_SeizeLife[i] : -1);
      break;
    case kSecTimerInfo:
      // The moment of saving leads, since the remainders below can only be brought up to date
      // against it.
      m.SaveLongLong(u.MakeCurDatelong());
      for (const _ADTIMER& t : g_UnityAdTimer) {
        m.SaveLongLong(t.remain);
        m.SaveInt(t.count);
      }
      m.SaveLongLong(g_VungleTimer.remain);
      m.SaveInt(g_VungleTimer.count);
      for (int i = 0; i < 6; ++i) {
        m.SaveLongLong(g_InWorkTImer[i]);
        m.SaveInt(g_InWorkState[i]);
      }
      m.SaveLongLong(g_IncomeBuffTimer);
      m.SaveLongLong(g_TokenTimer);
      m.SaveLongLong(g_GetChaTimer);
      break;
    case kSecMission:
      // Only an unset date takes today's. Otherwise the date of the counters is kept, so progress
      // saved just after midnight still carries the earlier day and is cleared by the next read.
      if (m.m_MissionDay < 0) {
        u.GetDate();
        m.m_MissionMonth = u.m_Month;
        m.m_MissionDay = u.m_Day;
      }
      m.SaveInt(m.m_MissionMonth);
      m.SaveInt(m.m_MissionDay);
      WriteInts(m, g_daySuccCnt);
      for (int i = 0; i < 13; ++i) {
        m.SaveInt(g_AchSuccCnt[i]);
        m.SaveInt(g_AchGrade[i]);
      }
      break;
    case kSecUploadInfo: WriteMark(m, 1); break;
    case kSecUploadClear: WriteMark(m, 0); break;
    default: break;
  }
}

bool SectionCodec::ReadDaily(CFileManager& m, int section, SectionFields& f) {
  CUtil& u = SaveUtil();
  u.GetDate();
  switch (section) {
    case kSecQuestInfo:
      g_PeopleAgree = f.Int(g_PeopleAgree);
      g_QuestIndex = f.Int(g_QuestIndex);
      g_QuestTalk = f.Int(g_QuestTalk);
      g_PeopleQuestMon = f.Short(g_PeopleQuestMon);
      g_PeopleQuestDay = f.Short(g_PeopleQuestDay);
      g_PeopleQuestHour = f.Short(g_PeopleQuestHour);
      g_PeopleQuestTime = f.LongLong();
      g_Popular = f.Int(g_Popular);
      // Another day drops the stored agreement before the test below, so an old 2 does not by
      // itself raise the message again.
      if (g_PeopleQuestMon != u.m_Month || g_PeopleQuestDay != u.m_Day) {
        g_PeopleQuestMon = g_PeopleQuestDay = g_PeopleQuestHour = 0;
        g_PeopleQuestSet = 0;
        g_PeopleAgree = 0;
        PayPeopleReward(m);
      }
      CheckQuestInfo();
      if (g_PeopleAgree == 2) {
        if (g_OnPeopleAgreed) g_OnPeopleAgreed();
        if (g_Proc) g_Proc->SendMess(kMsgPeopleAgreed, 0, 0, 0);
      }
      return true;
    case kSecUserInfo:
    case kSecNickName: return true;  // the account texts come from the sign-in
    case kSecShopInfo: {
      // The defaults 0 and -1 match no real day or block, so an empty text is treated as an
      // outdated list.
      const int day = f.Int(0);
      const int hour = f.Int(-1);
      if (day == u.m_Day && hour == PeriodStart(u.m_Hour)) {
        g_SellCreateDay = day;
        g_SellCreateHour = hour;
        for (int i = 0; i < 12; ++i) {
          g_SellList[i] = f.Int();
          g_SellState[i] = f.Int();
          g_SellPrice[i] = f.Int();
          g_SellType[i] = f.Int();
          g_SellItemOption[i] = f.Int();
          g_SellItemOptionValue[i] = f.Int();
        }
        SetShopTimer(u);
      } else {
        g_SetItemList = 1;
      }
      return true;
    }
    case kSecNewGeneralStep:
      g_MakeGeneral = f.Int(g_MakeGeneral) != 0 ? 1 : 0;
      g_GeneralPoint = f.Int(g_GeneralPoint);
      g_GeneralSelectAttr = f.Int(g_GeneralSelectAttr) != 0 ? 1 : 0;
      g_GeneralSelectAttrIdx = f.Int(g_GeneralSelectAttrIdx);
      g_GeneralSelectCountryIdx = f.Int(g_GeneralSelectCountryIdx);
      g_GeneralSelectType = f.Int(g_GeneralSelectType);
      g_GeneralActiveSkillIdx = f.Int(g_GeneralActiveSkillIdx);
      g_SelectGeneralslot = f.Int(g_SelectGeneralslot);
      g_GeneralStep = f.Int(g_GeneralStep);
      g_FreeSkillPoint = f.Int(g_FreeSkillPoint);
      ReadInts(f, g_GeneralValue);
      ReadInts(f, g_GeneralBaseValue);
      ReadInts(f, g_GeneralPassiveSkillIdx);
      for (uint8_t& flag : g_GeneralSkillPop) flag = f.Int(flag) != 0 ? 1 : 0;
      if (g_GeneralSelectType < 0 || g_GeneralSelectType > 3) g_GeneralSelectType = 0;
      {
        // The typed name follows the numbers (older files end before it).
        const std::string_view name = f.Text();
        // One byte is kept for the terminator. A file without the name gives n = 0, which empties
        // g_GeneralName.
        const size_t n = name.size() < sizeof g_GeneralName - 1 ? name.size() : sizeof g_GeneralName - 1;
        if (n > 0) std::memcpy(g_GeneralName, name.data(), n);  // past the end the view holds nothing
        g_GeneralName[n] = '\0';
      }
      g_NewGeneralStepRead = 1;
      return true;
    case kSecSeizeOpen: {
      const int month = f.Int(-1);
      const int day = f.Int(-1);
      if (month == u.m_Month && day == u.m_Day + 20) {
        for (auto& row : g_SeizeInfo) ReadInts(f, row);
        if (g_Inventory) {
          ReadInts(f, g_Inventory->m_SeizeParty);
          ReadInts(f, g_Inventory->m_SeizeFlag);
        } else {
          // Steps over the party and flag fields that were written, so the next read lands on
          // g_CurSeizeIdx.
          f.Skip(kPartySize + kGetUnitMax);
        }
        g_CurSeizeIdx = f.Int(g_CurSeizeIdx);
        g_DiceCount = f.Int(g_DiceCount);
        g_VsToken = f.Int(g_VsToken);
        g_WantedCnt = f.Int(g_WantedCnt);
        if (g_CurSeizeIdx < 0 || g_CurSeizeIdx > 9) g_CurSeizeIdx = 0;
        if (g_Inventory) g_Inventory->CheckLoadedParty();
        // Stored lives are wanted only for the same day; on a new day the enemy lives are set to
        // -1 below instead. A download reads that section itself.
        if (!m.CloudMode()) m.LoadSeizeInfo();
        return true;
      }
      // A new day: the seize starts over. The party half of the reset waits for the party section
      // when it is still to be read, so that the read does not bring back yesterday's seize party.
      std::memset(g_SeizeInfo, 0, sizeof g_SeizeInfo);
      g_SeizeInfo[0][0] = 1;
      g_DiceCount = 5;
      g_VsToken = 10;
      g_WantedCnt = 5;
      for (auto& point : g_enemyLife)
        for (int& life : point) life = -1;
      RefillDailyTickets();
      m.m_SeizeResetPending = true;
      if (!m.WaitingLoadOf(kSecParty)) RunSeizeDayReset(m);
      return true;
    }
    case kSecSeizeInfo:
      for (int p = 0; p < 10; ++p)
        for (int e = 0; e < 5; ++e) {
          g_enemyLife[p][e] = f.Int(g_enemyLife[p][e]);
          LOG_DEBUG("SAVE", "enemy%d%d->%d", p, e, g_enemyLife[p][e]);
        }
      ReadInts(f, g_myLife);
      for (int i = 0; i < kGetUnitMax; ++i) {
        // The field is consumed even without an inventory; a short text gives -1 rather than the
        // earlier life.
        const int life = f.Int(-1);
        if (g_Inventory) g_Inventory->m_SeizeLife[i] = life;
      }
      return true;
    case kSecTimerInfo: {
      const int64_t saveTime = f.LongLong();
      const int64_t now = u.MakeCurDatelong();
      for (_ADTIMER& t : g_UnityAdTimer) {
        t.remain = f.LongLong();
        t.count = f.Int(t.count);
        CatchUpSlot(t, saveTime, now, kAdPeriod);
      }
      g_VungleTimer.remain = f.LongLong();
      g_VungleTimer.count = f.Int(g_VungleTimer.count);
      CatchUpSlot(g_VungleTimer, saveTime, now, kVideoPeriod);
      for (int i = 0; i < 6; ++i) {
        g_InWorkTImer[i] = f.LongLong();
        g_InWorkState[i] = f.Int(g_InWorkState[i]);
        // Only state 1 is counting down. The skip comes after both fields are read, so the next
        // slot still starts at its own field.
        if (g_InWorkState[i] != 1) continue;
        int64_t left = g_InWorkTImer[i];
        if (CatchUp(saveTime, now, &left, i == 3 ? kWork3Period : kWorkPeriod) > 0) {
          g_InWorkTImer[i] = 0;
          g_InWorkState[i] = 2;
        } else if (now >= saveTime) {
          g_InWorkTImer[i] = left;
        }
      }
      int64_t* ends[] = {&g_IncomeBuffTimer, &g_TokenTimer, &g_GetChaTimer};
      for (int64_t* t : ends) *t = f.LongLong();
      if (now >= saveTime) {
        int64_t left = g_IncomeBuffTimer;
        g_IncomeBuffTimer = CatchUp(saveTime, now, &left, kIncomeBuffPeriod) > 0 ? 0 : left;
        left = g_TokenTimer;
        const int food = CatchUp(saveTime, now, &left, kTokenPeriod);
        const int max = g_Enc->GetValue(&g_MAXToken);
        const int have = g_Enc->GetValue(&g_Token);
        // One token for each ended period, up to the maximum: with 3 of 10, four periods give 7
        // and nine give 10. A holding already at or above the maximum is left alone.
        if (food > 0 && have < max) g_Enc->SetValue(&g_Token, have + food < max && have + food > have ? have + food : max);
        // Unlike the two timers around it, this one goes on with the remainder instead of stopping
        // at 0.
        g_TokenTimer = left;
        left = g_GetChaTimer;
        g_GetChaTimer = CatchUp(saveTime, now, &left, kRecruitPeriod) > 0 ? 0 : left;
      }
      return true;
    }
    case kSecMission: {
      const int month = f.Int(-1);
      const int day = f.Int(-1);
      ReadInts(f, g_daySuccCnt);
      for (int i = 0; i < 13; ++i) {
        g_AchSuccCnt[i] = f.Int(g_AchSuccCnt[i]);
        g_AchGrade[i] = f.Int(g_AchGrade[i]);
        if (g_AchGrade[i] < 0) g_AchGrade[i] = 0;
      }
      // Set before SaveMission, since the writer stores these members rather than asking for the
      // date.
      m.m_MissionMonth = u.m_Month;
      m.m_MissionDay = u.m_Day;
      if (month != u.m_Month || day != u.m_Day) {
        std::memset(g_daySuccCnt, 0, sizeof g_daySuccCnt);
        m.SaveMission();
      }
      return true;
    }
    case kSecUploadInfo: {
      // Whatever the mark says, the start-up's cloud step is over.
      g_strUploadInfo[0] = '\0';
      if (f.Int(0) == 1) {
        // Declarators initialise from left to right, which fixes the field order; as arguments of
        // one call the reads would have no fixed order.
        const int y = f.Int(), mo = f.Int(), d = f.Int(), h = f.Int(), mi = f.Int();
        snprintf(g_strUploadInfo, sizeof g_strUploadInfo, "%d-%d-%d   %d:%d", y, mo, d, h, mi);
        g_UploadDataState = 5;
      }
      SetCloud(m, false);
      SetRead(m);
      return true;
    }
    default: return true;
  }
}

void SectionCodec::MissingDaily(CFileManager& m, int section) {
  CUtil& u = SaveUtil();
  u.GetDate();
  // Sections not listed keep whatever values are in memory. ReadSection also comes here after
  // refusing a text.
  switch (section) {
    case kSecQuestInfo: m.SaveQuestInfo(); break;
    case kSecShopInfo: g_SetItemList = 1; break;
    case kSecSeizeOpen:
      std::memset(g_SeizeInfo, 0, sizeof g_SeizeInfo);
      g_SeizeInfo[0][0] = 1;
      g_DiceCount = 5;
      g_VsToken = 10;
      g_WantedCnt = 5;
      break;
    case kSecMission:
      m.m_MissionMonth = u.m_Month;
      m.m_MissionDay = u.m_Day;
      break;
    // A missing mark ends the start-up's cloud step just as a read one does, with no upload text.
    case kSecUploadInfo:
      g_strUploadInfo[0] = '\0';
      SetCloud(m, false);
      SetRead(m);
      break;
    default: break;
  }
}
