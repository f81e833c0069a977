/*
 * Checks the built assets on disk against the manifest and the art tool's layout record. LoadList
 * supplies the names that must exist; ReadLayoutRecord supplies the rectangles, which are compared
 * with what the game's own reader returns and with the size of the picture. The fixture first
 * points the file layer at the asset folder, because DataFileCtrl is given names relative to it.
 * Findings are mostly gathered in lists and reported at the end, so one run can show many broken
 * assets.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include "AssetFiles.h"
#include "data/DataFileCtrl.h"
#include "gfx/AniFormat.h"
#include "platform/Files.h"

namespace {

using namespace assetcheck;

// The unit list is set before Load, so that units.txt stands for the generals of the compiled
// content. EXPECT is used because a gtest ASSERT cannot return from a function with a result;
// after a failed load the caller goes on with whatever was read.
manifest::Manifest LoadList() {
  manifest::Manifest m;
  m.SetListFile("units.txt", ContentUnitList());
  std::string error;
  EXPECT_TRUE(m.Load(ManifestDir(), error)) << error;
  return m;
}

// The frame count is the first short of an .ani file. A file that cannot be opened gives -1, which
// keeps it apart from a list with 0 frames.
int AniCount(const std::string& name) {
  DataFileCtrl reader;
  if (!reader.OpenReverseEndian((name + ".ani").c_str())) return -1;
  return reader.ReadShort();
}

// Prints at most 30 names to keep a failure readable: 34 names give 30 lines and "... and 4 more".
std::string Join(const std::vector<std::string>& names) {
  std::string out;
  for (size_t i = 0; i < names.size() && i < 30; ++i) out += "  " + names[i] + "\n";
  if (names.size() > 30) out += "  ... and " + std::to_string(names.size() - 30) + " more\n";
  return out;
}

class AssetFolder : public testing::Test {
 protected:
  void SetUp() override { FilesSetAssetRoot(AssetDir()); }
};

TEST_F(AssetFolder, HoldsEveryListedAsset) {
  manifest::Manifest list = LoadList();
  std::vector<std::string> missing, shortLists;
  size_t checked = 0;
  for (const manifest::Asset& a : list.All()) {
    ++checked;
    const std::string& type = a.entry->type;
    if (type == "sound") {
      if (!Exists("sound/" + a.name + ".mp3")) missing.push_back("sound/" + a.name + ".mp3");
      // A sound always needs its .mp3; an ext key in the manifest asks for a second file with that
      // ending as well.
      auto ext = a.entry->keys.find("ext");
      if (ext != a.entry->keys.end() && !Exists("sound/" + a.name + "." + ext->second))
        missing.push_back("sound/" + a.name + "." + ext->second);
      continue;
    }
    if (!Exists(a.name + ".png")) missing.push_back(a.name + ".png");
    if (type != "sheet") continue;
    int count = AniCount(a.ani);
    if (count < 0) missing.push_back(a.ani + ".ani");
    else if (count < a.entry->frames)
      shortLists.push_back(a.ani + ".ani has " + std::to_string(count) + " frames, needs " +
                           std::to_string(a.entry->frames));
  }
  // Guards against an empty or cut-off manifest, with which the two checks below would pass
  // without having looked at much.
  EXPECT_GT(checked, 1000u);
  EXPECT_TRUE(missing.empty()) << missing.size() << " missing:\n" << Join(missing);
  EXPECT_TRUE(shortLists.empty()) << Join(shortLists);
}

TEST_F(AssetFolder, FrameListsReadBackAsDrawnAndLieInsideTheirPictures) {
  std::map<std::string, std::vector<Rect>> meant = ReadLayoutRecord();
  ASSERT_GT(meant.size(), 300u) << "no layout record at " << LayoutRecord();
  // Frame list -> picture, from the manifest (two-name sheets share one picture).
  std::map<std::string, std::string> picture;
  manifest::Manifest list = LoadList();
  for (const manifest::Asset& a : list.All())
    if (a.entry->type == "sheet") picture[a.ani] = a.name;
  std::vector<std::string> wrong;
  for (const auto& [name, frames] : meant) {
    DataFileCtrl reader;
    ASSERT_EQ(reader.OpenReverseEndian((name + ".ani").c_str()), 1) << name;
    int count = reader.ReadShort();
    std::vector<AniFrame> read = ReadAniFrames(reader, count);
    // The reader must stand exactly at the end of the file after the last frame, so surplus bytes
    // count as an error even when the number of frames is right.
    if (read.size() != frames.size() || reader.GetPos() != reader.GetSize()) {
      wrong.push_back(name + ": frame count or length differs");
      continue;
    }
    int pw = 0, ph = 0;
    // A frame list that no sheet entry names gets an empty picture name from the map lookup, and
    // is then reported here as unreadable.
    if (!PngSize(picture[name] + ".png", pw, ph)) {
      wrong.push_back(name + ": picture " + picture[name] + ".png unreadable");
      continue;
    }
    for (size_t i = 0; i < frames.size(); ++i) {
      const Rect& r = frames[i];
      const int16_t* v = read[i].v;
      // The six shorts of a frame are stored in the order x, y, w, h, hx, hy. The bounds test
      // below uses the layout's rectangle, which by then is known to equal the one read.
      if (v[0] != r.x || v[1] != r.y || v[2] != r.w || v[3] != r.h || v[4] != r.hx || v[5] != r.hy)
        wrong.push_back(name + " frame " + std::to_string(i) + " differs from the layout");
      else if (r.w <= 0 || r.h <= 0 || r.x < 0 || r.y < 0 || r.x + r.w > pw || r.y + r.h > ph)
        wrong.push_back(name + " frame " + std::to_string(i) + " lies outside its picture");
    }
  }
  EXPECT_TRUE(wrong.empty()) << Join(wrong);
}

// Where a frame lands on the 800 x 480 screen when drawn at (x, y).
struct Placement {
  const char* sheet;
  // The frame index, then the point at which the frame is drawn. That point may lie off screen, as
  // the -155 of the option button does.
  int frame, x, y;
  int left, top, right, bottom;  // screen area the frame must cover (touch area or cut-out)
};

TEST_F(AssetFolder, FramesCoverTheAreasTheScreensTouch) {
  const Placement cases[] = {
      {"common/loading2", 21, 400, 220, 371, 256, 421, 295},     // matchmaking cancel
      {"commandcenter/cp", 15, 400, 240, 390, 160, 712, 228},    // list row 0
      {"commandcenter/cp", 15, 400, 308, 390, 228, 712, 296},    // list row 1
      {"common/pop1", 1, 400, 300, 260, 290, 380, 310},          // confirm, left of centre
      {"common/pop1", 2, 400, 300, 420, 290, 540, 310},          // cancel, right of centre
      {"lobby/lobbyicon", 22, -155, 266, 10, 420, 60, 460},      // option button, on screen
      {"formation/formation", 20, 400, 242, 400, 72, 792, 130},  // owned row at the list top
      {"achieve/achieve", 3, 392, 240, 282, 118, 724, 194},      // achievement row 0 in its clip
      {"hotel/hotel", 4, 400, 240, 60, 100, 740, 190},           // hotel row 0 in its list box
      {"face/rect/100", 0, 222, 198, 190, 129, 254, 198},        // collection face fills its cell
  };
  std::map<std::string, std::vector<Rect>> meant = ReadLayoutRecord();
  for (const Placement& c : cases) {
    const std::vector<Rect>& frames = meant[c.sheet];
    // The map lookup yields an empty list for an unknown sheet, so this stops the test before the
    // frame is indexed.
    ASSERT_GT(frames.size(), static_cast<size_t>(c.frame)) << c.sheet;
    const Rect& r = frames[static_cast<size_t>(c.frame)];
    // The frame's own point (hx, hy) lands on the drawing position, so the top left corner is the
    // position minus that point. List row 0, drawn at (400, 240), must start at or before (390,
    // 160), which needs hx of at least 10 and hy of at least 80.
    int left = c.x - r.hx, top = c.y - r.hy;
    EXPECT_LE(left, c.left) << c.sheet << " " << c.frame;
    EXPECT_LE(top, c.top) << c.sheet << " " << c.frame;
    EXPECT_GE(left + r.w, c.right) << c.sheet << " " << c.frame;
    EXPECT_GE(top + r.h, c.bottom) << c.sheet << " " << c.frame;
  }
  // Town buildings are cut-outs drawn at fixed points: each must lie inside the town picture.
  const int buildings[][3] = {{0, 647, 240}, {1, 272, 240}, {2, 272, 240}, {3, 400, 240},
                              {4, 400, 240}, {5, 400, 240}, {6, 400, 240}, {53, 400, 240}};
  const std::vector<Rect>& icons = meant["lobby/lobbyicon"];
  // 53 is the highest building frame used, so the list needs at least 54 entries.
  ASSERT_GT(icons.size(), 53u);
  for (const auto& b : buildings) {
    const Rect& r = icons[static_cast<size_t>(b[0])];
    int left = b[1] - r.hx, top = b[2] - r.hy;
    EXPECT_TRUE(left >= 0 && top >= 0 && left + r.w <= 800 && top + r.h <= 480) << "building frame " << b[0];
  }
}

TEST_F(AssetFolder, SoundsOpenAsEffectsAndMusic) {
  ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
  // The device must be open before the loads, because SDL_mixer converts effects to its format.
  // From here on failures are collected instead of asserted, so that the audio is closed again at
  // the end.
  ASSERT_EQ(Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
  std::vector<std::string> failed;
  manifest::Manifest list = LoadList();
  for (const manifest::Asset& a : list.All()) {
    if (a.entry->type != "sound") continue;
    std::string path = AssetDir() + "/sound/" + a.name + ".mp3";
    // Read through memory as the game does, so the decoder is picked by the bytes.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromFile(path.c_str(), "rb"), 1);
    // The last argument hands the stream over to the mixer, so the effect and the music each need
    // to open the file for themselves.
    Mix_Music* music = Mix_LoadMUS_RW(SDL_RWFromFile(path.c_str(), "rb"), 1);
    if (!chunk || !music) failed.push_back(a.name + ": " + Mix_GetError());
    if (chunk) {
      // alen is the decoded size in bytes. At 22050 Hz, two channels and 16 bits, a second takes
      // 88200 bytes, so 1000 bytes are about 11 ms.
      if (chunk->alen < 1000) failed.push_back(a.name + ": almost empty");
      Mix_FreeChunk(chunk);
    }
    if (music) Mix_FreeMusic(music);
  }
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  EXPECT_TRUE(failed.empty()) << Join(failed);
}

}  // namespace
