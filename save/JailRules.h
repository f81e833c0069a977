#pragma once
// What the jail's actions do to the profile, without a screen: recruiting a prisoner, courting it
// with fine wine, exiling it, and the escapes. Each action decides and saves at once; the jail
// screen only plays its effect afterwards, so closing the game during an effect loses nothing and
// duplicates nothing.
#include <cstdint>

// By grade 0..4 (exile 0..5): chance gained per gift, brass for an exile; by attempt counter 0..5
// the gold coins of a recruitment try.
extern const int g_AppointUpPoint[5];
extern const int g_DeathPrice[6];
extern const int g_AppointPrice[6];

constexpr int64_t kJailFailPenalty = 3600000;  // a failed try brings the escape one hour nearer

// Gold coins of the next try of a prisoner with this attempt counter. Counters past the table pay
// its last price.
int AppointPrice(int attempts);
// Fine wine of one gift and brass of an exile for a prisoner's grade.
int NeedMiju(int grade);
int DeathPrice(int grade);

enum RecruitResult { kRecruitNoGold = -1, kRecruitFailed = 0, kRecruitJoined = 1, kRecruitNoPrisoner = -2 };
// One try on prisoner idx: the price is taken, the attempt counter + 1, then a draw against the
// chance. Joined: the general is given at its default grade and the prisoner leaves the jail.
// Failed: the counter + 1 once more and the escape time - one hour (not below 0).
int TryRecruit(int idx);

enum FavourResult { kFavourGiven = 0, kFavourFull = 1, kFavourNoWine = 2, kFavourNoPrisoner = 3 };
// A gift of fine wine: refused at a chance of 100 or without enough wine; otherwise the wine is
// taken and the chance rises by the grade's step, capped at 100.
int GiveFavour(int idx);

// Exiles prisoner idx for its grade's brass; returns the brass paid, or -1 when there is none.
int ExileJail(int idx);

// The game clock's passing for every prisoner's escape timer (never below 0).
void CountDownJail(int64_t elapsedMs);
// Removes every prisoner whose escape timer has run out; returns how many escaped.
int RemoveEscaped();
