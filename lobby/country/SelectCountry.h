#pragma once
// Country selection (mode 663): a new player picks one of three countries and receives its three
// starting generals; the tutorial battle follows.
struct LobbyScreen;

struct CountryState {
  bool loaded = false;  // the selection pictures are loaded
};

extern const LobbyScreen kCountryScreen;

// The three starting generals of each country (the leader first).
extern const int kCountryUnits[3][3];
