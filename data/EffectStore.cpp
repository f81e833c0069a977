/*
 * Keeps loaded effects in places handed out in order of first use, with index_ mapping an effect
 * id to its place or to -1. Load fills a place once and afterwards only adds pictures that are
 * still absent. The query methods go through Place or Find and return a neutral value for an id
 * that is not loaded, so Load has to come first.
 */
#include "data/EffectStore.h"

#include "core/Presentation.h"
#include "platform/Log.h"

CSkillEffectStore g_SkillEffects;

CSkillEffectStore::CSkillEffectStore() {
  for (int16_t& i : index_) i = -1;
}

CSkillEffectStore::~CSkillEffectStore() = default;

int CSkillEffectStore::Place(int id) const {
  if (id < 0 || id >= kEffectIdMax) return -1;
  return index_[id];
}

int CSkillEffectStore::Load(int id, bool pictures) {
  if (id < 0 || id >= kEffectIdMax) {
    LOG_DEBUG("EFFECT", "effect id %d outside 0..%d", id, kEffectIdMax - 1);
    return -1;
  }
  int place = index_[id];
  if (place < 0) {
    if (count_ >= kEffectStoreMax) {
      LOG_WARN("EFFECT", "effect store full: effect %d not loaded", id);
      return -1;
    }
    place = count_++;
    // The place is recorded before the file is read, so a missing file is tried only once; later
    // calls find the zeroed effect.
    index_[id] = static_cast<int16_t>(place);
    effect_[place] = std::make_unique<_SKILLEFFECTFILE>();
    ++fileReads_;
    if (!LoadSkillEffectFile(id, effect_[place].get())) LOG_DEBUG("EFFECT", "effect %d has no file: nothing plays", id);
  }
  if (pictures && HasPictures()) {
    char name[64];
    const int count = effect_[place]->pictureCount;
    for (int p = 0; p < count && p < kEffectPictureMax; ++p) {
      // Slots already filled are skipped, so repeated calls load no picture twice, and after
      // FreePictures the same call loads them all again.
      if (picture_[place][p]) continue;
      // Slots count from 0 but picture names from 1.
      SkillEffectPictureName(id, p + 1, name, sizeof(name));
      picture_[place][p] = Pictures().LoadImage(name);
    }
  }
  return place;
}

const _SKILLEFFECTFILE* CSkillEffectStore::Find(int id) const {
  const int place = Place(id);
  return place < 0 ? nullptr : effect_[place].get();
}

int CSkillEffectStore::FrameCount(int id) const {
  const _SKILLEFFECTFILE* e = Find(id);
  return e ? e->frameCount : 0;
}

int CSkillEffectStore::FrameTicks(int id, int frame) const {
  const _SKILLEFFECTFILE* e = Find(id);
  // The bound is framesRead, not frameCount, so the extra frame held after the last one shown can
  // be asked for too.
  if (!e || frame < 0 || frame >= e->framesRead) return 2;
  const int d = e->frame[frame].value[kEffectFrameDuration];
  // A stored duration of 4 gives (4 + 1) * 2 = 10 ticks, and 0 gives the minimum of 2, the same as
  // a negative value.
  return d < 0 ? 2 : (d + 1) * 2;
}

int CSkillEffectStore::ScreenFlag(int id, int frame) const {
  const _SKILLEFFECTFILE* e = Find(id);
  if (!e || frame < 0 || frame >= e->framesRead) return 0;
  return e->frame[frame].value[kEffectFrameScreen];
}

Sprite* CSkillEffectStore::Picture(int id, int p) const {
  const int place = Place(id);
  if (place < 0 || p < 0 || p >= kEffectPictureMax || p >= effect_[place]->pictureCount) return nullptr;
  return picture_[place][p];
}

void CSkillEffectStore::FreePictures() {
  for (int place = 0; place < count_; ++place)
    for (Sprite*& s : picture_[place]) {
      if (s) Pictures().UnloadImage(s);
      s = nullptr;
    }
}

void CSkillEffectStore::Clear() {
  // Must run before count_ is reset, since FreePictures visits only the places below count_.
  FreePictures();
  for (auto& e : effect_) e.reset();
  for (int16_t& i : index_) i = -1;
  count_ = 0;
  fileReads_ = 0;
}
