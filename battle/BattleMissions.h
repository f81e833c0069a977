#pragma once
// The mission counters a battle raises when it starts, by its kind.
void RaiseBattleStartMissions(int battleType);
