#pragma once
// The special battles (town button 104): a scrolling row of six entry cards over the town, one for
// each window: seize conquest, the emperor board, 1 vs 1, the wanted hunt, the boss raid and the
// duel arena. A card opens its window inside the overlay; the cards rest while a window is open.
struct LobbyScreen;

namespace special_ids {
constexpr int kPvp = 377, kSeize = 378, kEmperor = 379, kOneVsOne = 380, kBoss = 381, kWanted = 382;
constexpr int kArrowLeft = 383, kArrowRight = 384;
constexpr int kSheetSlot = 57;  // "vs/special": the cards and the windows' buttons
constexpr int kCardCount = 6;
constexpr int kCardStep = 243;
constexpr int kCardFirstX = 160;
constexpr int kScrollMin = -kCardStep * (kCardCount - 3);
}  // namespace special_ids

// Frames of the "vs/special" sheet.
namespace special_frame {
constexpr int kCardFirst = 0;  // 0..5 in card order
constexpr int kStart = 6, kClose = 7, kChallenge = 8, kDetail = 9, kOpponents = 10, kLeft = 11, kRight = 12;
constexpr int kSlot = 13, kTabBoss = 14, kTabRank = 15;
}  // namespace special_frame

struct SpecialBattlesState {
  int offset = 0;  // 0 down to kScrollMin
  int scroll = 0;  // 0 still, 1 moving right (towards 0), 2 moving left
  int speed = 0;
};
SpecialBattlesState& SpecialBattles();

// The card order, left to right.
extern const int kSpecialCards[special_ids::kCardCount];
// One frame of the cards' scroll (run while the overlay draws), as the cards move.
void StepSpecialScroll(SpecialBattlesState& s);

extern const LobbyScreen kSpecialBattlesScreen;
