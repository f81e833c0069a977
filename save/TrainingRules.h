#pragma once
// The training ground's rules without a screen: what each of the four operations costs, its
// chance, which generals may be picked, and what the result does to the roster.
//
// An attempt runs in three steps: a pick is checked when it is made (TrainPickRefusal), the start
// checks prices and limits and takes the cost (TrainStart), and the result is applied at the
// effect's climax (TrainApply).

// Brass to enhance, by the current enhancement 0..4 and the target's grade 0..5.
extern const int g_EnforecePrice[5][6];
// Enhancement success in percent, by the target's grade and the material's grade.
extern const int g_EnforceRate[6][6];
// Promotion by grade 0..4: brass and promotion stones.
extern const int g_UpStarPrice[5];
extern const int g_UpStarStoneCnt[5];
// Combining by grade 0..4: brass.
extern const int g_Combine[5];
// Transcending by grade 0..5 and the enhancement above 5 (always column 0 today): brass.
extern const int g_ExtraUp[6][5];

enum TrainKind { kTrainEnhance = 0, kTrainPromote = 1, kTrainCombine = 2, kTrainTranscend = 3 };
constexpr int kEnhanceMax = 5;
constexpr int kLevelCapMax = 40;
constexpr int kLevelCapStep = 2;

// The notice that refuses a pick, or nullptr when it is accepted. which 0 picks the target, 1 the
// material; other is the general of the other pick (-1 none).
const char* TrainPickRefusal(int kind, int which, int general, int other);

// The cost line of the popup: the brass an attempt costs now (0 without the picks it needs), and
// the success chance of an enhancement (0 otherwise). -1: shown as "MAX".
int TrainPrice(int kind, int target, int material);
int TrainChance(int target, int material);

struct TrainStartResult {
  const char* notice = nullptr;  // a refusal notice, or nullptr
  int shortage = 0;              // 2 when brass is short
  bool started = false;          // the cost was taken; the effect plays and TrainApply follows
  bool success = true;           // an enhancement's outcome, decided at the start
};
// Checks and pays an attempt. forceSet (the tutorial's first enhancement) makes it succeed and is
// cleared. Draws from the module's generator only for an enhancement that is paid.
TrainStartResult TrainStart(int kind, int target, int material, int* forceSet);

// Applies an attempt's result; target is updated to the general's index afterwards (the new
// general for a combination). Returns the notice that reports it.
const char* TrainApply(int kind, int* target, int material, bool success);
