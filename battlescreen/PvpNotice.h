#pragma once
// The notices that end a real-time match: the opponent left (the battle is won), the two devices'
// battles differ, or the link to the server is gone. Shown once as a popup; for the last two its
// OK leaves the battle like a quit.
inline constexpr int kPvpNoticeCode = 41;
inline constexpr const char* kTextPvpOpponentLeft = "<R>  <R>          상대방이 대전을 떠났습니다. 승리입니다!";
inline constexpr const char* kTextPvpDesync = "<R>  <R>     두 기기의 전투가 서로 달라져 대전을 종료합니다.";
inline constexpr const char* kTextPvpLinkLost = "<R>  <R>        서버와의 연결이 끊어져 대전을 종료합니다.";

// Opens the popup of a match end that has not been shown yet.
void ShowPvpNotice();
// Whether the match ended in a way that leaves the battle (desync, lost link).
bool PvpNoticeEndsBattle();
