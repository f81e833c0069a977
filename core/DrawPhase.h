#pragma once
// Marks the part of a frame in which screens draw. Drawing must never change the game's rules, so
// rule code can ask whether it is being called from a draw (the shared random table refuses to be
// drawn from there without notice). Frame thread only.

// True between the frame loop's start and end of a draw.
bool InDrawPhase();

// Sets the draw phase for its lifetime; nests.
class DrawPhaseScope {
 public:
  DrawPhaseScope();
  ~DrawPhaseScope();
  DrawPhaseScope(const DrawPhaseScope&) = delete;
  DrawPhaseScope& operator=(const DrawPhaseScope&) = delete;
};
