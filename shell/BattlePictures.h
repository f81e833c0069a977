#pragma once
// The pictures and sounds of a battle that follow from its preparation: the map and its
// decorations, and each placed unit's skill-name sheet and skill sound.
class Sprite;

// Map decoration pictures of the current map.
constexpr int kMapObjCount = 30;
extern Sprite* g_ImageMapObj[kMapObjCount];

// Loads "map/map%d", the shadow picture and the map's decoration pictures (g_ImageMapObj); the
// decorations of an earlier map are dropped first.
void LoadMapImages(int map);
// Skill-name sheets (181 + place) and skill sounds of the player's placed units.
void LoadPlayerSkillPictures();
// Skill-name sheets (186 + slot - 5, up to 209) and skill sounds of every wave's placed enemies.
void LoadEnemySkillPictures();
