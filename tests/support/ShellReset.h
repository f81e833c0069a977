#pragma once
// Puts the frame loop's globals back to their start-up values between tests.
void ResetShellState();
// Runs the frame loop past the start-up black screen (the host must answer "ReadyGoogle" 1).
void SkipStartBlack();
