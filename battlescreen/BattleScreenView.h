#pragma once
// The battle screen's answer to what the rules ask to show: screen effects (gfx/EffectCtrl.h),
// sounds and vibration (gfx/Sound.h), and the screen shake, which is the screen's own state. It
// only shows: nothing here changes a rule value or draws from the shared table.
#include "battle/BattleView.h"

class CBattleScreenView : public IBattleView {
 public:
  // Frames a screen shake lasts, and how many of them move the picture.
  static constexpr int kShakeFrames = 20;
  static constexpr int kShakeMovingFrames = 9;

  void RoundBanner(int number) override;
  void HitSpark(int slot, bool critical, int facing) override;
  void DamageNumber(int slot, int value, bool critical) override;
  void HealNumber(int slot, int value) override;
  void Miss(int slot) override;
  void EffectBanner(int slot, int picture) override;
  void UnitPicture(int slot, int picture) override;
  void DeathMark(int slot) override;
  void LastKill() override;
  void ComboEffect(int count) override;
  void PlaySound(int sound) override;
  void Shake() override;
  void Vibrate() override;
  void TurnPicture(bool mine) override;
  void StateChanged(int from, int to) override;

  // One frame of the shake (from the screen's Process; cosmetic draws only).
  void Step();
  int ShakeTime() const { return m_ShakeTime; }  // 0 = no shake
  int ShakeX() const { return m_ShakeX; }
  int ShakeY() const { return m_ShakeY; }

 private:
  int m_ShakeTime = 0;
  int m_ShakeX = 0, m_ShakeY = 0;
};
