/*
 * Decides recruiting, gifts, exile and escapes on the prisoner records in g_Inventory, and charges
 * or pays through the encrypted profile values. Each player action fetches its record with
 * Prisoner, tests its conditions before changing anything, and requests its saves before it
 * returns. Time works in two steps: CountDownJail lowers the timers, then RemoveEscaped deletes
 * the records that have reached 0.
 */
#include "save/JailRules.h"

#include "platform/Log.h"
#include "save/Encryption.h"
#include "save/Inventory.h"
#include "save/Profile.h"
#include "save/RandTable.h"
#include "save/SaveCalls.h"

const int g_AppointUpPoint[5] = {30, 25, 20, 10, 5};
const int g_DeathPrice[6] = {350, 700, 1400, 3500, 7000, 14000};
const int g_AppointPrice[6] = {0, 10, 20, 40, 80, 160};

namespace {
constexpr int kChanceMax = 100;

int Clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

// The pointer is good only until DeleteJail runs, so callers read what they need from the record
// first.
_JAILUNIT* Prisoner(int idx) {
  if (!g_Inventory || idx < 0 || idx >= g_Inventory->m_JailCnt || idx >= kJailMax) {
    LOG_DEBUG("JAIL", "no prisoner %d", idx);
    return nullptr;
  }
  return &g_Inventory->m_JailUnit[idx];
}
}  // namespace

int AppointPrice(int attempts) { return g_AppointPrice[Clamp(attempts, 0, 5)]; }
int NeedMiju(int grade) { return g_NeedMiju[Clamp(grade, 0, 4)]; }
int DeathPrice(int grade) { return g_DeathPrice[Clamp(grade, 0, 5)]; }

int TryRecruit(int idx) {
  _JAILUNIT* p = Prisoner(idx);
  if (!p || !g_Enc) return kRecruitNoPrisoner;
  const int price = AppointPrice(p->reserved);
  if (g_Enc->GetValue(&g_Jewel) < price) return kRecruitNoGold;
  g_Enc->_ADD(&g_Jewel, -price);
  // The price above came from the old counter. A failed try adds a second step below, so repeated
  // failures from 0 cost 0, 20, 80 and then 160 coins.
  ++p->reserved;
  const int r = static_cast<int>(Lrand48() % 100);
  // r runs 0..99, so a chance of 100 always joins and a chance of 0 never does.
  const bool joined = r < p->appointRate;
  LOG_INFO("JAIL", "recruit general %d: %d against %d%%, %d gold coins: %s", p->unitNum, r, p->appointRate, price,
           joined ? "joined" : "refused");
  // Giving the general saves the party, and removing the record the jail.
  if (joined) {
    g_Inventory->InsertGetUnit(p->unitNum, -1);
    g_Inventory->DeleteJail(idx);
  } else {
    ++p->reserved;
    // A timer that reaches 0 here does not remove the prisoner; that is left to RemoveEscaped.
    p->timeLeft = p->timeLeft > kJailFailPenalty ? p->timeLeft - kJailFailPenalty : 0;
    g_SaveCalls->SaveJailInfo();
  }
  g_SaveCalls->SaveData();
  return joined ? kRecruitJoined : kRecruitFailed;
}

int GiveFavour(int idx) {
  _JAILUNIT* p = Prisoner(idx);
  if (!p || !g_Enc) return kFavourNoPrisoner;
  if (p->appointRate >= kChanceMax) return kFavourFull;
  const int wine = NeedMiju(p->grade);
  if (g_Enc->GetValue(&g_MiJu) < wine) return kFavourNoWine;
  g_Enc->_ADD(&g_MiJu, -wine);
  const int step = g_AppointUpPoint[Clamp(p->grade, 0, 4)];
  // The sum is capped as an int before it is narrowed: grade 0 at 85 gives 115, stored as 100.
  p->appointRate = static_cast<int16_t>(p->appointRate + step > kChanceMax ? kChanceMax : p->appointRate + step);
  LOG_INFO("JAIL", "favour general %d: %d fine wine, chance %d%%", p->unitNum, wine, p->appointRate);
  g_SaveCalls->SaveJailInfo();
  g_SaveCalls->SaveData();
  return kFavourGiven;
}

int ExileJail(int idx) {
  _JAILUNIT* p = Prisoner(idx);
  if (!p || !g_Enc) return -1;
  const int brass = DeathPrice(p->grade);
  LOG_INFO("JAIL", "exile general %d for %d brass", p->unitNum, brass);
  g_Enc->_ADD(&g_Gold, brass);
  g_Inventory->DeleteJail(idx);
  g_SaveCalls->SaveData();
  return brass;
}

void CountDownJail(int64_t elapsedMs) {
  // Zero or negative time is ignored, so a clock set back cannot lengthen the timers.
  if (!g_Inventory || elapsedMs <= 0) return;
  const int n = Clamp(g_Inventory->m_JailCnt, 0, kJailMax);
  for (int i = 0; i < n; ++i) {
    int64_t& t = g_Inventory->m_JailUnit[i].timeLeft;
    t = t > elapsedMs ? t - elapsedMs : 0;
  }
}

int RemoveEscaped() {
  if (!g_Inventory) return 0;
  int escaped = 0;
  // Walks from the end, so a removal cannot move an unchecked record into a place already passed.
  for (int i = Clamp(g_Inventory->m_JailCnt, 0, kJailMax) - 1; i >= 0; --i) {
    if (g_Inventory->m_JailUnit[i].timeLeft > 0) continue;
    LOG_INFO("JAIL", "general %d escaped", g_Inventory->m_JailUnit[i].unitNum);
    g_Inventory->DeleteJail(i);
    ++escaped;
  }
  return escaped;
}
