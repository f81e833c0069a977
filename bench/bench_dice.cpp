// The emperor's dice board: one headless frame while the token walks six squares (its time, its
// draw calls and the C++ allocations of such a frame, which should be none), and the board's rule
// step alone over a whole throw.
#include <benchmark/benchmark.h>

#include "BenchApp.h"
#include "BenchTown.h"
#include "save/DiceBoardRules.h"
#include "save/RandTable.h"

namespace {
// Starts the game with a returning player and opens the board over the town.
CLobby* OpenBoard(App& app, FrameHandler& handler) {
  CLobby* lobby = EnterBenchTown(app, handler, "stoneharbors-bench-dice").lobby;
  if (lobby) lobby->OpenOverlay(379);
  return lobby;
}

// Keeps the token on a six-square walk from the start that never lands (a landing pays and
// opens a notice, which is not a move's frame).
void KeepWalking() {
  DiceBoardExtra& b = DiceBoard();
  if (g_DiceState == kDiceMoving && b.pathIndex + 1 < b.pathCount) return;
  g_CurBoardPoint = 0;
  g_DiceValue = 6;
  g_DiceState = kDiceMoving;
  BuildDicePath(0, 6, 80.0f, 430.0f);
}

void BM_DiceBoardMoveFrame(benchmark::State& state) {
  App& app = BenchApp();
  FrameHandler handler;
  CLobby* lobby = OpenBoard(app, handler);
  if (!lobby || lobby->TopOverlay() != 379) {
    state.SkipWithError("no dice board");
    return;
  }
  // A few frames so every label is cached.
  for (int i = 0; i < 60; ++i) {
    KeepWalking();
    app.RunFrame(handler);
  }
  MeasureFrames(state, app, handler, KeepWalking);
  state.counters["path_points"] = DiceBoard().pathCount;
}
BENCHMARK(BM_DiceBoardMoveFrame)->Unit(benchmark::kMillisecond);

// The rule step over one throw: press, a short charge, the flight, the roll, the walk, the pause.
void BM_DiceThrowRules(benchmark::State& state) {
  g_Rand48.SetState(0x5EED);
  InitDice();
  for (int s = 1; s < kBoardSquares; ++s) g_BoardList[s] = kSquareGold;
  int frames = 0;
  for (auto _ : state) {
    g_DiceCount = 1;
    StepDiceBoard(1);
    for (int i = 0; i < 10; ++i) StepDiceBoard(1);
    for (int i = 0; i < 1000 && g_DiceState != kDiceIdle; ++i, ++frames) StepDiceBoard(2);
  }
  state.counters["frames_per_throw"] =
      benchmark::Counter(static_cast<double>(frames) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_DiceThrowRules);
}  // namespace

BENCHMARK_MAIN();
