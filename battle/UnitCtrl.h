#pragma once
// The one owner of everything about units (g_UnitCtrl): the unit information table (data/UnitTable.h)
// and the thirty battle slots.
#include "battle/BattleUnit.h"
#include "data/UnitTable.h"

class CUnitCtrl : public CUnitTable {
 public:
  // Reads the unit information table and empties the battle slots.
  CUnitCtrl();

  // --- battle side (UnitBattle.cpp, UnitAbility.cpp, UnitExp.cpp) ---
  // Empties the thirty battle slots, forgets and unloads every picture set, clears the guard list.
  void Init();
  // Puts unit `id` (unknown ids: unit 100) into a battle slot. 1 when a new picture set was loaded.
  int Load(int slot, int id);
  // Unloads the unit pictures (sprites 88..180).
  void Free();
  // The battle slot, or nullptr outside 0..29.
  _BATTLEUNIT* GetBattleUnit(int slot);
  // A player's owned general into slot 0..4 with its battle abilities. 1 placed; 0 left empty.
  int LoadPlayerUnit(int slot, int general);
  // An enemy from a wave into slot 5..29 with its grade, level and allowed passives. 1 placed.
  int LoadEnemyUnit(int slot, int id, int level, int grade, int passives, int formation, int place);
  // Ability totals of an owned general for the hero screens. 1 filled; 0 (all zero) for a bad general.
  int GetTotalAbility(int general, _UNITABILITY* out);
  // Experience curves of generals and of the player.
  static int GetLevelExp(int level);
  static int GetNextExp(int level);
  static int CheckLevelUp(int level, int exp);
  static int GetUserLevelExp(int level);
  static int GetUserNextExp(int level);
  static int CheckUserLevelUp(int level, int exp);

  // --- combat rules (UnitCombat.cpp, UnitTargets.cpp) ---
  // Stat `kind` total of a slot: its effect entries of that kind, the option bonuses (kinds 4..7)
  // and the formation bonus of its side.
  int GetTotalBuffValue(int slot, int kind);
  // Strength sum of the entries holding skill kind `kind`; whether a reserved entry (0..5) holds it.
  int GetCurSkillEffect(int slot, int kind);
  int GetCurAppliedSkill(int slot, int kind);
  // A slot that holds a unit with life left.
  bool IsAlive(int slot);
  // The living opponents of `slot` (wave order for enemies, slot order for players) into out[5];
  // the guards among them go into the guard list, which is emptied first. Returns their number.
  int CollectCandidates(int slot, int* out);
  // The target of a normal attack: a counter's stored target or `wanted` when one is given, else a
  // draw by weight (type 1: front-most row only); taunt applies. Returns 0 or 1.
  int MakeTarget(int slot, int wanted);
  // The opponents a player may pick by hand into list[5]; returns their number.
  int CheckTargetList(int slot, int* list);
  // Starts the run towards the first target; the side's others step aside.
  void SetAttack(int slot);
  // A straight move from where the unit stands, `speed` pixels per step, entering `action`.
  void StartUnitMove(int slot, int toX, int toY, float speed, int action);
  // Damage of a normal attack before the hit roll (32-bit).
  int GetDemage(int attacker, int target);
  // The attack-against-defence base of a hit (both slots valid); atkOut receives the buffed attack.
  int BaseDemage(int attacker, int target, int* atkOut);
  // The guard rule of a hit: the guard with the most life moves to the head of the guard list, and a
  // hit on anyone but that guard is lowered by its guard strength.
  int GuardedDemage(int target, int dmg);
  // Hit roll, attribute, critical, shields, life loss, death: 4 same side, 0 nothing, 1 hit,
  // 2 critical, 3 killed. `hitUnit` receives the unit that lost life (may be null).
  int DemageCtrl(int attacker, int target, int damage, int* hitUnit = nullptr);
  // Shields, then life pools, absorb; returns what is left.
  int AccountHPBuff(int slot, int damage);
  // One damage-over-time tick of effect kind 6 or 7.
  void DotDemage(int slot, int kind);
  // Heals; the excess over maximum life fills the first life pool.
  void HealCtrl(int slot, int amount);
  // Life stored into the 16-bit field: clamped, so a huge hit never wraps to a high life.
  static int16_t ClampLife(int life);
  // A unit whose life reached 0: dying, its turn icons marked, the last kill and the turn-back.
  void MarkDying(int slot);

  // --- skills (SkillEffects.cpp, SkillTargets.cpp, SkillUse.cpp, SkillTriggers.cpp) ---
  // Second strengths of the entries of stat `kind` (a life pool's capacity).
  int GetTotalBuffValue2(int slot, int kind);
  // `percent` of the caster's attack with its attack buff (heal and shield strengths).
  int CasterStrength(int caster, int percent);
  // Puts a picture into a display place of `slot`. A skill kind with a place of its own (3..7,
  // 12..15, 18) goes to that place with its picture and returns the place; any other id goes to
  // `place` (-1 stores nothing) and returns -1.
  int InsertSkillEffect(int slot, int id, int place);
  // Plays `picture` once on the unit (display place 5) and tells the view.
  void ShowUnitPicture(int slot, int picture);
  // Ends the picture of display place 5; the instant-death picture then lets its unit finish dying.
  void EndOncePicture(int slot);
  // Puts the effect of skill slot `skill` of `caster` on `target` (-1: the caster).
  void InsertSkillInfo(int caster, int skill, int target);
  // Whether the skill's effect reaches `target`: a chance for mode 4 (drawn with `tag`) or trigger
  // 1, a life threshold for trigger 2, always for trigger 0, never otherwise.
  int CheckSkillCondition(int caster, int skill, int target, int mode, int tag);
  // At the unit's turn: cool-downs advance, then effect durations count down and expire.
  void CheckSkillCoolTime(int slot);
  void CtrlSkillEffectCool(int slot);
  // One frame of every unit's display places (place 5 plays once, 0..4 loop).
  void SkillEffectProcess();
  // The slots of one side: 0..4, or the current wave's enemies. Returns their number.
  int SideSlots(bool player, int* out);
  // A unit that fell (emptied or dying) and may be revived.
  bool IsFallen(int slot);
  // Disabled (kinds 3, 4, 5): no regeneration, no skills; sealed (kind 15): no skills.
  bool IsDisabled(int slot);
  bool IsSealed(int slot);
  // Fills the caster's targets for skill slot `skill` (at most five); `hint` is a unit the skill
  // should reach (the unit just hit), -1 none. Returns the number of targets.
  int GetSkillTarget(int caster, int skill, int hint);
  // Uses skill slot `skill`: the active starts its sequence, the others act on their targets at
  // once; the slot's cool-down starts again.
  void UseSkill(int slot, int skill);
  // The active's walk to its skill place (or a strike where it stands); g_SkillState 1.
  void UseActiveSkill(int slot);
  // Damage of a damaging skill on one target before the hit roll.
  int GetSkillDemage(int caster, int skill, int target);
  // Resolves a skill on every target: damage, effects, revives, drain, heals, instant death.
  void SkillDemageCtrl(int caster, int skill);
  // Brings a fallen unit back with `percent` of its maximum life. True when revived.
  bool ReviveUnit(int slot, int percent, bool showPicture);
  // A unit carrying instant death dies at once.
  void KillAtOnce(int slot);
  // What follows a skill reaching `target` that `damage` hurt (damaged: the target lost life):
  // the caster's drain, the target's regeneration when it is on the caster's side, instant death.
  void AfterSkillHit(int caster, int target, int damage, bool damaged);
  // Passive slots that fire when `attacker` lands a hit of `damage` on `target` (trigger 4), and
  // when `slot` is hit (trigger 6).
  void FireStrikeSkills(int attacker, int target, int damage);
  void FireHitSkills(int slot);
  // Skills that fire on the death of `dead`, for the units of `listed`; true when `dead` came back.
  bool FireDeathSkills(int dead, const int* listed, int count);

  _BATTLEUNIT m_Unit[kBattleSlots] = {};
  UnitPicSets m_PicSets;
  int m_Guard[kBattleSlots] = {};
  int m_GuardCnt = 0;
};

extern CUnitCtrl* g_UnitCtrl;
