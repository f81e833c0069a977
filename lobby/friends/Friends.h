#pragma once
// The friend window (town button 117): friends, recommendations and requests from fixed sample
// rows, with their gift, delete, request, accept and refuse actions.
struct LobbyScreen;

extern const LobbyScreen kFriendsScreen;
