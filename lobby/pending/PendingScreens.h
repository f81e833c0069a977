#pragma once
// The screens behind the town's buttons that this build does not have yet. Each opens like the
// real one will (its mode or window, its music, the back button) and says that it is being
// prepared, so a button never does nothing.
struct LobbyScreen;

// Overlays over the town and the windows of the special battles.
extern const LobbyScreen kEmperorWindow;

// What the pending screens say.
constexpr const char* kPendingText = "준비중입니다. 다음 업데이트를 기다려 주세요!";
