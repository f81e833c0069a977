#pragma once
// The town's tutorial: on the first town after the tutorial battle the battle script engine runs
// "battledata/lobby/lobby_short.sct" over the town. The lobby steps it, the frame loop draws it over
// the popups and hands it the first touch, and every town control press asks its gate first.

// Loads the town's script (the lobby's constructor, when the tutorial battle has just been won).
void StartLobbyTutorial();
bool LobbyTutorialRunning();
// One town frame: `bareTown` when the town shows with no window open, `mode` the open screen.
void ProcessLobbyTutorial(bool bareTown, int mode);
// A town control press: false when the script's gate refuses it.
bool LobbyTutorialAllowsControl(int control);
// While a gate is set only the controls answer (no townspeople, no banners).
bool LobbyTutorialHoldsTown();
// A finger down: true when the script took it (its dialogue or click area).
bool LobbyTutorialTouch(int x, int y);
// The dialogue, hands and fade over the town.
void DrawLobbyTutorial();
// The lobby goes away (a new screen): a script still running is dropped, the engine leaves lobby mode.
void StopLobbyTutorial();
