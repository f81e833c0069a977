#pragma once
// Puts the module back to its start (ResetModuleState) and makes sure the drawing layer, the
// utilities and the main frame exist.
void ResetShellState();
// Runs the frame loop past the start-up black screen (the host must answer "ReadyGoogle" 1).
void SkipStartBlack();
