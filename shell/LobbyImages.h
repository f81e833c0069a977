#pragma once
// Loose pictures that the lobby loading fills for the lobby's summoning screens. Kept here until the
// lobby screen takes them over; each entry is owned by this holder and replaced on the next load.
class Sprite;

struct CLobbyImages {
  Sprite* m_GetChaBack[7] = {};
  Sprite* m_GetChaBase[2] = {};
  Sprite* m_GetRank[9] = {};
  Sprite* m_GetStar[8] = {};
  Sprite* m_GetMark = nullptr;
  Sprite* m_GetTitle = nullptr;
  // Unloads every entry and empties the holder.
  void Release();
};

extern CLobbyImages g_LobbyImages;
