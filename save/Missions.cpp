/*
 * Counts the player's actions against fixed tables and pays out finished goals. Actions raise
 * counters through RaiseDayMission and RaiseAchievement; a claim tests completion, pays through
 * Pay, then marks or reduces the counter. Counters and achievement grades are shared globals, and
 * g_SaveAchieve is set when one changes so that they are saved later, while the save of a paid
 * reward is requested at once. The tables are parallel, so an index must mean the same row in each
 * table of its group.
 */
#include "save/Missions.h"

#include <climits>

#include "platform/Log.h"
#include "save/Encryption.h"
#include "save/Profile.h"
#include "save/SaveCalls.h"

const char* const g_strDaytitle[kDayMissionCount] = {
    "[일일]전투모드 공략", "[일일]광고의 왕",   "[일일]최강의 장수에게 도전하라", "[일일]점령전 모드 공략",
    "[일일]황제의 무덤",   "[일일]뛰어난 군주", "[일일]내일을 위해 강해지자",     "[일일]객잔의 지배자"};
const char* const g_strDayExplain[kDayMissionCount] = {
    "전투 5회 도전하기!!",         "광고 5회 보기!!",         "일기토 1회 도전!!",
    "점령전 5회 도전하기!!",       "주사위 1회 굴리기!!",     "장수 강화 3회 도전하기!!",
    "장비 강화 1회 도전하기!!",    "객잔에서 명예 장수뽑기 1회 도전하기!!"};
// Row 0 reads: 5 battles pay 2000 of kind 1, kRewardGold. A goal must be at least 1, since a goal
// of 0 would count as done with no action.
const int g_dayRequestCnt[kDayMissionCount] = {5, 5, 1, 5, 1, 3, 1, 1};
const int g_dayRewardType[kDayMissionCount] = {1, 0, 1, 2, 3, 1, 1, 4};
const int g_dayRewardValue[kDayMissionCount] = {2000, 5, 5000, 5, 1, 3000, 1000, 20};

const char* const g_strAchtitle[kAchievementCount] = {
    "위대한 전투", "주사위 황제", "광고 보기",      "점령의 달인", "내정의 제왕",   "지름신 강림",       "새로운 선봉장",
    "끝없는 노력", "운수 좋은 날", "장착 전문가", "천하제일 부자", "베스트 프랜드", "명예는 주고 받고"};
// Each text breaks off where a number belongs, and g_strAchExplain2 carries it on.
const char* const g_strAchExplain[kAchievementCount] = {
    "전투에서 적 ", "주사위 ", "광고 ",   "점령전 ",    "내정 ",      "프리미엄 장수 ", "장수 합성 ",
    "장수 초월 ",   "아이템 ", "아이템 ", "누적 엽전 ", "친구 장수 ", "친구에게 명예 "};
const char* const g_strAchExplain2[kAchievementCount] = {
    "명 처치하기", "회 사용하기", "회 보기", "회 도전", "회 실행 하기", "회 뽑기", "회 도전",
    "회 도전",     "회 획득",     "회 착용", "획득",    "회 사용",      "회 보내기 실행"};
const int g_AchBaseValue[kAchievementCount] = {10, 5, 3, 3, 6, 10, 3, 1, 5, 3, 10000, 1, 3};
const int g_AchType[kAchievementCount] = {0, 1, 1, 0, 1, 0, 1, 1, 1, 1, 0, 2, 4};
const int g_AchRewardValue[kAchievementCount] = {10, 500, 1000, 5, 800, 10, 2000, 10000, 500, 300, 3, 20, 200};

namespace {
bool ValidMission(int i) { return i >= 0 && i < kDayMissionCount; }
bool ValidAchievement(int i) { return i >= 0 && i < kAchievementCount; }

int Doubled(int base, int grade) {
  // A grade from a damaged save must not shift past 32 bits.
  int64_t v = base;
  // Base 10 at grade 3 gives 80; base 10000 at grade 18 passes the limit and is held at INT_MAX.
  // Stopping there also keeps v within 64 bits.
  for (int g = 0; g < grade && v < INT_MAX; ++g) v *= 2;
  return v > INT_MAX ? INT_MAX : static_cast<int>(v);
}

int SaturatedAdd(int a, int b) {
  const int64_t v = static_cast<int64_t>(a) + b;
  return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
}

// Sums are held at the int limits, so a large balance cannot wrap to a negative one. An unknown
// kind returns before the save.
void Pay(int kind, int amount) {
  if (!g_Enc) return;
  switch (kind) {
    case kRewardJewel: g_Enc->SetValue(&g_Jewel, SaturatedAdd(g_Enc->GetValue(&g_Jewel), amount)); break;
    case kRewardGold: g_Enc->SetValue(&g_Gold, SaturatedAdd(g_Enc->GetValue(&g_Gold), amount)); break;
    case kRewardToken: g_Enc->SetValue(&g_Token, SaturatedAdd(g_Enc->GetValue(&g_Token), amount)); break;
    case kRewardHonour:
      g_Enc->SetValue(&g_HonnerPoint, SaturatedAdd(g_Enc->GetValue(&g_HonnerPoint), amount));
      break;
    case kRewardDice: g_DiceCount = SaturatedAdd(g_DiceCount, amount); break;
    default: LOG_WARN("MISSION", "reward kind %d unknown; nothing paid", kind); return;
  }
  if (!g_SaveCalls) return;
  if (kind == kRewardDice) g_SaveCalls->SaveSeizeOpen();
  else g_SaveCalls->SaveData();
}
}  // namespace

void RaiseDayMission(int mission, int amount) {
  if (!ValidMission(mission) || amount < 1) return;
  int& n = g_daySuccCnt[mission];
  if (n < 0) return;  // claimed today
  const int goal = g_dayRequestCnt[mission];
  // The held sum is tested first, so n + amount is computed only when it fits. With 4 done, 3 more
  // and a goal of 5, the counter stores 5.
  n = SaturatedAdd(n, amount) > goal ? goal : n + amount;
  g_SaveAchieve = 1;
}

void RaiseAchievement(int achievement, int amount) {
  if (!ValidAchievement(achievement) || amount < 1) return;
  g_AchSuccCnt[achievement] = SaturatedAdd(g_AchSuccCnt[achievement], amount);
  g_SaveAchieve = 1;
}

int AchievementGoal(int a) { return ValidAchievement(a) ? Doubled(g_AchBaseValue[a], g_AchGrade[a]) : INT_MAX; }
int AchievementReward(int a) { return ValidAchievement(a) ? Doubled(g_AchRewardValue[a], g_AchGrade[a]) : 0; }

// A claimed row holds -100, which is below every goal, so it cannot be claimed twice.
bool DayMissionDone(int m) { return ValidMission(m) && g_daySuccCnt[m] >= g_dayRequestCnt[m]; }
bool AchievementDone(int a) { return ValidAchievement(a) && g_AchSuccCnt[a] >= AchievementGoal(a); }

bool ClaimDayMission(int m, MissionReward* paid) {
  if (!DayMissionDone(m)) return false;
  Pay(g_dayRewardType[m], g_dayRewardValue[m]);
  g_daySuccCnt[m] = kDayMissionClaimed;
  g_SaveAchieve = 1;
  if (paid) *paid = {g_dayRewardType[m], g_dayRewardValue[m]};
  LOG_INFO("MISSION", "daily %d claimed: kind %d amount %d", m, g_dayRewardType[m], g_dayRewardValue[m]);
  return true;
}

bool ClaimAchievement(int a, MissionReward* paid) {
  if (!AchievementDone(a)) return false;
  // The reward and the goal below are read before the grade rises, because both depend on it. With
  // 45 kills at grade 0, the claim takes 10 and leaves 35, which already meets the next goal of
  // 20.
  const int reward = AchievementReward(a);
  Pay(g_AchType[a], reward);
  g_AchSuccCnt[a] -= AchievementGoal(a);  // the surplus counts toward the next goal
  ++g_AchGrade[a];
  g_SaveAchieve = 1;
  if (paid) *paid = {g_AchType[a], reward};
  LOG_INFO("MISSION", "achievement %d claimed: kind %d amount %d, grade %d", a, g_AchType[a], reward, g_AchGrade[a]);
  return true;
}
