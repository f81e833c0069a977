#pragma once
// The new general workshop (mode 113): step 0 pays for the creation, step 1 takes the faction,
// attribute, picture and typed name, step 2 the class and the 30 points, step 3 the skill draw;
// finishing gives the general. Every step change and redraw is saved and resumed on entry.
struct LobbyScreen;

extern const LobbyScreen kNewGeneralScreen;
