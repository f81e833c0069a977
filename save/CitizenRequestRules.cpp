/*
 * Runs a citizen request as a small state machine over the profile's quest globals.
 * PlaceQuestTalker puts a talker up, ShowQuestRequest draws the request and starts its timer, and
 * AcceptQuestRequest or RefuseQuestRequest answers it; an accepted one is paid for in
 * CarryOutQuestRequest. The answered state covers both outcomes, and g_QuestIndex tells them
 * apart: it names the accepted request and is -1 after a refusal. CheckQuestInfo brings loaded
 * values into the ranges these steps rely on.
 */
#include "save/CitizenRequestRules.h"

#include "platform/Log.h"
#include "save/Encryption.h"
#include "save/Profile.h"
#include "save/RandTable.h"
#include "save/SaveCalls.h"

const CitizenRequest kCitizenRequestTable[kCitizenRequests] = {
    {"도적들이 들어와 식량을 빼앗겼습니다. 제발 식량을 나눠주십시오.", "식량을 나눠준다.", kRequestFood, 2, 9},
    {"도적들이 성 주변에 활개치고 있습니다. 도적들을 토벌해 주십시오.", "도적단을 토벌하라.", kRequestFood, 4, -1},
    {"시장 활성화를 위해 투자금이 필요합니다. 지금이 절호의 기회입니다!", "엽전을 지원한다.", kRequestBrass, 2000, 999},
    {"마을 곳곳에서 사고들이 일어나고 있습니다.치안 유지를 위해 마을을 순찰해주세요.", "마을 순찰을 한다.", kRequestFood, 2,
     4},
};

namespace {
// Index of the patrol row in the table above; reordering the rows means changing this too.
constexpr int kPatrolRequest = 3;

void SaveQuest() {
  if (g_SaveCalls) g_SaveCalls->SaveQuestInfo();
}

// Any currency other than kRequestBrass is paid from the food purse.
_ENUMBER* Purse(int currency) { return currency == kRequestBrass ? &g_Gold : &g_Token; }
// Without g_Enc nothing counts as held. As every cost in the table is above 0,
// CarryOutQuestRequest then returns before it would use g_Enc.
int Held(int currency) { return g_Enc ? g_Enc->GetValue(Purse(currency)) : 0; }

// The request's end, answered either way: no request, no timer.
void EndRequest() {
  g_QuestIndex = -1;
  g_PeopleQuestTime = 0;
}
}  // namespace

const CitizenRequest* CurrentRequest() {
  return g_QuestIndex >= 0 && g_QuestIndex < kCitizenRequests ? &kCitizenRequestTable[g_QuestIndex] : nullptr;
}

int TalkSlotOfRoll(int32_t roll) {
  // The second modulo lifts negative rolls: -1 gives 6. A roll of 10 gives 3 and so 0, which makes
  // slot 0 twice as likely, and slot 7 is never drawn.
  const int slot = static_cast<int>((roll % 7 + 7) % 7);
  return slot == 3 ? 0 : slot;
}

int PlaceQuestTalker() {
  const bool talkerStands = g_QuestTalk >= 0 && g_QuestTalk < kRequestTalkSlots;
  // State 1 blocks a new talker only while its slot is valid; a slot that CheckQuestInfo reset to
  // -1 is drawn again here.
  if (g_PeopleAgree != kAgreeIdle && !(g_PeopleAgree == kAgreeTalker && !talkerStands)) return -1;
  g_QuestTalk = TalkSlotOfRoll(Lrand48());
  g_QuestIndex = -1;  // an accepted request whose hour has passed is over
  g_PeopleAgree = kAgreeTalker;
  SaveQuest();
  LOG_INFO("REQUEST", "a townsperson talks in slot %d", g_QuestTalk);
  return g_QuestTalk;
}

int ShowQuestRequest() {
  if (g_PeopleAgree != kAgreeTalker || g_QuestTalk < 0 || g_QuestTalk >= kRequestTalkSlots) return -1;
  g_QuestIndex = static_cast<int>(Lrand48() % kCitizenRequests);
  g_QuestTalk = -1;
  g_PeopleAgree = kAgreeShown;
  g_PeopleQuestTime = kRequestTimeLimit;
  SaveQuest();
  LOG_INFO("REQUEST", "request %d shown: %d ms to answer", g_QuestIndex, static_cast<int>(g_PeopleQuestTime));
  return g_QuestIndex;
}

int AcceptQuestRequest() {
  const CitizenRequest* r = CurrentRequest();
  if (!r || g_PeopleAgree != kAgreeShown) return kRequestNone;
  // The threshold can be higher than the cost: the first request costs 2 food but is turned down
  // with 9 held and passes with 10. A row with -1 skips this test and meets its cost only in
  // CarryOutQuestRequest.
  if (r->acceptAbove >= 0 && Held(r->currency) <= r->acceptAbove) {
    LOG_INFO("REQUEST", "request %d not accepted: %d held, more than %d needed", g_QuestIndex, Held(r->currency),
             r->acceptAbove);
    if (r->currency == kRequestBrass) return kRequestNoBrass;
    return g_QuestIndex == kPatrolRequest ? kRequestNoPatrol : kRequestNoFood;
  }
  g_PeopleQuestTime = 0;
  g_PeopleAgree = kAgreeAnswered;
  SaveQuest();
  LOG_INFO("REQUEST", "request %d accepted", g_QuestIndex);
  return kRequestPassed;
}

int CarryOutQuestRequest() {
  const CitizenRequest* r = CurrentRequest();
  if (!r || g_PeopleAgree != kAgreeAnswered) return kRequestNone;
  const int held = Held(r->currency);
  if (held < r->cost) {
    LOG_INFO("REQUEST", "request %d not carried out: %d held, %d needed", g_QuestIndex, held, r->cost);
    return r->currency == kRequestBrass ? kRequestNoBrass : kRequestNoFood;
  }
  g_Enc->_ADD(Purse(r->currency), -r->cost);
  AddPopularity(kRequestPopularity);
  LOG_INFO("REQUEST", "request %d carried out for %d %s: popularity %d", g_QuestIndex, r->cost,
           r->currency == kRequestBrass ? "brass" : "food", g_Popular);
  // The state stays answered, but index -1 makes RequestAccepted false and a second call return
  // kRequestNone, so the cost is taken once. The log line above still needs the index.
  EndRequest();
  SaveQuest();
  if (g_SaveCalls) g_SaveCalls->SaveData();
  return kRequestPassed;
}

bool RefuseQuestRequest() {
  if (g_PeopleAgree != kAgreeShown) return false;
  LOG_INFO("REQUEST", "request %d refused", g_QuestIndex);
  EndRequest();
  g_PeopleAgree = kAgreeAnswered;
  AddPopularity(0);
  SaveQuest();
  return true;
}

bool RequestAccepted() { return g_PeopleAgree == kAgreeAnswered && CurrentRequest() != nullptr; }

bool RequestTimedOut() { return g_PeopleAgree == kAgreeShown && g_PeopleQuestTime <= 0; }

void AddPopularity(int amount) {
  // Summed in 64 bits so that a large amount cannot overflow before the clamp to 0..1000000.
  const int64_t p = static_cast<int64_t>(g_Popular) + amount;
  g_Popular = p < 0 ? 0 : p > 1000000 ? 1000000 : static_cast<int>(p);
}

int PeopleRewardTier(int popular) {
  return popular >= 100 ? 5 : popular >= 80 ? 4 : popular >= 60 ? 3 : popular >= 40 ? 2 : popular >= 20 ? 1 : 0;
}

void CheckQuestInfo() {
  if (g_PeopleAgree < kAgreeIdle || g_PeopleAgree > kAgreeAnswered) {
    LOG_WARN("REQUEST", "questinfo: state %d unknown, no request", g_PeopleAgree);
    g_PeopleAgree = kAgreeIdle;
  }
  if (g_QuestTalk < -1 || g_QuestTalk >= kRequestTalkSlots) {
    LOG_WARN("REQUEST", "questinfo: talker slot %d out of range", g_QuestTalk);
    g_QuestTalk = -1;
  }
  // Must come before the shown-state rule below: a shown request numbered 9 becomes -1 here, then
  // loses its time, and RequestTimedOut reports it as over.
  if (g_QuestIndex < -1 || g_QuestIndex >= kCitizenRequests) {
    LOG_WARN("REQUEST", "questinfo: request %d out of range", g_QuestIndex);
    g_QuestIndex = -1;
  }
  if (g_PeopleQuestTime < 0) {
    LOG_WARN("REQUEST", "questinfo: negative time left");
    g_PeopleQuestTime = 0;
  }
  // A shown request that names none can only run out.
  if (g_PeopleAgree == kAgreeShown && g_QuestIndex < 0) g_PeopleQuestTime = 0;
  if (g_Popular < 0) {
    LOG_WARN("REQUEST", "questinfo: popularity %d below 0", g_Popular);
    g_Popular = 0;
  }
}
