#pragma once
// What a new calendar day resets: the seize progress and the daily tickets, the day's citizen
// requests and missions, and the popularity reward that yesterday's popularity pays. The lobby's
// day change and the save sections' new-day rules share these.
#include <cstdint>

class CFileManager;

// Tickets that live in memory only and start full every day.
extern int g_SeizeToken;  // seize battles, 10 a day
extern int g_BossToken;   // boss raids, 5 a day
extern int g_PvpToken;    // duels, 5 a day
constexpr int kSeizeTokens = 10;
constexpr int kBossTokens = 5;
constexpr int kPvpTokens = 5;
void RefillDailyTickets();

// Pays the reward of yesterday's popularity (tier 1..5 by 20, 40, 60, 80, 100), then spends it:
// popularity 0, quests and data saved; a paid tier also loads the reward sheet into its slot and
// saves the seize section (dice). Returns the tier, 0 for none.
int PayPeopleReward(CFileManager& m);

// The day change while the town is up: the seize starts over (city 1 open, the seize party is the
// main party, every life full), dice 5, 1 vs 1 tickets 10, wanted searches 5, the daily tickets,
// the citizen request of the day and the daily mission counters are cleared, and the popularity
// reward is paid. Everything changed is saved. Returns the tier paid.
int RunDayChange(CFileManager& m);
