#pragma once
// The touches that play the tutorial battle along its script, timed by the script's log lines:
// each dialogue is read and touched away, the pointed-at bandit chief is attacked, the gated skill
// button is pressed, and the remaining enemies are tapped until the battle is won and the result's
// way back (the tutorial's only result button) is pressed. With `refusals`
// the player also tries automatic play and quitting (both refused with a notice that is closed),
// resumes, and presses a control the gate refuses.
#include <string>

namespace tutorial_input {
// Where the pieces stand: the chief (formation 0's first enemy place), the other enemies, the
// first general's skill button, the notice's OK, the automatic, speed and pause buttons, resume and
// quit.
constexpr const char* kChief = "487 180";
constexpr const char* kOthers[2] = {"572 270", "487 360"};
constexpr const char* kSkill0 = "50 431";
constexpr const char* kNoticeOk = "410 300";
constexpr const char* kResultBack = "400 428";

inline std::string Tap(const std::string& at, int after) {
  return "+" + std::to_string(after) + " down " + at + "\n+2 up " + at + "\n";
}
inline std::string After(const std::string& line) { return "+0 wait-log " + line + "\n"; }

inline std::string Play(bool refusals) {
  std::string s;
  // The opening: three lines, each touched once it has typed out.
  s += After("SCRIPT: dialogue of 100: 황건적") + Tap("400 150", 50);
  s += After("SCRIPT: dialogue of 403") + Tap("400 150", 50);
  s += After("SCRIPT: dialogue of 202: 장수의") + Tap("400 150", 60);
  if (refusals) {
    s += Tap("704 30", 5) + After("POPUP: open code -1") + Tap(kNoticeOk, 10) + After("POPUP: close");
    s += Tap("768 30", 5) + Tap("400 290", 10) + After("POPUP: open code -1") + Tap(kNoticeOk, 10) +
         After("POPUP: close") + Tap("400 225", 5);
  }
  // The first turn: the hand points at the chief.
  s += After("SCRIPT: dialogue of 202: 손가락") + Tap("400 150", 40) + Tap(kChief, 5);
  // The second turn: the hand points at the skill button.
  s += After("SCRIPT: dialogue of 204: 기술이") + Tap("400 150", 70);
  if (refusals) s += Tap("640 30", 5) + After("SCRIPT: dialogue of 202: 지금은") + Tap("400 150", 40);
  s += Tap(kSkill0, 5) + Tap(kChief, 10);
  // The rest of the battle: every enemy place in turn, the victory's closing line and the result.
  for (int i = 0; i < 40; ++i)
    s += Tap(kChief, 20) + Tap(kOthers[0], 10) + Tap(kOthers[1], 10) + Tap(kResultBack, 10);
  return s;
}
}  // namespace tutorial_input
