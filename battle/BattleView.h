#pragma once
// What the battle rules ask the screen to show or play: damage numbers, sparks, banners, effect
// pictures on units, sounds, shakes. The battle screen installs its implementation when it is
// created; until then (and in programs without a screen, such as the simulator) a null view answers,
// so rule code never checks for a missing screen. Nothing here may change a rule or draw from the
// shared random table: a drawn run and a headless run must stay in step.
//
// Slots are battle slots (0..4 player, 5..29 enemies); the view reads the unit's position itself.

class IBattleView {
 public:
  virtual ~IBattleView() = default;

  // The round banner of a new wave, showing `number` (1-based).
  virtual void RoundBanner(int number) = 0;
  // A normal hit landed on `slot`: spark (critical or not), facing -1 for a player unit hit, 1 for
  // an enemy.
  virtual void HitSpark(int slot, bool critical, int facing) = 0;
  // A damage number above `slot` (value before shields absorb it); a critical also shakes.
  virtual void DamageNumber(int slot, int value, bool critical) = 0;
  // A heal number above `slot`.
  virtual void HealNumber(int slot, int value) = 0;
  // The attack on `slot` missed.
  virtual void Miss(int slot) = 0;
  // A small banner above `slot` naming an effect kind picture (29 immune, 23/24 damage over time).
  virtual void EffectBanner(int slot, int picture) = 0;
  // An effect picture played on the unit in `slot` (88 instant death, 89 regeneration, 90 revive,
  // 95 guard, 96 shield).
  virtual void UnitPicture(int slot, int picture) = 0;
  // The unit in `slot` died: the death mark on its turn icons.
  virtual void DeathMark(int slot) = 0;
  // The last enemy of the battle fell (the last-kill effect).
  virtual void LastKill() = 0;
  // A counted combo touch.
  virtual void ComboEffect(int count) = 0;
  // Battle sounds: 7 strike, 8 victory, 9 defeat.
  virtual void PlaySound(int sound) = 0;
  // Screen shake and device vibration.
  virtual void Shake() = 0;
  virtual void Vibrate() = 0;
  // Real-time match: whose turn it is now changed (true = the player's).
  virtual void TurnPicture(bool mine) = 0;
  // The battle state changed (`from` -> `to`, the engine's state codes); for logs and banners.
  virtual void StateChanged(int from, int to) = 0;

  // --- skills (a screen that shows none of them keeps these empty bodies) ---
  // Unit `slot` uses skill slot `skill` (0 active, 1-2 passive, 3-5 group); for logs.
  virtual void SkillUsed(int /*slot*/, int /*skill*/) {}
  // A stat buff or debuff caption above `slot`: picture of the caption sheet (stat kind, + 10 for a
  // debuff), `index` counts the captions of one skill upwards.
  virtual void BuffCaption(int /*slot*/, int /*picture*/, int /*index*/) {}
  // A wave-start skill's name banner for the unit in `slot`.
  virtual void SkillBanner(int /*slot*/) {}
  // A frame of a skill effect asks for a short white flash of the screen.
  virtual void SkillFlash() {}
  // A group skill's announcement starts: entry `entry` of block `block` of g_GroupSkill.
  virtual void GroupSkillStarted(int /*block*/, int /*entry*/) {}
};

// A view that shows nothing.
class NullBattleView : public IBattleView {
 public:
  void RoundBanner(int) override {}
  void HitSpark(int, bool, int) override {}
  void DamageNumber(int, int, bool) override {}
  void HealNumber(int, int) override {}
  void Miss(int) override {}
  void EffectBanner(int, int) override {}
  void UnitPicture(int, int) override {}
  void DeathMark(int) override {}
  void LastKill() override {}
  void ComboEffect(int) override {}
  void PlaySound(int) override {}
  void Shake() override {}
  void Vibrate() override {}
  void TurnPicture(bool) override {}
  void StateChanged(int, int) override {}
};

IBattleView& BattleView();
// Installs a view (not owned); nullptr puts the null view back.
void SetBattleView(IBattleView* view);
