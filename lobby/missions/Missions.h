#pragma once
// The mission window (town button 114): the daily missions and the achievements, each row a
// button once its goal is met, and the claim animation that shows what was paid.
struct LobbyScreen;

extern const LobbyScreen kAchievementsScreen;
