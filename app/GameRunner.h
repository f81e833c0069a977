#pragma once
// Runs the game: the window loop, or the headless driver with its virtual clock, scripted input
// and screenshots.
#include "app/Flags.h"

// Returns the process exit code.
int RunGame(const Flags& flags);
