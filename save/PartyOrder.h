#pragma once
// The party's five places as a battle popup lists them: in place order, or ordered by one of the
// roster's sort keys (grade, level, attribute), and two places exchanging their generals.

// Writes the five party places into order[0..5): with key 0 in place order; otherwise the filled
// places by the key (highest first, or lowest first when ascending), equal keys in place order,
// and the empty places after them in place order.
void OrderPartyPlaces(const int* party, int key, bool ascending, int* order);

// Places a and b of a five-place party exchange their generals (an empty place included). False,
// changing nothing, when a place lies outside 0..4 or a and b are the same.
bool SwapPartyPlaces(int* party, int a, int b);
