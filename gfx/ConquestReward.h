#pragma once
// The conquest reward box (screen effect kind 11): when its animation ends, the conquered city's
// brass coins and two fine wine are paid with their two notices (brass on top).

// Pays the reward of seize city `city` (0..9); a city outside the table pays nothing (logged).
void PayConquestReward(int city);
