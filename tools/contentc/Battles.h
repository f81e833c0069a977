#pragma once
// Battle definitions from their readable form.
#include "tools/contentc/Content.h"
#include "tools/contentc/Source.h"

namespace contentc {

// Reads one battle object (title, desc, map, food, capture, exp, coin, drops, waves); the round
// count is computed from the waves. Fields not given keep what `out` holds.
void ReadBattle(const JsonDoc& doc, const Json::Value& v, BATTLEINFO* out, Diag& diag);
// Generates the campaign stages from the progression table and the world sources.
void LoadCampaign(const std::string& root, Content& c, Diag& diag);
// Rounds: one, plus one for every later non-empty wave that does not share the round before it.
int CountRounds(const BATTLEINFO& b);

}  // namespace contentc
