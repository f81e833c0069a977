#pragma once
// The one reset of the whole module, for tests and a new game: the current screen and the popups
// are deleted, the screen factory and the director return to their start, and every rule value
// (frame counters, random sources, profile, battle state) gets its start value. The managers that
// live for the whole run (drawing, sound, utilities) are kept.
void ResetModuleState();
