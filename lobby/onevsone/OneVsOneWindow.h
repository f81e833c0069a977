#pragma once
// The 1 vs 1 window (card 380): the three generals of the duel selection, and the list of ten
// generated opponents, each of three generals at about the player's level. A challenge spends a
// daily ticket and starts the duel battle (kind 4); a won duel pays its brass on the return.
struct LobbyScreen;

namespace onevsone_ids {
constexpr int kSlotFirst = 387;  // 387..389: the three places of the duel selection
constexpr int kListClose = 390;
constexpr int kOpponents = 392;
constexpr int kChallengeFirst = 394;  // 394..403
constexpr int kVsTokens = 10;
}  // namespace onevsone_ids

struct OneVsOneState {
  bool list = false;  // the opponent list is open
};
OneVsOneState& OneVsOne();

// Fills g_VSInfo with ten opponents for a player of level `userLevel`: leader from pool A, second
// from pool B, third from pool C; each level is userLevel + 0..1 + 0..1 (the first opponent at
// most one above), the average at least 1. Draws from the module generator.
void MakeOneVsOneOpponents(int userLevel);

extern const LobbyScreen kOneVsOneWindow;
