#pragma once
// The rules of creating an own general: class bases, the 30 points, the skill draw from the
// catalogue's five-star generals of the chosen class, the creation's check after loading, and the
// finished general joining the unit table and the roster. The creation's state is the profile's
// g_General* globals (saved in "newgeneralstep").
struct _UNITINFO;

constexpr int kNewGeneralPoints = 30;
constexpr int kNewGeneralFreeRedraws = 3;
constexpr int kNewGeneralStartPrice = 99;  // gold coins
constexpr int kNewGeneralRedrawPrice = 5;
constexpr int kNewGeneralFirstUnit = 600;
constexpr int kNewGeneralPictures = 8;      // units 600..607 lend their pictures
constexpr int kNewGeneralFactions = 3;
constexpr int kNewGeneralAttrs = 4;
constexpr int kNewGeneralClasses = 4;
constexpr int kNewGeneralNameSize = 100;

// The name typed for the general in creation (saved with the creation's steps).
extern char g_GeneralName[kNewGeneralNameSize];
// Set when "newgeneralstep" has been read into the creation (the workshop then resumes it).
extern int g_NewGeneralStepRead;

// Base life, attack, defence, turn speed and critical of a class 0..3 (the sixth value is 0).
extern const int kNewGeneralClassBase[kNewGeneralClasses][6];

// Points back to 30, nothing added, the bases of the current class.
void SetBasePointValue();
// One point into or out of value k (0 life, 1 attack, 2 defence); false when nothing moved.
bool AddGeneralValue(int k);
bool MinGeneralValue(int k);
// Every point back, bases kept.
void ResetGeneralValues();
// Draws the three skill templates (unit-table indices) from the catalogue's generals of the current
// class with more than four stars; a slot without a template stays -1.
void MakeSkill();
// The unit-table index whose skill slot k (0 active, 1 and 2 passive) the creation uses, or -1.
int NewGeneralSkillTemplate(int k);
// A fresh creation: step 0, no name, 30 points, three free redraws, random faction, attribute,
// class and picture (from the module's generator), the skills drawn.
void PrepareNewGeneral();
// After loading: every index and count the saved creation holds is checked; a bad one is logged
// and replaced (points and values as a whole, skills by a new draw).
void CheckNewGeneralStep();
// The record the finished creation becomes (unit number 600 + created count).
void BuildNewGeneral(_UNITINFO* out);
// Appends the finished general to the unit table and gives it to the player; the table index, or
// -1 (logged, nothing changed) when the table or the roster is full.
int SetNewGeneral();
