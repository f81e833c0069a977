/*
 * Gives fields of the one g_Battle object short global names, so rule code can use them without
 * naming the object. They are references, not copies: a write through a name changes g_Battle at
 * once, and replacing the object's contents changes what the names read. As inline variables they
 * are shared by all the source files that include this header.
 */
#pragma once
// The module's names of the battle-wide values: references into g_Battle (BattleState.h).
#include "battle/BattleState.h"

inline int& g_BattleType = g_Battle.battleType;
inline int& g_Pvp = g_Battle.pvp;
inline int& g_StageNum = g_Battle.stageNum;
inline int& g_SelectLevel = g_Battle.selectLevel;
inline int& g_PassStar = g_Battle.passStar;
inline int& g_AutoMode = g_Battle.autoMode;
inline int& g_PositionType = g_Battle.positionType;
inline int& g_RoundCount = g_Battle.roundCount;
inline int& g_WantedTab = g_Battle.wantedTab;
inline int& g_SelectThief = g_Battle.selectThief;
inline int& g_WantedState = g_Battle.wantedState;

// Battle input style.
inline int& g_GameType = g_Battle.gameType;
inline int& g_NoCombo = g_Battle.noCombo;
inline int& g_GameUIType = g_Battle.gameUIType;
inline int& g_TargetType = g_Battle.targetType;

// Maps g_GameType to the input style (g_NoCombo, g_GameUIType, g_TargetType); values other than
// 0, 1 and 2 change nothing. Start-up calls it, and so does any run of the rules without it.
void ApplyGameTypeAtStart();

// The battle under way.
inline int& g_ComboCnt = g_Battle.comboCnt;
inline int& g_RoundShowTime = g_Battle.roundShowTime;
inline int& g_TurnBack = g_Battle.turnBack;
// Index of the current wave, from 0. It equals g_EndTurn once the last wave is cleared.
inline int& g_CurTurn = g_Battle.curTurn;
inline int& g_EndTurn = g_Battle.endTurn;
// Pending outcome, read by CBattleEngine::WaveOutcome: 1 wave cleared, 2 battle lost, 3 waiting
// for a formation move to settle, 4 settled and about to be cleared.
inline int& g_SetNext = g_Battle.setNext;
inline int& g_AttackerIdx = g_Battle.attackerIdx;
// Zero while no strike is timed. Process counts it up only when it is already above zero and
// g_AttackerIdx is not negative.
inline int& g_AttackTime = g_Battle.attackTime;
inline int& g_LastKill = g_Battle.lastKill;
inline int& g_LastKillProc = g_Battle.lastKillProc;
inline int& g_SkillDeath = g_Battle.skillDeath;
inline int& g_SkillState = g_Battle.skillState;
inline int& g_SkillTargetInput = g_Battle.skillTargetInput;
inline int& g_SkillTargetIdx = g_Battle.skillTargetIdx;
inline int& g_RoundPass = g_Battle.roundPass;
inline int& g_MState = g_Battle.mState;
inline int& g_VsSocre = g_Battle.vsScore;
inline int& g_GameStartUP = g_Battle.gameStartUp;
inline int& g_UserTurn = g_Battle.userTurn;
// Kept from one battle to the next; Init turns anything but 2 into 1.
inline int& g_SpeedMode = g_Battle.speedMode;
inline int& g_SkipResult = g_Battle.skipResult;
inline int& g_PlayState = g_Battle.playState;
inline int& g_WorldClear = g_Battle.worldClear;
inline int& g_BossTotalDemage = g_Battle.bossTotalDamage;
// Init sets 0, or 4 when the battle cannot start; quitting before the result panel sets 3.
inline int& g_BattleOutcome = g_Battle.outcome;

// Slots of each wave's enemies and their number.
inline auto& g_TurnEnemyUnitSlot = g_Battle.turnEnemyUnitSlot;
// For wave w only the first g_TurnEnemyUnitSlotCnt[w] slots count; they index the unit
// controller's m_Unit.
inline auto& g_TurnEnemyUnitSlotCnt = g_Battle.turnEnemyUnitSlotCnt;
inline auto& g_GroupSkill = g_Battle.groupSkill;

inline auto& g_tmpatk = g_Battle.tmpatk;
inline auto& g_tmpdef = g_Battle.tmpdef;
inline auto& g_tmphp = g_Battle.tmphp;
inline auto& g_tmptp = g_Battle.tmptp;
inline auto& g_itemATK = g_Battle.itemATK;
inline auto& g_itemDEF = g_Battle.itemDEF;
inline auto& g_itemHP = g_Battle.itemHP;
inline auto& g_itemCRI = g_Battle.itemCRI;
inline auto& g_itemCRIDmg = g_Battle.itemCRIDmg;
inline auto& g_itemAvoid = g_Battle.itemAvoid;
inline auto& g_itemHit = g_Battle.itemHit;
inline auto& g_itemReattack = g_Battle.itemReattack;
inline auto& g_itemATKRate = g_Battle.itemATKRate;
inline auto& g_itemDefRate = g_Battle.itemDefRate;
inline auto& g_itemHPRate = g_Battle.itemHPRate;
inline auto& g_itemTPRate = g_Battle.itemTPRate;
