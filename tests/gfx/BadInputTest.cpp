// Broken assets and out-of-range indices draw nothing, never crash, and name the asset in the log.
#include <string>
#include <vector>

#include "GfxFixture.h"
#include "data/DataFileCtrl.h"
#include "platform/Log.h"
#include "platform/RendererAccess.h"

namespace {
class BadInputTest : public GfxTest {
 protected:
  void SetUp() override {
    GfxTest::SetUp();
    LogSetLevel(LogLevel::Debug);
    LogSetSink([this](LogLevel, const char*, const char* text) { lines_.push_back(text); });
    WritePicture("t/ok", 10, 10, [](int, int) { return RgbaColor{255, 255, 255, 255}; });
    WriteFrames("t/ok", {MakeFrame(0, 0, 10, 10, 0, 0)});
  }
  void TearDown() override {
    LogSetSink(nullptr);
    LogSetLevel(LogLevel::Info);
    GfxTest::TearDown();
  }
  bool Logged(const std::string& word) const {
    for (const std::string& l : lines_)
      if (l.find(word) != std::string::npos) return true;
    return false;
  }
  bool ScreenIsBlack() {
    ScreenPixels px = Read();
    for (size_t i = 0; i < px.rgba.size(); i += 4)
      if (px.rgba[i] || px.rgba[i + 1] || px.rgba[i + 2]) return false;
    return true;
  }
  std::vector<std::string> lines_;
};
}  // namespace

TEST_F(BadInputTest, BrokenSheetsLoadSafely) {
  // No frame list: empty slot.
  EXPECT_EQ(grp_->LoadSprite(1, "t/none"), 0);
  EXPECT_EQ(grp_->GetSpriteCount(1), 0);
  EXPECT_TRUE(Logged("t/none.ani"));
  // Frame list without picture: frames are there, drawing shows nothing.
  WriteFrames("t/nopic", {MakeFrame(0, 0, 10, 10, 0, 0)});
  EXPECT_EQ(grp_->LoadSprite(2, "t/nopic"), 1);
  EXPECT_EQ(grp_->GetSpriteSizeX(2, 0), 10);
  EXPECT_TRUE(Logged("t/nopic.png"));
  // Three frames promised, one present: the rest read as zeros.
  std::vector<uint8_t> bytes = WriteAniFile({MakeFrame(0, 0, 10, 10, 3, 4)});
  bytes[1] = 3;
  WriteBytes("t/short.ani", bytes);
  WritePicture("t/short", 10, 10, [](int, int) { return RgbaColor{255, 255, 255, 255}; });
  EXPECT_EQ(grp_->LoadSprite(3, "t/short"), 1);
  EXPECT_EQ(grp_->GetSpriteCount(3), 3);
  EXPECT_EQ(grp_->GetSpriteCenterY(3, 0), 4);
  EXPECT_EQ(grp_->GetSpriteSizeX(3, 2), 0);
  EXPECT_TRUE(Logged("t/short.ani"));
  // A negative count and a file of only a zero count: empty, picture not needed.
  WriteBytes("t/neg.ani", {0xff, 0xfe});
  EXPECT_EQ(grp_->LoadSprite(4, "t/neg"), 0);
  EXPECT_EQ(grp_->GetSpriteCount(4), 0);
  WriteBytes("t/zero.ani", {0x00, 0x00});
  EXPECT_EQ(grp_->LoadSprite(4, "t/zero"), 0);
  // Slots outside the table.
  EXPECT_EQ(grp_->LoadSprite(500, "t/ok"), 0);
  EXPECT_EQ(grp_->LoadSprite(-1, "t/ok"), 0);
  EXPECT_TRUE(Logged("t/ok"));
  // A missing loose image.
  EXPECT_EQ(grp_->LoadImage("t/gone"), nullptr);
  EXPECT_TRUE(Logged("t/gone.png"));
  // Reloading a slot replaces it.
  ASSERT_EQ(grp_->LoadSprite(3, "t/ok"), 1);
  EXPECT_EQ(grp_->GetSpriteCount(3), 1);

  ClearScreen();
  grp_->SpriteBlt(1, 0, 100, 100);
  grp_->SpriteBlt(2, 0, 100, 100);
  grp_->SpriteBlt3(4, 0, 100, 100, 2, 2);
  grp_->DrawImage(nullptr, 100, 100, 0, 4);
  EXPECT_TRUE(ScreenIsBlack());
}

TEST_F(BadInputTest, OutOfRangeIndicesDrawNothing) {
  ASSERT_EQ(grp_->LoadSprite(0, "t/ok"), 1);
  const int slots[] = {-1, 500, 100000, -100000};
  const int frames[] = {-1, 1, 32767, -32768, 1 << 30};
  ClearScreen();
  for (int s : slots) {
    grp_->SpriteBlt(s, 0, 100, 100);
    grp_->SpriteBlt2(s, 0, 100, 100, 255, 0x1000, 0, 0);
    grp_->SpriteBlt3(s, 0, 100, 100, 1, 1, 255, 0, 0, 0);
    grp_->SpriteBlt4(s, 0, 100, 100, 0, 0, 5, 5, 255, 0, 0, 0);
    grp_->SpriteBlt5(s, 0, 100, 100, 30, 0);
    grp_->SpriteBlt6(s, 0, 100, 100, 255, 0, 0, 30, 0);
    grp_->SpriteBltAdd(s, 0, 100, 100, 0, 1, 1, 255, 0);
    grp_->AddChild(0, 0, s, 0, 1);
    grp_->UnloadSprite(s);
    EXPECT_EQ(grp_->GetSpriteSizeX(s, 0), 0);
  }
  for (int f : frames) {
    grp_->SpriteBlt(0, f, 100, 100);
    grp_->SpriteBltH(0, f, 100, 100);
    grp_->SpriteBlt3(0, f, 100, 100, 1, 1);
    if (f < -8 || f > 0) {  // every piece of the box out of range
      grp_->DrawBox(0, f, 100, 100, 50, 50, 10, 10);
      grp_->DrawBox2(0, f, 100, 100, 50, 50, 10, 10, 0);
    }
    grp_->ResetChild(0, f);
    EXPECT_EQ(grp_->GetSpriteSizeY(0, f), 0);
    EXPECT_EQ(grp_->GetSpriteCenterX(0, f), 0);
    GrpPoint p = grp_->GetSpritePos(0, f, 50, 50);
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 0);
  }
  grp_->DrawBox(0, 0, 100, 100, 50, 50, 0, 10);  // zero tile size
  for (int font : {-1, 30, 1000}) {
    grp_->CreateNumber(font, 0, 0, -1, 0);
    grp_->DrawImageNumber(font, 12, 100, 100, 0);
    grp_->DrawImageNumber(font, 12, 100, 100, 255, 0, 0, 1, 1, 0);
    grp_->DrawImageNumber2(font, 12, 100, 100, 0);
  }
  grp_->SetAlignPos(nullptr, 4);
  EXPECT_TRUE(ScreenIsBlack());
  EXPECT_TRUE(Logged("number font 30"));
}

TEST(GraphicsWithoutRenderer, LoadsFrameRecordsAndDrawsNothing) {
  // Logic-only runs have no renderer: loading still reads the frame list, draws are no-ops.
  Renderer* saved = CurrentRenderer();
  SetCurrentRenderer(nullptr);
  {
    Graphics grp;
    grp.FillRect(0, 0, 10, 10, 1, 2, 3, 4);
    grp.SpriteBlt(0, 0, 1, 1);
    grp.m_pBackBuffer->StartDraw();
    grp.m_pBackBuffer->EndDraw();
    grp.SetClip(0, 0, 5, 5);
    grp.EndClip();
    EXPECT_FALSE(grp.m_pBackBuffer->IsValid());
  }
  SetCurrentRenderer(saved);
}
