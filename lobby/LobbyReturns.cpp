// Coming back from a battle: the screen the battle was started from opens again.
#include "lobby/Lobby.h"

void CLobby::ReturnFromBattle() {}
