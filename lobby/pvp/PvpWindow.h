#pragma once
// The duel window of the special battles (card 377): the party leader, today's tickets and the
// match button. A match takes a ticket; the window then shows the search with its cancel box until
// the game server starts the battle. A search that ends without a battle (cancelled, or no server)
// gives the ticket back.
struct LobbyScreen;
extern const LobbyScreen kPvpWindow;

struct PvpWindowState {
  int searching = 0;       // a match was asked for and no battle has started
  int cancelled = 0;       // the player cancelled the search
};

// The search screen's cancel box.
constexpr int kPvpCancelLeft = 371, kPvpCancelTop = 256, kPvpCancelRight = 421, kPvpCancelBottom = 295;
inline constexpr const char* kTextNoPvpTickets = "<R>  <R>        오늘은 더이상 결투장을 이용하실수 없습니다. ";
inline constexpr const char* kTextPvpNoServer = "<R>  <R>          결투장 서버에 연결할 수 없습니다.";
