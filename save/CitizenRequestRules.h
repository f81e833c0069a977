#pragma once
// Citizen requests without a screen: a townsperson who starts talking at the request hours, the
// request he brings when tapped, its five-minute limit, the checks and costs of accepting and
// carrying it out, refusing, and the popularity it earns. The state lives in the quest globals of
// the profile (g_PeopleAgree, g_QuestIndex, g_QuestTalk, g_PeopleQuestTime, g_Popular) and every
// change queues "questinfo" (and "data" when food or brass is paid).
#include <cstdint>

constexpr int kCitizenRequests = 4;
constexpr int kRequestTalkSlots = 8;           // the town's townsperson slots
constexpr int64_t kRequestTimeLimit = 300000;  // five minutes to answer
constexpr int kRequestPopularity = 20;         // a request carried out

enum PeopleAgreeState { kAgreeIdle = 0, kAgreeTalker = 1, kAgreeShown = 2, kAgreeAnswered = 3 };
enum RequestCurrency { kRequestFood = 0, kRequestBrass = 1 };

struct CitizenRequest {
  const char* text;   // what the townsperson says
  const char* label;  // the request bar's line
  int currency;       // RequestCurrency of the cost
  int cost;           // taken when the request is carried out
  int acceptAbove;    // accepting needs more than this of the currency (-1: no check)
};
extern const CitizenRequest kCitizenRequestTable[kCitizenRequests];

// The request being answered, or nullptr when g_QuestIndex names none.
const CitizenRequest* CurrentRequest();

// The talking slot a roll gives: roll mod 7, slot 3 standing in for 0.
int TalkSlotOfRoll(int32_t roll);
// Message 10023's rule: with no request under way (g_PeopleAgree 0, or 1 without a valid talker)
// a slot is drawn with Lrand48, g_QuestTalk names it, g_PeopleAgree becomes 1 and "questinfo" is
// saved. Returns the slot, or -1 when nothing changed.
int PlaceQuestTalker();

// The tap on the talker: the request is drawn (Lrand48 mod 4), the talker leaves, the five
// minutes start and g_PeopleAgree becomes 2; saved. Returns the request, -1 without a talker.
int ShowQuestRequest();

enum RequestCheck {
  kRequestPassed = 0,
  kRequestNoFood = 1,    // the food question (code 3)
  kRequestNoPatrol = 2,  // the patrol's own food question (code 3)
  kRequestNoBrass = 3,   // the brass question (code 2)
  kRequestNone = 4,      // no request is waiting for this answer
};
// Accept: the first check of the request (nothing is taken); when it passes the timer stops and
// g_PeopleAgree becomes 3, saved. The request stays current until it is carried out.
int AcceptQuestRequest();
// Carrying the accepted request out: its cost is checked and taken, popularity +20, the request
// ends (g_QuestIndex -1, timer 0); "questinfo" and "data" saved.
int CarryOutQuestRequest();
// Refuse (or the limit ran out): the request ends with no popularity lost, g_PeopleAgree 3; saved.
// false when no request was shown.
bool RefuseQuestRequest();
// Whether an accepted request waits to be carried out (its picture is up).
bool RequestAccepted();
// Whether a shown request's five minutes are over (the limit may run out on another screen).
bool RequestTimedOut();

// Popularity never drops below 0.
void AddPopularity(int amount);
// The reward row that a day's popularity earns: 0 below 20, then 1..5 by 20, 40, 60, 80, 100.
int PeopleRewardTier(int popular);

// A read "questinfo" brought to values the requests can use: a state, request or talker out of
// range is logged and dropped, a negative popularity or timer becomes 0, and a shown request that
// names none has run out.
void CheckQuestInfo();
