/*
 * Converts skill effects between their packed form and the fixed-size _SKILLEFFECTFILE. Reading
 * goes frame by frame, and within a frame piece by piece, consuming data that does not fit so that
 * the fields after it are still read from the right position. The writer emits the same field
 * order from the clamped counts. LoadSkillEffectFile builds the asset name from the id, opens it
 * and hands over to ReadSkillEffect.
 */
#include "data/EffectFile.h"

#include <cstdio>
#include <cstring>

#include "data/DataFileCtrl.h"
#include "data/DataFileWriter.h"
#include "platform/Log.h"

namespace {

// Reads one piece in file order. The extra values sit in the middle of the record, so those past
// the limit are still read: with m = 25, twenty are stored, five are discarded, and v12 then
// starts at the right place.
void ReadElement(DataFileCtrl& reader, _EFFECTELEM* e, bool* droppedExtras) {
  e->code = reader.ReadShort();
  e->x = reader.ReadShort();
  e->y = reader.ReadShort();
  e->v4 = reader.ReadShort();
  e->v5 = reader.ReadShort();
  e->scaleX = reader.ReadShort();
  e->scaleY = reader.ReadShort();
  e->v8 = reader.ReadShort();
  e->v9 = reader.ReadShort();
  const int m = reader.ReadShort();
  int kept = 0;
  // The position check ends the loop at the end of the data, so a wrong count in a damaged file
  // cannot keep it running.
  for (int i = 0; i < m && reader.GetPos() < reader.GetSize(); ++i) {
    const int16_t v = reader.ReadShort();
    if (kept < kEffectExtraMax) {
      e->extra[kept++] = v;
    } else {
      *droppedExtras = true;
    }
  }
  e->extraCount = static_cast<int16_t>(kept);
  e->v12 = reader.ReadShort();
  e->v13 = reader.ReadShort();
  e->blend = reader.ReadShort();
}

void WriteElement(DataFileWriter& writer, const _EFFECTELEM& e) {
  for (int16_t v : {e.code, e.x, e.y, e.v4, e.v5, e.scaleX, e.scaleY, e.v8, e.v9}) writer.WriteShort(v);
  // Clamping keeps the written count equal to the number of values that follow and keeps the loop
  // inside the extra array.
  const int m = e.extraCount < 0 ? 0 : (e.extraCount > kEffectExtraMax ? kEffectExtraMax : e.extraCount);
  writer.WriteShort(static_cast<int16_t>(m));
  for (int i = 0; i < m; ++i) writer.WriteShort(e.extra[i]);
  writer.WriteShort(e.v12);
  writer.WriteShort(e.v13);
  writer.WriteShort(e.blend);
}

}  // namespace

void ReadSkillEffect(DataFileCtrl& reader, _SKILLEFFECTFILE* out) {
  std::memset(out, 0, sizeof(*out));
  out->head[0] = reader.ReadShort();
  out->head[1] = reader.ReadShort();
  const int f = reader.ReadShort();
  bool dropped = false;
  bool droppedExtras = false;
  _EFFECTELEM scratch;
  // The file holds F + 1 frames, hence <=. Frames past the store's limit run through the same loop
  // with a null frame pointer, because the picture count comes after the last of them.
  for (int i = 0; i <= f && reader.GetPos() < reader.GetSize(); ++i) {
    const bool keepFrame = i < kEffectFrameMax;
    _EFFECTFRAME* frame = keepFrame ? &out->frame[i] : nullptr;
    const int n = reader.ReadShort();
    int kept = 0;
    for (int k = 0; k < n && reader.GetPos() < reader.GetSize(); ++k) {
      if (frame != nullptr && kept < kEffectElemMax) {
        // Surplus pieces go into the scratch element, which only moves the reader forward.
        ReadElement(reader, &frame->elem[kept++], &droppedExtras);
      } else {
        ReadElement(reader, &scratch, &droppedExtras);
        dropped = true;
      }
    }
    int16_t values[kEffectFrameValues];
    for (int16_t& v : values) v = reader.ReadShort();
    if (frame != nullptr) {
      frame->elemCount = static_cast<int16_t>(kept);
      std::memcpy(frame->value, values, sizeof(values));
      out->framesRead = static_cast<int16_t>(i + 1);
    } else {
      dropped = true;
    }
  }
  // With F = 150, frames 0..99 are held and frameCount becomes 99, which keeps the rule that one
  // more frame is held than shown.
  out->frameCount = static_cast<int16_t>(f < 0 ? 0 : (f > kEffectFrameMax - 1 ? kEffectFrameMax - 1 : f));
  // When the data ends early fewer frames are held than F promises: F = 10 with four frames read
  // gives a frameCount of 4, so playback never reaches a frame that was not read.
  if (out->frameCount > out->framesRead) out->frameCount = out->framesRead;
  int32_t p = reader.ReadInt();
  if (p < 0 || p > kEffectPictureMax) {
    LOG_DEBUG("EFFECT", "picture count %d outside 0..%d", p, kEffectPictureMax);
    p = p < 0 ? 0 : kEffectPictureMax;
  }
  out->pictureCount = p;
  if (dropped || droppedExtras) LOG_DEBUG("EFFECT", "effect data past the store's limits dropped");
}

void WriteSkillEffect(DataFileWriter& writer, const _SKILLEFFECTFILE& effect) {
  writer.WriteShort(effect.head[0]);
  writer.WriteShort(effect.head[1]);
  writer.WriteShort(effect.frameCount);
  // Normally this is F + 1; framesRead caps it so that only frames really held are written.
  const int frames = effect.framesRead < effect.frameCount + 1 ? effect.framesRead : effect.frameCount + 1;
  for (int i = 0; i < frames; ++i) {
    const _EFFECTFRAME& frame = effect.frame[i];
    writer.WriteShort(frame.elemCount);
    for (int k = 0; k < frame.elemCount && k < kEffectElemMax; ++k) WriteElement(writer, frame.elem[k]);
    for (int16_t v : frame.value) writer.WriteShort(v);
  }
  writer.WriteInt(effect.pictureCount);
}

void SkillEffectFileName(int id, char* out, int capacity) {
  std::snprintf(out, static_cast<size_t>(capacity), "skill/effect/%d/%d.eff", id, id);
}

void SkillEffectPictureName(int id, int n, char* out, int capacity) {
  std::snprintf(out, static_cast<size_t>(capacity), "skill/effect/%d/%d", id, n);
}

int LoadSkillEffectFile(int id, _SKILLEFFECTFILE* out) {
  char name[64];
  SkillEffectFileName(id, name, sizeof(name));
  DataFileCtrl reader;
  if (reader.Open(name) == 0) {
    std::memset(out, 0, sizeof(*out));
    return 0;
  }
  ReadSkillEffect(reader, out);
  return 1;
}
