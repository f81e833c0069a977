#pragma once
// The match client wired into the module: one CNetWorkCtrl for the program, the battle's link to
// it, the start of the battle when the server starts the match, and the opponent's team for the
// battle loading. The screens call these; the frame loop runs NetMatchFrame once per frame.

// Creates the client (once) for the game server at host:port.
void InstallNetMatch(const char* host, int port);
// Forgets the client (the module's reset; tests).
void RemoveNetMatch();
// One frame of the client (before the screen's own frame).
void NetMatchFrame();
// The match button: this side's team goes with the request; login, channel and quick match are queued.
void NetMatchBegin();
// The player cancels the matching.
void NetMatchCancel();
// 0 none, 1 matching, 2 leaving (the client's matching state); 1 too while its requests wait.
int NetMatchState();
// Battle loading of a match: the opponent's five generals into slots 5..9.
void NetMatchPlaceOpponent();
