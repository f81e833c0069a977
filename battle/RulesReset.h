#pragma once
// Puts every value of the rules back to its start: the frame counters, the random sources (the
// table refilled from a fresh generator, which then goes on unseeded), the profile and the battle
// state. What screens and drawing hold is reset above, by the module's own reset.
void ResetRulesState();
