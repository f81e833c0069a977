#pragma once
// The attendance board (mode 667): it spins in over twenty frames; the first touch after that
// closes it.
struct LobbyScreen;

constexpr int kAttendOpenFrames = 20;

struct AttendState {
  int counter = 0;  // 0..20 while the board opens
};

extern const LobbyScreen kAttendScreen;
