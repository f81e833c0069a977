#include "battle/BattleMissions.h"

#include "battle/BattleState.h"
#include "save/Missions.h"

void RaiseBattleStartMissions(int battleType) {
  switch (battleType) {
    case BATTLE_STAGE: RaiseDayMission(kDayStageBattle); break;
    case BATTLE_SEIZE:
      RaiseDayMission(kDaySeize);
      RaiseAchievement(kAchTownWork);  // the seize start counts with the town-office jobs
      break;
    case BATTLE_MTOM: RaiseDayMission(kDayOneVsOne); break;
    case BATTLE_PVP:
      // A match counts like a watched video.
      RaiseDayMission(kDayVideo);
      RaiseAchievement(kAchVideo);
      break;
    default: break;
  }
}
