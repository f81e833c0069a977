#pragma once
// The boss raid window (card 381): the raid boss standing, the damage the player has dealt it in
// total, the day's tickets and the start. A raid is a battle of kind 8 with the main party.
struct LobbyScreen;

namespace bossraid_ids {
constexpr int kStart = 319;
constexpr int kBossSlot = 118;  // the boss's standing sheet
constexpr const char* kBossBattle = "battledata/boss/boss1.btl";
}  // namespace bossraid_ids

extern const LobbyScreen kBossRaidWindow;
