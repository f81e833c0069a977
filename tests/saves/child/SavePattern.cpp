/*
 * Fills the game's global state with values derived from one generation number, so that what a
 * save wrote can be compared with what the same number gives again. SetUpPatternWorld has to run
 * first, since the fill writes through the inventory and unit table it creates. FillGeneration
 * then sets the globals and the option values, and PatternText reads a section back through the
 * file manager. PatternOption builds the option bytes by hand from the number alone, without
 * touching the shared state.
 */
#include "SavePattern.h"

#include <cstdio>
#include <cstring>

#include "data/UnitList.h"
#include "data/UnitTable.h"
#include "platform/Clock.h"
#include "save/AdTimers.h"
#include "save/FileManager.h"
#include "save/Inventory.h"
#include "save/OptionFile.h"
#include "save/Profile.h"

namespace {
// Read by SetUpPatternWorld and by each fill, so a test that changes it does so before the setup.
int g_itemDefinitions = 50;
VirtualClock g_patternClock(kPatternClock);
OptionValues g_options;
}  // namespace

int PatternItemDefinitions() { return g_itemDefinitions; }
// A count below 1 becomes 1, because FillGeneration divides by it to get the item index.
void SetPatternItemDefinitions(int n) { g_itemDefinitions = n > 0 ? n : 1; }

void SetUpPatternWorld(const std::string& dir) {
  SetClock(&g_patternClock);
  if (!g_Inventory) g_Inventory = new CInventory();
  // The count is only raised: an inventory that already knows more items keeps its number.
  if (g_Inventory->m_ItemInfoCnt < g_itemDefinitions) g_Inventory->m_ItemInfoCnt = g_itemDefinitions;
  g_LoadUnitCount = g_OrgLoadUnit = 0;
  // The pointer is not stored here; FillGeneration reaches the table through g_UnitTable, which
  // the constructor therefore has to set.
  if (!g_UnitTable) new CUnitTable();
  // The new units start at row 5, so the four that FillGeneration writes take rows 5 to 8.
  g_OrgLoadUnit = 5;
  ResetSaveState();
  g_FileManager->SetDataDir(dir);
  g_FileManager->SetUploadInfoRead(true);
}

// Expects g of zero or more: % keeps the sign, so -1 % 12 would put -1 into a party place.
void FillGeneration(int g) {
  CInventory& inv = *g_Inventory;
  inv.Init();
  // The 16-bit fields repeat after 65536 generations; 40000 is stored as -25536.
  const int16_t s = static_cast<int16_t>(g);
  // Twelve units, so that the party values 0 to 11 each name an owned one.
  inv.m_GetUnitCnt = 12;
  // Values that index tables stay inside them (so that a load repairs nothing); the rest is g.
  for (int i = 0; i < kPartySize; ++i) inv.m_Party[i] = inv.m_SeizeParty[i] = (g + i) % 12;
  for (int& v : inv.m_Select3) v = g % 12;
  for (uint8_t& f : inv.m_SeizeFlag) f = static_cast<uint8_t>(g);
  for (int& l : inv.m_SeizeLife) l = g;
  for (int i = 0; i < inv.m_GetUnitCnt; ++i) {
    _GETUNIT& u = inv.m_GetUnit[i];
    u.unitNum = u.cls = u.reserved = u.maxLevel = s;
    u.grade = static_cast<int16_t>(g % 6);
    u.level = static_cast<int16_t>(1 + g % 1000);
    u.enhance = static_cast<int16_t>(g % 1000);
    u.exp = g * 7;
    for (int16_t& e : u.equip) e = static_cast<int16_t>(g % 20);
    // The base is above the 32-bit range, so a serial cut to 32 bits on its way through a file
    // would show.
    u.serial = 5000000000LL + g;
  }
  for (int i = 0; i < kItemSlotMax; ++i) {
    inv.m_ItemIdx[i] = g % PatternItemDefinitions();
    inv.m_ItemEquip[i] = g % 12;
    inv.m_ItemLv[i] = 1 + g;
    inv.m_ItemOption[i] = inv.m_ItemOptionValue[i] = g;
    for (int& j : inv.m_ItemJewel[i]) j = g;
  }
  // Stays within 30 to 100: generation 70 gives 100 and 71 starts again at 30.
  inv.m_GetUnitMax = 30 + g % 71;
  inv.m_BuyCapacityCnt = 1 + g % 1000;
  for (int& a : inv.m_Arrange) a = 1 + g % 16;
  inv.m_ArrangeCnt = 16;
  inv.m_ArrangeReserved = g;
  for (int& c : inv.m_ArrangeChoice) c = g % 16;
  inv.m_JailCnt = 6;
  for (int i = 0; i < inv.m_JailCnt; ++i) {
    _JAILUNIT& j = inv.m_JailUnit[i];
    j.unitNum = j.appointRate = j.cls = j.mood = s;
    j.grade = static_cast<int16_t>(g % 6);
    j.reserved = g;
    j.timeLeft = 1000LL * g;
  }
  g_UserExp = g;
  g_UserLv = 1 + g % 50;
  _ENUMBER* numbers[] = {&g_MAXToken, &g_Token, &g_Jewel, &g_Gold, &g_HonnerPoint, &g_MiJu, &g_UpStone};
  // These numbers are set through g_Enc and not assigned, as their type is _ENUMBER and not a
  // plain int.
  for (_ENUMBER* n : numbers) g_Enc->SetValue(n, g * 11);
  g_totalInvenSize = g;
  g_SelectFormationIdx = g % 3;
  g_CurPlayPage = g_CurPlayIdx = g % 10;
  for (int& v : g_IncomeLevel) v = g % 11;
  // Walks the three-dimensional array as one run of 300 ints; its dimensions must multiply to at
  // least that.
  for (int* p = &g_ClearInfo[0][0][0]; p < &g_ClearInfo[0][0][0] + 300; ++p) *p = g;
  for (int* p = &g_ClearStar[0][0][0]; p < &g_ClearStar[0][0][0] + 300; ++p) *p = g;
  // memset repeats a single byte, and the mask keeps it in 0 to 127: generation 130 fills the
  // array with 2.
  std::memset(g_GetStar, g & 0x7f, sizeof g_GetStar);
  for (int& v : g_CatchCnt1) v = g;
  for (int& v : g_CatchCnt2) v = g;
  for (int& v : g_ForamtionLv) v = g;
  // Starts at 1, so switch 0 keeps whatever value it had.
  for (int i = 1; i < 10; ++i) g_GameSwitch[i] = g;
  for (int* p = &g_ScriptIdxSlot[0][0][0]; p < &g_ScriptIdxSlot[0][0][0] + 300; ++p) *p = g;
  g_Tutorial = 1;
  g_NewUnitCount = 4;
  for (int i = 0; i < g_NewUnitCount; ++i) {
    _UNITINFO& u = g_UnitTable->m_UnitInfo[g_OrgLoadUnit + i];
    // Clearing the row first removes the tail of a longer earlier name, so the row depends on g
    // alone and not on the generation filled before.
    std::memset(&u, 0, sizeof u);
    u.id = u.atk = u.skillKind[2] = u.groupSkill[1] = s;
    u.graphicsId = g;
    snprintf(u.name, sizeof u.name, "장수%d", g);
    for (int k = 0; k < kUnitSkillTexts; ++k) snprintf(u.skillText[k], sizeof u.skillText[k], "기술 %d-%d", k, g);
  }
  g_PeopleAgree = 3;
  g_QuestIndex = g_QuestTalk = g_Popular = g;
  // The quest date is the clock's day, so that reading pays no daily reward.
  g_PeopleQuestMon = 0;
  // Month 0 and day 5 match the January 5 of kPatternClock, with months counted from 0; moving the
  // clock means changing these too.
  g_PeopleQuestDay = 5;
  g_PeopleQuestHour = static_cast<int16_t>(g % 24);
  g_PeopleQuestTime = 3000000000LL + g;
  snprintf(g_Id, sizeof g_Id, "id-%d", g);
  snprintf(g_NickName, sizeof g_NickName, "군주%d", g);
  for (int i = 0; i < 12; ++i)
    g_SellList[i] = g_SellState[i] = g_SellPrice[i] = g_SellType[i] = g_SellItemOption[i] = g_SellItemOptionValue[i] = g;
  g_MakeGeneral = g_GeneralSelectAttr = 1;
  g_GeneralPoint = g_GeneralSelectAttrIdx = g_GeneralSelectCountryIdx = g;
  g_GeneralSelectType = g % 4;
  g_GeneralActiveSkillIdx = g_SelectGeneralslot = g_GeneralStep = g_FreeSkillPoint = g;
  for (int& v : g_GeneralValue) v = g;
  for (int& v : g_GeneralBaseValue) v = g;
  for (int& v : g_GeneralPassiveSkillIdx) v = g;
  for (uint8_t& v : g_GeneralSkillPop) v = 1;
  for (auto& row : g_SeizeInfo)
    for (int& v : row) v = g;
  g_CurSeizeIdx = g % 10;
  g_DiceCount = g_VsToken = g_WantedCnt = g;
  for (auto& row : g_enemyLife)
    for (int& v : row) v = g;
  for (int& v : g_myLife) v = g;
  for (_ADTIMER& t : g_UnityAdTimer) t.count = g, t.remain = 1000LL * g;
  g_VungleTimer.count = g;
  g_VungleTimer.remain = 2000LL * g;
  for (int i = 0; i < 6; ++i) g_InWorkTImer[i] = 3000LL * g, g_InWorkState[i] = g;
  g_IncomeBuffTimer = g_TokenTimer = g_GetChaTimer = 4000LL * g;
  for (int& v : g_daySuccCnt) v = g;
  for (int& v : g_AchSuccCnt) v = g;
  for (int& v : g_AchGrade) v = g;
  // The soak loop saves the option file right after this fill and relies on both having the same
  // generation.
  FillOptionGeneration(g);
}

std::string PatternText(int section, int g) {
  FillGeneration(g);
  return g_FileManager->SectionText(section);
}

// Push and music take the two lowest bits, so generation 2 gives push 0, music 1 and speed 2.
// PatternOption repeats these rules and must change with them.
void FillOptionGeneration(int g) {
  g_options.push = g & 1;
  g_options.music = (g >> 1) & 1;
  g_options.effects = 1;
  g_options.vibrate = 0;
  g_options.speed = g;
  g_options.autoMode = 1;
}

std::string PatternOption(int g) {
  std::string bytes;
  // The order is push, music, effects, vibrate, speed, autoMode.
  const int v[6] = {g & 1, (g >> 1) & 1, 1, 0, g, 1};
  // Each value becomes four bytes, lowest first, whatever the host's byte order: speed 258 gives
  // 2, 1, 0, 0. The result is 24 bytes long.
  for (int x : v)
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>((static_cast<uint32_t>(x) >> (8 * i)) & 0xff);
  return bytes;
}

OptionValues& PatternOptionValues() { return g_options; }
