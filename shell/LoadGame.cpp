// The battle loading: one step per frame. The rule steps are the battle preparation's own (in the
// order SetUpBattle runs them); every other step only loads pictures and sounds.
#include <cstdio>

#include "battle/BattleGlobals.h"
#include "battle/BattleInfo.h"
#include "battle/BattlePrepare.h"
#include "battle/GroupSkills.h"
#include "battle/BattleRewards.h"
#include "battle/UnitCtrl.h"
#include "core/Presentation.h"
#include "gfx/Graphics.h"
#include "gfx/NetMatch.h"
#include "save/Inventory.h"
#include "shell/BattlePictures.h"
#include "shell/LoadHelpers.h"
#include "shell/LoadManager.h"

namespace {
void Sheet(int slot, const char* name) { LoadSheet(slot, name); }

void Img(int index, const char* name) { ReplaceImage(&g_Image[index], name); }

// "pattern" with n from first to last into g_Image[index ..].
void ImgRun(int index, const char* pattern, int first, int last) {
  ReplaceImageRun(&g_Image[index], pattern, first, last);
}

// Loads one icon sheet per occupied player place. The sheet number follows the unit's index, so an
// empty place leaves its number unused instead of moving the others: unit 2 uses sheet 12 even if
// unit 1 is absent. The units have to be placed before this step.
void SkillIcons() {
  if (!g_UnitCtrl) return;
  char name[48];
  for (int i = 0; i < kPlayerSlots; ++i) {
    const _BATTLEUNIT& b = g_UnitCtrl->m_Unit[i];
    if (b.id == -1) continue;
    snprintf(name, sizeof name, "skill/icon/%d", b.skillNameImg);
    Pictures().LoadSprite(10 + i, name, "skill/icon/skill");
  }
}

void FormationSheets() {
  if (!g_Inventory) return;
  char name[32];
  for (int j = 0; j < kArrangeChosen; ++j) {
    // The choice is an index into the owned formations, not a formation number. If choice 1 holds
    // 2 and m_Arrange[2] is 4, "formation/f4" goes to sheet 16.
    const int owned = g_Inventory->m_ArrangeChoice[j];
    // Skips an unset choice and keeps the index within both the owned count and the array.
    if (owned < 0 || owned >= g_Inventory->m_ArrangeCnt || owned >= kArrangeMax) continue;
    snprintf(name, sizeof name, "formation/f%d", g_Inventory->m_Arrange[owned]);
    Pictures().LoadSprite(15 + j, name, "formation/f1");
  }
}
}  // namespace

// Runs the single step s and returns true from kGameLastStep on. The caller has to go through the
// steps in rising order, because later ones use the units, images and sheets that earlier ones set
// up.
bool CLoadManager::LoadGame(int s) {
  switch (s) {
    case 0:
      PrepareBattle(team);
      // The map number is read from g_BattleInfo, so PrepareBattle runs first.
      LoadMapImages(g_BattleInfo.map);
      break;
    case 1:
      PlacePlayerTeam(team);
      LoadPlayerSkillPictures();
      // Called again in step 32, when the opposing side has been placed as well.
      ApplySeizeLives(team);
      break;
    case 2:
      // In a real-time match the match client places the opponent's five generals in slots 5..9.
      if (g_Pvp) {
        NetMatchPlaceOpponent();
      } else {
        PlaceEnemyWaves();
      }
      // Both calls follow the placement, whichever branch made it; the player's team is already
      // there from step 1.
      LoadEnemySkillPictures();
      RegisterGroupSkills();
      break;
    case 3:
      Sheet(9, "emoticon/emoticon");
      // The two turn pictures are loaded for real-time matches only.
      if (g_Pvp) {
        Img(75, "battleui/myturn");
        Img(76, "battleui/yourturn");
      }
      break;
    case 4: SkillIcons(); break;
    case 5:
      SetHomePositions();
      Img(10, "battleui/ui_img_battle_turn00");
      Img(11, "battleui/ui_img_battle_turn01");
      Img(12, "battleui/ui_img_battle_cha00");
      Img(13, "battleui/ui_img_battle_cha01");
      Img(14, "battleui/ui_img_battle_cha02");
      break;
    // The last number is included: hit0 to hit3 fill images 15 to 18, and the next step continues
    // at 19.
    case 6: ImgRun(15, "effect/hit%d", 0, 3); break;
    case 7:
      Img(19, "effect/critical");
      Img(20, "effect/miss");
      Img(21, "effect/cribg1");
      Img(22, "effect/cribg2");
      break;
    case 8:
      ImgRun(23, "effect/effect_death_0%d", 1, 9);
      // Loaded separately because the pattern has a fixed 0 before the number; 10 would give
      // "010". The run fills 23 to 31, so this one follows at 32.
      Img(32, "effect/effect_death_10");
      break;
    case 9:
      ImgRun(37, "number/ui_font_battle_number00_0%d", 0, 9);
      Img(47, "number/ui_font_battle_number00_10");
      // 37 is the first of the digit images loaded just above, so the number set is made after
      // them.
      if (g_Grp) g_Grp->CreateNumber(0, 37, 0, -1, 0);
      break;
    case 10:
      Sheet(5, "number/number");
      // These number sets all name sheet 5, which has to be loaded first; they differ in their
      // third value.
      if (g_Grp) {
        g_Grp->CreateNumber(1, 5, 40, -1, 0);
        g_Grp->CreateNumber(2, 5, 20, -1, 0);
        g_Grp->CreateNumber(3, 5, 30, -1, 0);
        g_Grp->CreateNumber(25, 5, 117, -1, 0);
      }
      break;
    case 11: ImgRun(48, "battleui/ui_img_battle_hpgaege0%d", 0, 4); break;
    case 12: ImgRun(53, "battleui/ui_img_battle_elemental0%d", 0, 3); break;
    case 13:
      Sheet(6, "battleui/ui");
      Img(57, "battleui/ui_battle_scene_win");
      Img(58, "battleui/ui_battle_scene_lose");
      Img(59, "battleui/ui_battle_icon_attack");
      break;
    case 14: Img(60, "common/dialog"); Img(61, "common/dialog2"); break;
    case 15: Sheet(210, "skill/bufficon/bufficon"); break;
    case 16:
      Img(63, "battleui/round");
      Img(62, "battleui/roundline");
      ImgRun(64, "battleui/round_%d", 0, 9);
      break;
    case 17: Sheet(7, "result/result"); Sheet(8, "pause/pause"); break;
    case 18:
      Sounds().Load(0, "bg_game");
      // The music starts here, while the remaining loading steps are still to come.
      Sounds().Play(0, true);
      break;
    case 19:
      Img(74, "battleui/registformation");
      Img(77, "stage/point");
      Img(78, "stage/point2");
      Sheet(374, "battleui/sl");
      break;
    case 20: FormationSheets(); Sheet(207, "battleui/pvptext"); break;
    case 21:
      Sheet(208, "effect/eff_awaken2");
      Sheet(202, "skill/group/groupskillbar1");
      Sheet(203, "skill/group/groupskillbar2");
      break;
    case 22:
      Sheet(209, "skill/buffname/bufftext");
      LoadBattleSkillEffects();
      break;
    case 29: Sheet(211, "effect/toucheff"); Sheet(212, "effect/as"); Sheet(213, "effect/ui_combo"); break;
    case 30: Sheet(215, "battleui/bt_blue"); Sheet(216, "battleui/bt_red"); Sheet(217, "battleui/bt_yellow"); break;
    case 31:
      Sheet(218, "effect/ready_0");
      Sheet(219, "effect/ready_1");
      Sounds().Load(51, "skill_33");
      Sounds().Load(52, "skill_34");
      break;
    case 32: ApplySeizeLives(team); ChooseBattleRewards(); break;
    // Step numbers without a case, such as 23 to 28, do nothing and just pass.
    default: break;
  }
  // Tested with >= so that a step number beyond the last also reports the loading as finished.
  return s >= kGameLastStep;
}
