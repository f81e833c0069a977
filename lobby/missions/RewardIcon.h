#pragma once
// The picture of a reward kind (gold coins, brass, food, dice, honour) centred at (x, y).
void DrawRewardIcon(int kind, int x, int y, float scale);
