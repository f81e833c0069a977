#pragma once
// The battle screen's answer to what the rules ask to show: screen effects (gfx/EffectCtrl.h),
// sounds and vibration (gfx/Sound.h), and the screen shake, which is the screen's own state. It
// only shows: nothing here changes a rule value or draws from the shared table.
#include "battle/BattleView.h"

class Sprite;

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
  void SkillUsed(int slot, int skill) override;
  void BuffCaption(int slot, int picture, int index) override;
  void SkillBanner(int slot) override;
  void SkillFlash() override;
  void GroupSkillStarted(int block, int entry) override;

  // Frames of a skill effect's white flash.
  static constexpr int kFlashFrames = 3;
  // Portraits of a group skill's members (the owner first), and its picture.
  static constexpr int kGroupFaces = 4;

  // One frame of the shake and the flash (from the screen's Process; cosmetic draws only).
  void Step();
  int ShakeTime() const { return m_ShakeTime; }  // 0 = no shake
  int ShakeX() const { return m_ShakeX; }
  int ShakeY() const { return m_ShakeY; }
  // 0 none, else the flash's frame 1..kFlashFrames.
  int FlashFrame() const { return m_FlashTime == 0 ? 0 : kFlashFrames + 1 - m_FlashTime; }

  Sprite* GroupFace(int i) const { return i >= 0 && i < kGroupFaces ? m_GroupFace[i] : nullptr; }
  Sprite* GroupPicture() const { return m_GroupPicture; }
  // Drops the group skill's pictures (a closing screen).
  void FreePictures();

 private:
  int m_ShakeTime = 0;
  int m_ShakeX = 0, m_ShakeY = 0;
  int m_FlashTime = 0;
  Sprite* m_GroupFace[kGroupFaces] = {};
  Sprite* m_GroupPicture = nullptr;
};
