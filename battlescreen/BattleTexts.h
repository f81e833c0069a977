#pragma once
// The battle screen's popup texts, as the players read them.

// Retry or next stage without the food the stage costs; confirming opens the food exchange.
inline constexpr const char* kTextNoFood =
    "<R>  <R>                           식량이 부족합니다.<R>                           구입하시겠습니까? ";
inline constexpr int kFoodPopupCode = 3;
inline constexpr const char* kTextNoAutoInTutorial = "<R>  <R>          튜토리얼중에는 자동으로 하실수 없습니다!";
inline constexpr const char* kTextNoQuitInTutorial = "<R>  <R>                튜토리얼중에는 나가실수 없습니다!";
inline constexpr const char* kTextCaptureJailed = "<R>  <R>          장수가 등용을 거부하여 감옥에 투옥됩니다!";
