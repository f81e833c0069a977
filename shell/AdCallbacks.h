#pragma once
// The rewarded videos' native callbacks: the host plays a video the lobby asked for (kind 698 brass
// coins, 699 gold coins in g_AdType) and reports how it went.
extern int g_AdType;  // the reward the running video pays; -1 none

void Native_startAD();
// Watched to the end: 1, 2 or 3 times the reward by a roll of the module generator, the notice
// popup, the daily and achievement counters, saves of the timers and the data.
void Native_endAD();
// Closed early: no reward.
void Native_SkippAd();
// No video to show: the failure notice, and one video made available again at once.
void Native_UnableAD();
