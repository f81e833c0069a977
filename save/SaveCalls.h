#pragma once
// The save calls that profile changes make, one per save section. Every call marks its section:
// the mark is counted here and handed to the installed sink (the save queue), when there is one.
// Section numbers are those of the save files: 1 party, 2 inventory, 3 arrange, 4 data, ...

enum SaveSectionNo {
  kSecParty = 1,
  kSecInventory = 2,
  kSecArrange = 3,
  kSecData = 4,
  kSecVersion = 5,
  kSecJailInfo = 6,
  kSecGameSwitch = 7,
  kSecScriptInfo = 8,
  kSecTuto = 9,
  kSecNewGen = 10,
  kSecQuestInfo = 11,
  kSecUserInfo = 12,
  kSecNickName = 13,
  kSecShopInfo = 14,
  kSecNewGeneralStep = 15,
  kSecSeizeOpen = 16,
  kSecSeizeInfo = 17,
  kSecTimerInfo = 18,
  kSecMission = 19,
  kSecCount = 23
};

class CSaveCalls {
 public:
  using Sink = void (*)(int section);

  void SaveParty() { Mark(kSecParty); }
  void SaveInventory() { Mark(kSecInventory); }
  void SaveArrange() { Mark(kSecArrange); }
  void SaveData() { Mark(kSecData); }
  void SaveVersion() { Mark(kSecVersion); }
  void SaveJailInfo() { Mark(kSecJailInfo); }
  void SaveGameSwitch() { Mark(kSecGameSwitch); }
  void SaveScriptInfo() { Mark(kSecScriptInfo); }
  void SaveTuto() { Mark(kSecTuto); }
  void SaveNewGen() { Mark(kSecNewGen); }
  void SaveQuestInfo() { Mark(kSecQuestInfo); }
  void SaveUserInfo() { Mark(kSecUserInfo); }
  void SaveNickName() { Mark(kSecNickName); }
  void SaveShopInfo() { Mark(kSecShopInfo); }
  void SaveNewGeneralStep() { Mark(kSecNewGeneralStep); }
  void SaveSeizeOpen() { Mark(kSecSeizeOpen); }
  void SaveSeizeInfo() { Mark(kSecSeizeInfo); }
  void SaveTimerInfo() { Mark(kSecTimerInfo); }
  void SaveMission() { Mark(kSecMission); }

  void Mark(int section);
  // Marks made since the last ClearMarks (out-of-range sections count as none).
  int MarkCount(int section) const;
  // Sum of all marks.
  int TotalMarks() const;
  void ClearMarks();
  // The save queue installs its entry point here; nullptr removes it.
  void SetSink(Sink sink) { m_Sink = sink; }
  // Whether marks reach a save queue (a battle entry's sandbox has none).
  bool HasSink() const { return m_Sink != nullptr; }

 private:
  int m_Marks[kSecCount] = {};
  Sink m_Sink = nullptr;
};

extern CSaveCalls* g_SaveCalls;
