#pragma once
// Skill effect files ("skill/effect/%d/%d.eff"): frames of picture pieces. The reader fills one
// fixed-size effect and never overflows it: frames beyond 100, pieces beyond 30 per frame and extra
// values beyond 20 per piece are read past and dropped (one log line).
#include <cstdint>

constexpr int kEffectFrameMax = 100;
constexpr int kEffectElemMax = 30;
constexpr int kEffectExtraMax = 20;
constexpr int kEffectPictureMax = 30;
constexpr int kEffectFrameValues = 7;  // five kept, duration, screen flag
constexpr int kEffectFrameDuration = 5;
constexpr int kEffectFrameScreen = 6;
constexpr int kEffectIdMax = 200;      // effect ids 0..199

struct _EFFECTELEM {
  int16_t code;    // picture index x 1000
  int16_t x;
  int16_t y;
  int16_t v4;
  int16_t v5;
  int16_t scaleX;  // drawn at 1 + value / 100; both 0 = unscaled
  int16_t scaleY;
  int16_t v8;
  int16_t v9;
  int16_t extraCount;
  int16_t extra[kEffectExtraMax];
  int16_t v12;
  int16_t v13;
  int16_t blend;   // 0 additive, other values normal
};

struct _EFFECTFRAME {
  int16_t elemCount;
  _EFFECTELEM elem[kEffectElemMax];
  int16_t value[kEffectFrameValues];
};

struct _SKILLEFFECTFILE {
  int16_t head[2];     // not used
  int16_t frameCount;  // F: frames 0..F-1 are shown; F + 1 frames are in the file
  int16_t framesRead;  // frames held (at most 100)
  _EFFECTFRAME frame[kEffectFrameMax];
  int32_t pictureCount;  // P: pictures 1..P; at most 30 are kept
};
// No padding anywhere: two effects compare byte for byte.
static_assert(sizeof(_SKILLEFFECTFILE) == 8 + kEffectFrameMax * (2 + kEffectElemMax * 66 + 14) + 4);

class DataFileCtrl;
class DataFileWriter;

// Reads an effect from the reader's position into `out` (cleared first). F is kept as read but
// never above 99; the picture count is kept within 0..30.
void ReadSkillEffect(DataFileCtrl& reader, _SKILLEFFECTFILE* out);
// Writes `effect` in file form (F + 1 frames of it, the picture count): the inverse of the reader
// for an effect within the limits.
void WriteSkillEffect(DataFileWriter& writer, const _SKILLEFFECTFILE& effect);
// The asset names of an effect's file and of its picture n (from 1).
void SkillEffectFileName(int id, char* out, int capacity);
void SkillEffectPictureName(int id, int n, char* out, int capacity);
// Loads the effect file of `id`; a missing file leaves `out` empty. 1 read, 0 missing.
int LoadSkillEffectFile(int id, _SKILLEFFECTFILE* out);
