// Script and skill effect files: their writers against their readers, and files beyond the fixed
// buffers read without overflowing them.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "data/DataFileCtrl.h"
#include "data/DataFileWriter.h"
#include "data/EffectFile.h"
#include "data/ScriptFile.h"

namespace {

// Raw script bytes: E entries of `perEntry` commands, each with `text` (empty = none).
DataFileWriter RawScript(int entries, int perEntry, const std::string& text, int op = 2) {
  // Written value by value instead of through WriteScript, so that a test can put more entries,
  // commands or texts in the file than the reader keeps.
  DataFileWriter w;
  w.WriteShort(static_cast<int16_t>(entries));
  // Commands are numbered through the whole script. With one command per entry, entry 0 covers 0
  // to 1 and entry 44 covers 44 to 45, the end being one past the last command.
  int next = 0;
  for (int e = 0; e < entries; ++e) {
    w.WriteRaw(2);
    for (int16_t v : {static_cast<int16_t>(e), int16_t{0}, int16_t{0}}) w.WriteShort(v);
    w.WriteShort(static_cast<int16_t>(next));
    w.WriteShort(static_cast<int16_t>(next + perEntry));
    next += perEntry;
    for (int c = 0; c < perEntry; ++c) {
      w.WriteRaw(static_cast<uint8_t>(op));
      for (int16_t v : {int16_t{1}, int16_t{2}, int16_t{3}}) w.WriteShort(v);
      w.WriteRaw(0);
      w.WriteString(text);
    }
  }
  return w;
}

// Runs the written bytes through the game's reader from memory, with no file on disk.
std::unique_ptr<_SCRIPTDATA> ReadBack(const DataFileWriter& w) {
  DataFileCtrl r;
  r.OpenMemory(w.Bytes(), false);
  auto s = std::make_unique<_SCRIPTDATA>();
  ReadScript(r, s.get());
  return s;
}

TEST(ScriptFile, WriterAndReaderAgreeOnEntriesCommandsGroupsAndTexts) {
  auto s = std::make_unique<_SCRIPTDATA>();
  // The comparison below covers the whole struct, so unused places and padding need known bytes
  // too.
  std::memset(s.get(), 0, sizeof(_SCRIPTDATA));
  s->entryCount = 3;
  // The two numbers after the braces are first and end. The three entries cover 0 to 2, 2 to 2 and
  // 2 to 4, which together make up the four commands without a gap.
  s->entry[0] = {{0, 0, 0}, 0, 2, 1, 0};
  s->entry[1] = {{5, -1, 300}, 2, 2, 7, 0};  // no commands
  s->entry[2] = {{1, 402, 2}, 2, 4, 4, 0};
  s->commandCount = 4;
  s->command[0] = {{-1, 0, 0}, 1, 2, 1, 0, 0};  // dialogue of party member 1, run with the next
  s->command[1] = {{0, 1, 0}, 0, 27, 2, 0, 0};
  s->command[2] = {{0, 0, 0}, 0, 34, 0, 0, 0};
  s->command[3] = {{403, 1, 0}, 2, 2, 0, 0, 0};
  // Texts are numbered from 1, because a command's text number 0 means it has none.
  s->textCount = 2;
  std::strcpy(s->text[1], "황건적이 몰려온다!");
  std::strcpy(s->text[2], "창천은 이미 죽었다");
  // Must be set to match the reader, which raises it for op 34, the op of command 2.
  s->hasVictory = 1;
  DataFileWriter w;
  WriteScript(w, *s);
  auto back = ReadBack(w);
  EXPECT_EQ(std::memcmp(back.get(), s.get(), sizeof(_SCRIPTDATA)), 0);
  EXPECT_EQ(back->entry[1].end - back->entry[1].first, 0);
}

TEST(ScriptFile, EndBeforeFirstGivesNoCommandsAndNoVictoryWithoutItsOp) {
  DataFileWriter w;
  w.WriteShort(1);
  w.WriteRaw(1);
  for (int i = 0; i < 3; ++i) w.WriteShort(0);
  // First 5 and end 2 would make a count of -3. No command bytes follow, so the reader must take
  // this as an empty range while still keeping the entry.
  w.WriteShort(5);
  w.WriteShort(2);
  auto s = ReadBack(w);
  EXPECT_EQ(s->entryCount, 1);
  EXPECT_EQ(s->commandCount, 0);
  EXPECT_EQ(s->hasVictory, 0);
}

TEST(ScriptFile, OversizedScriptsStayInsideTheBuffer) {
  struct Case {
    const char* what;
    int entries, perEntry;
    std::string text;
    int wantEntries, wantCommands, wantTexts;
  };
  // The reader keeps 44 entries, 1000 commands and 199 texts. Dropping the 45th entry drops its
  // command as well, hence 44 commands; the 200th text is lost but its command stays.
  const Case cases[] = {
      {"45 entries", 45, 1, "", 44, 44, 0},
      {"1001 commands", 1, 1001, "", 1, 1000, 0},
      {"200 texts", 1, 200, "말", 1, 200, 199},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto s = ReadBack(RawScript(c.entries, c.perEntry, c.text));
    EXPECT_EQ(s->entryCount, c.wantEntries);
    EXPECT_EQ(s->commandCount, c.wantCommands);
    EXPECT_EQ(s->textCount, c.wantTexts);
    // The last entry's end is lowered with the count, from 1001 to 1000 in the second case, so
    // walking its range stays within the stored commands.
    EXPECT_EQ(s->entry[s->entryCount - 1].end, c.wantCommands);
    if (c.wantTexts > 0) {
      EXPECT_EQ(s->command[198].text, 199);
      EXPECT_EQ(s->command[199].text, 0);  // no room: shown without text
    }
  }
  // A 201-byte text keeps 200 bytes at most, cut at a whole character (67 x 3 bytes = 201).
  std::string longText;
  for (int i = 0; i < 67; ++i) longText += "관";
  auto s = ReadBack(RawScript(1, 2, longText, 34));
  // 200 bytes would hold 66 whole characters and 2 bytes of the next one; 66 x 3 leaves 198.
  EXPECT_EQ(std::strlen(s->text[1]), 198u);
  EXPECT_EQ(s->commandCount, 2);
  EXPECT_EQ(s->command[1].text, 2);  // the next command is still read from the right place
  EXPECT_EQ(s->hasVictory, 1);
}

// Fills the caller's store with values that differ by frame and element, so that a swapped or
// shifted field shows up in the comparison.
_SKILLEFFECTFILE* SampleEffect(_SKILLEFFECTFILE* e, int frames, int elements) {
  std::memset(e, 0, sizeof(*e));
  e->head[0] = 7;
  // The file format counts one less than the real number of frames, while framesRead holds the
  // real number.
  e->frameCount = static_cast<int16_t>(frames - 1);
  e->framesRead = static_cast<int16_t>(frames);
  for (int f = 0; f < frames; ++f) {
    e->frame[f].elemCount = static_cast<int16_t>(elements);
    for (int k = 0; k < elements; ++k) {
      _EFFECTELEM& el = e->frame[f].elem[k];
      // With 30 elements the highest code is 29000, which still fits 16 bits.
      el.code = static_cast<int16_t>(k * 1000);
      // Negative values here and in extra check that the sign survives the round trip.
      el.x = static_cast<int16_t>(-f);
      el.y = static_cast<int16_t>(k + 3);
      el.scaleX = 20;
      el.extraCount = 2;
      el.extra[0] = 11;
      el.extra[1] = -12;
      el.v13 = 4;
      el.blend = static_cast<int16_t>(k % 2);
    }
    e->frame[f].value[kEffectFrameDuration] = static_cast<int16_t>(f);
    e->frame[f].value[kEffectFrameScreen] = 2;
  }
  e->pictureCount = elements;
  return e;
}

TEST(EffectFile, WriterAndReaderAgree) {
  auto e = std::make_unique<_SKILLEFFECTFILE>();
  auto back = std::make_unique<_SKILLEFFECTFILE>();
  for (int frames : {1, 2, 100}) {
    SCOPED_TRACE(frames);
    // 100 frames of 30 elements are the most the reader keeps, so the last run tests the full
    // store.
    SampleEffect(e.get(), frames, frames == 100 ? 30 : 3);
    DataFileWriter w;
    WriteSkillEffect(w, *e);
    DataFileCtrl r;
    r.OpenMemory(w.Bytes(), false);
    ReadSkillEffect(r, back.get());
    EXPECT_EQ(std::memcmp(back.get(), e.get(), sizeof(_SKILLEFFECTFILE)), 0);
  }
}

// Raw effect bytes with F = frames - 1, `elements` per frame, `extras` extra values per element and
// picture count `pictures`.
DataFileWriter RawEffect(int frames, int elements, int extras, int pictures) {
  DataFileWriter w;
  w.WriteShort(0);
  w.WriteShort(0);
  w.WriteShort(static_cast<int16_t>(frames - 1));
  for (int f = 0; f < frames; ++f) {
    w.WriteShort(static_cast<int16_t>(elements));
    for (int k = 0; k < elements; ++k) {
      // Nine values come before the extra ones and three after them. A reader that skips too few
      // or too many extras misreads everything that follows.
      for (int i = 0; i < 9; ++i) w.WriteShort(static_cast<int16_t>(k));
      w.WriteShort(static_cast<int16_t>(extras));
      for (int i = 0; i < extras; ++i) w.WriteShort(static_cast<int16_t>(100 + i));
      w.WriteShort(0);
      w.WriteShort(0);
      w.WriteShort(1);
    }
    // All seven values carry the frame number, which lets a test tell whether it reached the right
    // frame.
    for (int i = 0; i < 7; ++i) w.WriteShort(static_cast<int16_t>(f));
  }
  w.WriteInt(pictures);
  return w;
}

TEST(EffectFile, OversizedEffectsStayInsideTheStoreAndKeepTheirTrailer) {
  struct Case {
    const char* what;
    int frames, elements, extras, pictures;
    int wantF, wantFrames, wantElements, wantExtras, wantPictures;
  };
  // With 102 frames the file says 101; the reader keeps 100 and lowers frameCount to 99 to match.
  // Picture counts are held between 0 and 30, so 31 becomes 30 and -4 becomes 0.
  const Case cases[] = {
      {"102 frames", 102, 1, 0, 5, 99, 100, 1, 0, 5},
      {"31 elements", 2, 31, 1, 6, 1, 2, 30, 1, 6},
      {"21 extra values", 2, 2, 21, 7, 1, 2, 2, 20, 7},
      {"31 pictures", 2, 1, 0, 31, 1, 2, 1, 0, 30},
      {"negative pictures", 2, 1, 0, -4, 1, 2, 1, 0, 0},
  };
  auto e = std::make_unique<_SKILLEFFECTFILE>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DataFileWriter w = RawEffect(c.frames, c.elements, c.extras, c.pictures);
    DataFileCtrl r;
    r.OpenMemory(w.Bytes(), false);
    ReadSkillEffect(r, e.get());
    EXPECT_EQ(e->frameCount, c.wantF);
    EXPECT_EQ(e->framesRead, c.wantFrames);
    // Frame 1 is checked because it lies behind frame 0: it reads correctly only if the surplus
    // elements and extras of frame 0 were stepped over.
    EXPECT_EQ(e->frame[1].elemCount, c.wantElements);
    EXPECT_EQ(e->frame[1].elem[0].extraCount, c.wantExtras);
    EXPECT_EQ(e->pictureCount, c.wantPictures);  // read after every skipped value
    EXPECT_EQ(e->frame[1].value[6], 1);
    // Even values that are not stored must be consumed, up to the last byte.
    EXPECT_EQ(r.GetPos(), r.GetSize());
  }
}

}  // namespace
