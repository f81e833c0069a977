// Sections 1 to 10: the owned generals and items, formations, the main data, the version, the
// jail, switches, script marks, the tutorial and the created generals.
#include <cstring>

#include "data/UnitList.h"
#include "data/UnitTable.h"
#include "platform/Log.h"
#include "save/Inventory.h"
#include "save/Profile.h"
#include "save/SectionCodec.h"
#include "save/Util.h"

namespace {
// The count of generals sits behind the party, the three selected, the seize party and one flag
// per place, so it is read at this index without moving the cursor.
constexpr int kPartyHead = 5 + 3 + 5 + kGetUnitMax;  // fields before the general count
// Skill texts are stored in this order of the record's nine.
constexpr int kSkillTextOrder[kUnitSkillTexts] = {0, 3, 6, 1, 4, 7, 2, 5, 8};

template <typename T, size_t N>
void WriteInts(CFileManager& m, const T (&a)[N]) {
  for (const T& v : a) m.SaveInt(static_cast<int32_t>(v));
}
void WriteIntsFlat(CFileManager& m, const int* a, size_t n) {
  for (size_t i = 0; i < n; ++i) m.SaveInt(a[i]);
}
void ReadIntsFlat(SectionFields& f, int* a, size_t n) {
  // The present value is the default, so a text that ends early leaves the remaining entries
  // unchanged.
  for (size_t i = 0; i < n; ++i) a[i] = f.Int(a[i]);
}

// Fills a fixed buffer and always terminates it, so size must be at least 1.
void CopyText(char* out, size_t size, std::string_view text) {
  size_t n = text.size() < size - 1 ? text.size() : size - 1;
  // text[n] is the first byte left out. With size 8 and a three-byte UTF-8 character starting at
  // byte 5, n goes 7, 6, 5 and the whole character is dropped.
  if (n < text.size())
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
}

// Deadline-based catch-up of one countdown: a clock earlier than the save keeps what was left.
int64_t CaughtUpLeft(int64_t saveTime, int64_t left, int64_t now) {
  // A negative remainder becomes 0 whichever way the clock stands.
  if (now < saveTime || left < 0) return left < 0 ? 0 : left;
  const int64_t deadline = saveTime + left / 1000;
  // Saved at 1000 with 90000 ms left, the deadline is 1090: at 1060 this gives 30000, from 1090 on
  // 0. The difference is in seconds, hence the factor.
  return now >= deadline ? 0 : (deadline - now) * 1000;
}

// One record is 103 fields, the length SectionFieldKind counts with; it expects the nine skill
// texts at 92 to 100 and the name at 102. A field added here has to be added to ReadUnitRecord and
// to those positions too.
void WriteUnitRecord(CFileManager& m, const _UNITINFO& u) {
  m.SaveShort(u.id);
  m.SaveShort(u.cls);
  const int16_t head[] = {u.iconKind, u.baseGrade, u.stars, u.attr, u.atk, u.def,
                          u.hp, u.tp, u.cri, u.skillInPlace, u.skillNameImg, u.activeEffect};
  for (int16_t v : head) m.SaveShort(v);
  for (int s = 0; s < kUnitSkillSlots; ++s) {
    const int16_t slot[] = {u.skillKind[s],     u.skillValue1[s],  u.skillValue2[s], u.skillTrigger[s],
                            u.skillTriggerValue[s], u.skillDuration[s], u.skillTargetCnt[s], u.skillCoolTime[s],
                            u.skillCoolCnt[s],  u.skillTargetSide[s], u.skillPower[s]};
    for (int16_t v : slot) m.SaveShort(v);
  }
  for (const auto& group : u.groupPartner)
    for (int16_t v : group) m.SaveShort(v);
  for (int16_t v : u.groupSkill) m.SaveShort(v);
  // The texts go out in the stored order: the second one written is skillText[3], the third
  // skillText[6].
  for (int k : kSkillTextOrder) m.SaveChar(u.skillText[k]);
  m.SaveInt(u.graphicsId);
  m.SaveChar(u.name);
}

void ReadUnitRecord(SectionFields& f, _UNITINFO& u) {
  u.id = f.Short();
  u.cls = f.Short();
  // Pointers in the writer's order, so one loop can fill members that are not an array.
  int16_t* head[] = {&u.iconKind, &u.baseGrade, &u.stars, &u.attr, &u.atk, &u.def,
                     &u.hp, &u.tp, &u.cri, &u.skillInPlace, &u.skillNameImg, &u.activeEffect};
  for (int16_t* v : head) *v = f.Short();
  for (int s = 0; s < kUnitSkillSlots; ++s) {
    int16_t* slot[] = {&u.skillKind[s],     &u.skillValue1[s],  &u.skillValue2[s], &u.skillTrigger[s],
                       &u.skillTriggerValue[s], &u.skillDuration[s], &u.skillTargetCnt[s], &u.skillCoolTime[s],
                       &u.skillCoolCnt[s],  &u.skillTargetSide[s], &u.skillPower[s]};
    for (int16_t* v : slot) *v = f.Short();
  }
  for (auto& group : u.groupPartner)
    for (int16_t& v : group) v = f.Short();
  for (int16_t& v : u.groupSkill) v = f.Short();
  // Walking the same order table puts each text back in its own slot; CopyText shortens one that
  // does not fit.
  for (int k : kSkillTextOrder) CopyText(u.skillText[k], kUnitSkillTextSize, f.Text());
  u.graphicsId = f.Int();
  CopyText(u.name, kUnitNameSize, f.Text());
}

// Values a damaged "data" section could carry that index tables: outside their range they take
// their start values.
void CheckLoadedData() {
  // Both bounds are allowed values. Anything outside is logged with the value found before it is
  // replaced.
  auto fix = [](int* v, int lo, int hi, int start, const char* what) {
    if (*v >= lo && *v <= hi) return;
    LOG_WARN("SAVE", "loaded %s %d outside %d..%d; set to %d", what, *v, lo, hi, start);
    *v = start;
  };
  fix(&g_UserLv, 1, 50, 1, "player level");
  fix(&g_SelectFormationIdx, 0, kArrangeChosen - 1, 0, "formation place");
  fix(&g_CurPlayPage, 0, 9, 0, "stage page");
  fix(&g_CurPlayIdx, 0, 9, 0, "stage index");
  // Level 0 is kept although the start value is 1; an 11 becomes 1.
  for (int& level : g_IncomeLevel) fix(&level, 0, 10, 1, "income level");
}
}  // namespace

CUtil& SaveUtil() {
  if (!g_Util) g_Util = new CUtil();
  return *g_Util;
}

// The order of the saves is the format ReadProfile follows, and for the data section
// SectionFieldKind also relies on the positions of the protected numbers.
void SectionCodec::WriteProfile(CFileManager& m, int section) {
  CInventory* inv = g_Inventory;
  switch (section) {
    case kSecParty:
      if (!inv) return;
      WriteInts(m, inv->m_Party);
      WriteInts(m, inv->m_Select3);
      WriteInts(m, inv->m_SeizeParty);
      WriteInts(m, inv->m_SeizeFlag);
      m.SaveInt(inv->m_GetUnitCnt);
      for (int i = 0; i < inv->m_GetUnitCnt && i < kGetUnitMax; ++i) {
        const _GETUNIT& u = inv->m_GetUnit[i];
        m.SaveShort(u.unitNum);
        m.SaveShort(u.grade);
        m.SaveShort(u.level);
        m.SaveInt(u.exp);
        m.SaveShort(u.enhance);
        m.SaveShort(u.cls);
        for (int16_t e : u.equip) m.SaveShort(e);
        m.SaveLongLong(u.serial);
        m.SaveShort(u.reserved);
        m.SaveShort(u.maxLevel);
      }
      break;
    case kSecInventory:
      if (!inv) return;
      for (int s = 0; s < kItemSlotMax; ++s) {
        m.SaveInt(inv->m_ItemIdx[s]);
        m.SaveInt(inv->m_ItemEquip[s]);
        for (int j : inv->m_ItemJewel[s]) m.SaveInt(j);
        m.SaveInt(inv->m_ItemOption[s]);
        m.SaveInt(inv->m_ItemOptionValue[s]);
        m.SaveInt(inv->m_ItemLv[s]);
      }
      m.SaveInt(inv->m_GetUnitMax);
      m.SaveInt(inv->m_BuyCapacityCnt);
      break;
    case kSecArrange:
      if (!inv) return;
      WriteInts(m, inv->m_Arrange);
      m.SaveInt(inv->m_ArrangeCnt);
      WriteInts(m, inv->m_ArrangeChoice);
      m.SaveInt(inv->m_ArrangeReserved);
      WriteInts(m, g_ForamtionLv);
      // The formation place is stored here and in the data section as well; whichever section is
      // read later decides.
      m.SaveInt(g_SelectFormationIdx);
      break;
    case kSecData:
      m.SaveInt(g_UserExp);
      m.SaveInt(g_UserLv);
      m.SaveNumber(&g_MAXToken);
      m.SaveNumber(&g_Token);
      m.SaveNumber(&g_Jewel);
      m.SaveNumber(&g_Gold);
      m.SaveNumber(&g_HonnerPoint);
      m.SaveInt(g_totalInvenSize);
      m.SaveInt(g_SelectFormationIdx);
      WriteInts(m, g_IncomeLevel);
      WriteIntsFlat(m, &g_ClearInfo[0][0][0], 300);
      m.SaveInt(g_CurPlayPage);
      m.SaveInt(g_CurPlayIdx);
      WriteInts(m, g_CatchCnt1);
      WriteInts(m, g_CatchCnt2);
      m.SaveNumber(&g_MiJu);
      WriteIntsFlat(m, &g_ClearStar[0][0][0], 300);
      // Walks the array as flat bytes; sizeof equals the number of entries because each is one
      // byte. The 90 fields put g_UpStone at 720.
      for (size_t i = 0; i < sizeof g_GetStar; ++i) m.SaveInt((&g_GetStar[0][0][0])[i]);
      m.SaveNumber(&g_UpStone);
      break;
    case kSecVersion:
      m.SaveInt(0);
      // Once a version is written the game is no longer a first one; the stored 0 gives
      // g_FirstGame the same value when read.
      g_FirstGame = 0;
      break;
    case kSecJailInfo:
      if (!inv) return;
      m.SaveInt(inv->m_JailCnt);
      for (int i = 0; i < inv->m_JailCnt && i < kJailMax; ++i) {
        const _JAILUNIT& j = inv->m_JailUnit[i];
        m.SaveShort(j.unitNum);
        m.SaveShort(j.appointRate);
        m.SaveShort(j.grade);
        m.SaveShort(j.cls);
        m.SaveShort(j.mood);
        m.SaveInt(j.reserved);
        m.SaveLongLong(j.timeLeft);
      }
      // The moment of saving comes after the prisoners, so the reader can adjust the times only in
      // a second pass.
      m.SaveLongLong(SaveUtil().MakeCurDatelong());
      break;
    case kSecGameSwitch:
      // Entry 0 is not stored; the nine fields are entries 1 to 9.
      for (int i = 1; i <= 9; ++i) m.SaveInt(g_GameSwitch[i]);
      break;
    case kSecScriptInfo: WriteIntsFlat(m, &g_ScriptIdxSlot[0][0][0], 300); break;
    case kSecTuto: m.SaveInt(g_Tutorial); break;
    case kSecNewGen: {
      const int n = g_NewUnitCount < 0 ? 0 : g_NewUnitCount;
      const int room = kUnitInfoMax - g_OrgLoadUnit;
      // The count written equals the number of records that follow: five created generals with
      // room for three store 3, and without a table 0.
      const int stored = g_UnitTable ? (n < room ? n : room) : 0;
      m.SaveInt(stored);
      for (int i = 0; i < stored; ++i) WriteUnitRecord(m, g_UnitTable->m_UnitInfo[g_OrgLoadUnit + i]);
      break;
    }
    default: break;
  }
}

bool SectionCodec::ReadProfile(CFileManager& m, int section, SectionFields& f) {
  CInventory* inv = g_Inventory;
  const bool needsInventory = section == kSecParty || section == kSecInventory || section == kSecArrange ||
                              section == kSecJailInfo;
  // Refused before any field is taken, since the readers below write straight into the inventory.
  if (needsInventory && !inv) {
    LOG_WARN("SAVE", "section %s read without an inventory", SectionName(section));
    return false;
  }
  switch (section) {
    case kSecParty: {
      // Looked up through Field, which leaves the cursor at the start, so the section can still be
      // refused before anything changes. A text too short to hold the count gives 0.
      const int n = static_cast<int>(f.Count() > kPartyHead ? [&] {
        int64_t v = 0;
        ParseSectionNumber(f.Field(kPartyHead), &v);
        return v;
      }() : 0);
      if (n < 0 || n > kGetUnitHardLimit) {
        LOG_WARN("SAVE", "party section holds %d generals (0..%d); refused", n, kGetUnitHardLimit);
        return false;
      }
      ReadIntsFlat(f, inv->m_Party, kPartySize);
      ReadIntsFlat(f, inv->m_Select3, kSelect3Size);
      ReadIntsFlat(f, inv->m_SeizeParty, kPartySize);
      for (uint8_t& flag : inv->m_SeizeFlag) flag = static_cast<uint8_t>(f.Int(flag));
      // Reads the same field again, now in order, which brings the cursor to the first general.
      inv->m_GetUnitCnt = f.Int(0);
      for (int i = 0; i < n; ++i) {
        _GETUNIT& u = inv->m_GetUnit[i];
        u.unitNum = f.Short();
        u.grade = f.Short();
        u.level = f.Short();
        u.exp = f.Int();
        u.enhance = f.Short();
        u.cls = f.Short();
        for (int16_t& e : u.equip) e = f.Short(-1);
        u.serial = f.LongLong();
        u.reserved = f.Short();
        u.maxLevel = f.Short();
      }
      inv->CheckLoadedParty();
      // A seize reset put off by ReadDaily runs now, after the party is loaded; earlier, this read
      // would have overwritten its result.
      if (m.m_SeizeResetPending) RunSeizeDayReset(m);
      return true;
    }
    case kSecInventory:
      for (int s = 0; s < kItemSlotMax; ++s) {
        // Past the end of a short text the slot gets these fixed values, not what it held before.
        inv->m_ItemIdx[s] = f.Int(-1);
        inv->m_ItemEquip[s] = f.Int(-1);
        for (int& j : inv->m_ItemJewel[s]) j = f.Int(0);
        inv->m_ItemOption[s] = f.Int();
        inv->m_ItemOptionValue[s] = f.Int();
        inv->m_ItemLv[s] = f.Int();
      }
      inv->m_GetUnitMax = f.Int(inv->m_GetUnitMax);
      inv->m_BuyCapacityCnt = f.Int(inv->m_BuyCapacityCnt);
      inv->CheckLoadedInventory();
      return true;
    case kSecArrange:
      ReadIntsFlat(f, inv->m_Arrange, kArrangeMax);
      inv->m_ArrangeCnt = f.Int();
      ReadIntsFlat(f, inv->m_ArrangeChoice, kArrangeChosen);
      inv->m_ArrangeReserved = f.Int();
      ReadIntsFlat(f, g_ForamtionLv, 16);
      g_SelectFormationIdx = f.Int(g_SelectFormationIdx);
      inv->CheckLoadedArrange();
      if (g_SelectFormationIdx < 0 || g_SelectFormationIdx >= kArrangeChosen) g_SelectFormationIdx = 0;
      return true;
    case kSecData: {
      // Hands the field to g_Enc in its stored form. The view is not terminated, so a string copy
      // supplies the ending zero; a missing field leaves the record as it was.
      auto number = [&](_ENUMBER* rec) {
        const int i = f.Cursor();
        f.Skip(1);
        if (i < f.Count()) g_Enc->Set(rec, std::string(f.Field(i)).c_str());
      };
      g_UserExp = f.Int(g_UserExp);
      g_UserLv = f.Int(g_UserLv);
      number(&g_MAXToken);
      number(&g_Token);
      number(&g_Jewel);
      number(&g_Gold);
      number(&g_HonnerPoint);
      g_totalInvenSize = f.Int(g_totalInvenSize);
      g_SelectFormationIdx = f.Int(g_SelectFormationIdx);
      ReadIntsFlat(f, g_IncomeLevel, 6);
      ReadIntsFlat(f, &g_ClearInfo[0][0][0], 300);
      g_CurPlayPage = f.Int(g_CurPlayPage);
      g_CurPlayIdx = f.Int(g_CurPlayIdx);
      ReadIntsFlat(f, g_CatchCnt1, 6);
      ReadIntsFlat(f, g_CatchCnt2, 6);
      number(&g_MiJu);
      ReadIntsFlat(f, &g_ClearStar[0][0][0], 300);
      for (size_t i = 0; i < sizeof g_GetStar; ++i) {
        uint8_t& star = (&g_GetStar[0][0][0])[i];
        star = static_cast<uint8_t>(f.Int(star));
      }
      number(&g_UpStone);
      CheckLoadedData();
      return true;
    }
    case kSecVersion:
      g_FirstGame = f.Int(0);
      // A download reads every section itself; only a local start-up follows the version.
      if (!m.CloudMode()) {
        m.LoadParty();
        m.LoadArrage();
        m.LoadInventory();
      }
      return true;
    case kSecJailInfo: {
      // Starting at -1 makes an empty text a refusal, while a jail without prisoners, written with
      // a count of 0, is accepted.
      int64_t n = -1;
      if (f.Count() > 0) ParseSectionNumber(f.Field(0), &n);
      if (n < 0 || n > kJailMax) {
        LOG_WARN("SAVE", "jail section holds %lld prisoners (0..%d); refused", static_cast<long long>(n), kJailMax);
        return false;
      }
      // The count was read by index, so the cursor still has to pass it.
      f.Skip(1);
      inv->m_JailCnt = static_cast<int>(n);
      for (int i = 0; i < inv->m_JailCnt; ++i) {
        _JAILUNIT& j = inv->m_JailUnit[i];
        j.unitNum = f.Short();
        j.appointRate = f.Short();
        j.grade = f.Short();
        j.cls = f.Short();
        j.mood = f.Short();
        j.reserved = f.Int();
        j.timeLeft = f.LongLong();
      }
      const int64_t saveTime = f.LongLong();
      const int64_t now = SaveUtil().MakeCurDatelong();
      for (int i = 0; i < inv->m_JailCnt; ++i)
        inv->m_JailUnit[i].timeLeft = CaughtUpLeft(saveTime, inv->m_JailUnit[i].timeLeft, now);
      inv->CheckLoadedJail();
      return true;
    }
    case kSecGameSwitch:
      for (int i = 1; i <= 9; ++i) g_GameSwitch[i] = f.Int(g_GameSwitch[i]);
      return true;
    case kSecScriptInfo: ReadIntsFlat(f, &g_ScriptIdxSlot[0][0][0], 300); return true;
    // Only a stored 1 counts; any other number gives 0.
    case kSecTuto: g_Tutorial = f.Int(g_Tutorial) == 1 ? 1 : 0; return true;
    case kSecNewGen: {
      int64_t n = -1;
      if (f.Count() > 0) ParseSectionNumber(f.Field(0), &n);
      // Created generals share the table with the g_OrgLoadUnit entries before them, so only the
      // places behind those are free.
      const int room = kUnitInfoMax - g_OrgLoadUnit;
      if (n < 0 || n > room) {
        LOG_WARN("SAVE", "newgen section holds %lld generals (0..%d); refused", static_cast<long long>(n), room);
        return false;
      }
      // Checked before g_NewUnitCount changes, so a refusal leaves count and table as they were.
      if (!g_UnitTable) {
        LOG_WARN("SAVE", "newgen section read without a unit table; refused");
        return false;
      }
      f.Skip(1);
      g_NewUnitCount = static_cast<int>(n);
      for (int i = 0; i < g_NewUnitCount; ++i) ReadUnitRecord(f, g_UnitTable->m_UnitInfo[g_OrgLoadUnit + i]);
      // Read twice (start-up, then a download), the table still ends after the created generals.
      g_LoadUnitCount = g_OrgLoadUnit + g_NewUnitCount;
      return true;
    }
    default: return true;
  }
}

// Sections other than the version keep the values in memory. A damaged version does not come here:
// ReadSection reads "0;" in its place, so a new game is not started over an existing one.
void SectionCodec::MissingProfile(CFileManager& m, int section) {
  if (section == kSecVersion && g_Inventory) {
    // A new game: the first formation is given and the formations are saved.
    g_Inventory->InsertArrange(1);
    g_Inventory->m_ArrangeReserved = 0;
  }
}
