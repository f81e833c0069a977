#pragma once
// The mailbox (town button 110): six sample letters; opening one plays the receipt and credits
// nothing.
struct LobbyScreen;

extern const LobbyScreen kMailScreen;
