#pragma once
// The skill effect store (g_SkillEffects): up to 100 effects by id (0..199), each read once from its
// file and kept for the life of the program, so later battles (and the simulator's thousands of
// them) never read or copy an effect again. Pictures are loaded beside the frames when a screen
// wants them and are dropped when a battle screen closes; the frames stay.
#include <cstdint>
#include <memory>

#include "data/EffectFile.h"

class Sprite;

constexpr int kEffectStoreMax = 100;

class CSkillEffectStore {
 public:
  CSkillEffectStore();
  ~CSkillEffectStore();
  // The store place of effect `id`, reading its file on first use (a missing file leaves an effect
  // with no frames that still takes its place). With `pictures`, loads the pictures 1..P that are not
  // loaded yet. -1 for an id outside 0..199 or a full store (logged).
  int Load(int id, bool pictures);
  // The loaded effect, or nullptr when `id` is not in the store.
  const _SKILLEFFECTFILE* Find(int id) const;
  // Frames shown (0 for an effect not in the store or without frames).
  int FrameCount(int id) const;
  // Ticks frame `frame` lasts: (duration + 1) x 2; 2 for a frame outside the effect.
  int FrameTicks(int id, int frame) const;
  // The frame's screen flag: 0 none, 1 flash, 2 shake.
  int ScreenFlag(int id, int frame) const;
  // Picture p (0-based) of a loaded effect, nullptr when absent.
  Sprite* Picture(int id, int p) const;
  // Drops every picture (a closing battle screen); the frames stay.
  void FreePictures();
  // Forgets everything (tests that write their own effect files).
  void Clear();
  int Count() const { return count_; }
  // How many effect files were read since the store was made or cleared.
  int FileReads() const { return fileReads_; }

 private:
  int Place(int id) const;

  int16_t index_[kEffectIdMax];
  std::unique_ptr<_SKILLEFFECTFILE> effect_[kEffectStoreMax];
  Sprite* picture_[kEffectStoreMax][kEffectPictureMax] = {};
  int count_ = 0;
  int fileReads_ = 0;
};

extern CSkillEffectStore g_SkillEffects;
