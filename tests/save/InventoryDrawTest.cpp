// Item pictures on screen: centred on the given point, scaled, and with a colour effect.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "HeadlessGL.h"
#include "data/DataFileWriter.h"
#include "data/ItemTableFile.h"
#include "gfx/Graphics.h"
#include "platform/Files.h"
#include "platform/Renderer.h"
#include "save/Inventory.h"

// Builds a temporary asset folder holding one opaque red 20x20 picture and a two-item table, loads
// it through CInventory::Load, and judges DrawItem by the pixels read back from the screen.
TEST(InventoryDraw, ItemPictureIsCentredScaledAndTinted) {
  HeadlessApp();
  char tmpl[] = "/tmp/itemdraw-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::string dir = tmpl;
  const std::string oldRoot = FilesAssetRoot();
  // The asset root is global, so it must point at the folder before Load resolves its relative
  // path, and the old root is put back at the end.
  FilesSetAssetRoot(dir);
  std::filesystem::create_directories(dir + "/item");
  std::vector<uint8_t> red(20 * 20 * 4);
  for (size_t i = 0; i < red.size(); i += 4) {
    red[i] = 255;
    red[i + 3] = 255;
  }
  ASSERT_TRUE(WritePng(dir + "/item/5.png", red, 20, 20));
  _ITEMINFO items[2];
  std::memset(items, 0, sizeof(items));
  items[0].num[kItemNumId] = 100;
  items[0].num[kItemNumImage] = 5;
  items[1].num[kItemNumId] = 101;
  items[1].num[kItemNumImage] = 6;  // no such picture file
  DataFileWriter w;
  WriteItemTable(w, items, 2);
  ASSERT_TRUE(w.SaveTo(dir + "/item/item.itm"));

  Graphics* oldGrp = g_Grp;
  auto grp = std::make_unique<Graphics>();
  g_Grp = grp.get();
  auto inv = std::make_unique<CInventory>();
  inv->Load("item/item.itm");
  Renderer& renderer = HeadlessApp().GetRenderer();
  // Each frame starts from black, so a channel of 0 at a tested pixel means no red or blue reached
  // it. Items 101 and 999 have nothing to show and are drawn well away from the tested pixels.
  auto frame = [&](float scale, int flag1, int flag2) {
    renderer.BeginFrame();
    renderer.FillRect(0, 0, kDesignWidth, kDesignHeight, RgbaColor{0, 0, 0, 255}, BlendMode::Straight);
    inv->DrawItem(100, 400, 240, scale, flag1, flag2);
    inv->DrawItem(101, 100, 100, 1.0f, 0, 0);
    inv->DrawItem(999, 200, 100, 1.0f, 0, 0);
    return ReadScreenPixels();
  };

  // Centred on (400, 240), 20 pixels cover x 390 to 409 and y 230 to 249: 391 and 408 lie just
  // inside, 388 and 411 just outside.
  ScreenPixels px = frame(1.0f, 0, 0);
  EXPECT_EQ(255, px.At(391, 231).r);
  EXPECT_EQ(255, px.At(408, 248).r);
  EXPECT_EQ(0, px.At(388, 240).r);
  EXPECT_EQ(0, px.At(411, 240).r);

  // At double size the picture is 40 pixels wide and starts at x 380, so 382 is covered and 378 is
  // not.
  px = frame(2.0f, 0, 0);
  EXPECT_EQ(255, px.At(382, 240).r);
  EXPECT_EQ(0, px.At(378, 240).r);

  px = frame(1.0f, 0x10000100, 255);  // solid blue
  EXPECT_EQ(0, px.At(400, 240).r);
  EXPECT_EQ(255, px.At(400, 240).b);

  g_Grp = nullptr;
  inv->DrawItem(100, 400, 240, 1.0f, 0, 0);  // no drawing layer: nothing happens
  g_Grp = grp.get();

  inv.reset();  // releases the pictures while the drawing layer exists
  g_Grp = oldGrp;
  grp.reset();
  FilesSetAssetRoot(oldRoot);
  std::filesystem::remove_all(dir);
}
