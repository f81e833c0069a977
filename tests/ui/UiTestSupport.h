#pragma once
// Shared pieces of the control-table and popup tests: a folder of test sheets loaded into the
// sprite slots the controls use, and a screen that records its messages and forwards the popup
// buttons the way every screen does.
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "RunProgram.h"
#include "gfx/AniFormat.h"
#include "gfx/Graphics.h"
#include "gfx/PopupCtrl.h"
#include "platform/Files.h"
#include "platform/Renderer.h"
#include "core/IProcess.h"

// Sheet slots of the tests.
constexpr int kTestButtonSlot = 200;  // frame 0: 100 x 50, hot spot in the middle

struct TestFrame {
  int w, h, hx, hy;
};

// Writes "<name>.ani" (and, with a colour, a solid "<name>.png") into the asset folder and loads it.
inline void LoadTestSheet(const std::string& dir, int slot, const std::string& name,
                          const std::vector<TestFrame>& frames, const RgbaColor* colour = nullptr) {
  std::vector<AniFrame> ani;
  int sheetW = 0, sheetH = 1;
  for (const TestFrame& f : frames) {
    AniFrame a;
    a.v[0] = static_cast<int16_t>(sheetW);
    a.v[1] = 0;
    a.v[2] = static_cast<int16_t>(f.w);
    a.v[3] = static_cast<int16_t>(f.h);
    a.v[4] = static_cast<int16_t>(f.hx);
    a.v[5] = static_cast<int16_t>(f.hy);
    ani.push_back(a);
    sheetW += f.w;
    sheetH = std::max(sheetH, f.h);
  }
  std::filesystem::create_directories(std::filesystem::path(dir + "/" + name).parent_path());
  std::vector<uint8_t> bytes = WriteAniFile(ani);
  std::ofstream(dir + "/" + name + ".ani", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (colour) {
    std::vector<uint8_t> rgba(static_cast<size_t>(sheetW) * sheetH * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
      rgba[i] = colour->r;
      rgba[i + 1] = colour->g;
      rgba[i + 2] = colour->b;
      rgba[i + 3] = colour->a;
    }
    WritePng(dir + "/" + name + ".png", rgba, sheetW, sheetH);
  }
  g_Grp->LoadSprite(slot, name.c_str());
}

// The sheets the tests press: a plain button and the popup sheet. On the popup sheet, at (400, 300)
// the confirm button covers 290 < x < 390 and the cancel button 410 < x < 510 (280 < y < 320); the
// single OK button at (490, 300) covers 380 < x < 480.
class UiSheets {
 public:
  explicit UiSheets(const RgbaColor* popupColour = nullptr) {
    dir_ = MakeTempDir("uitest");
    oldRoot_ = FilesAssetRoot();
    FilesSetAssetRoot(dir_);
    LoadTestSheet(dir_, kTestButtonSlot, "uitest/button", {{100, 50, 50, 25}});
    LoadTestSheet(dir_, kPopupSlot, "uitest/pop1", {{400, 240, 200, 120}, {100, 40, 110, 20}, {100, 40, -10, 20}},
                  popupColour);
  }
  ~UiSheets() {
    g_Grp->UnloadSprite(kTestButtonSlot);
    g_Grp->UnloadSprite(kPopupSlot);
    FilesSetAssetRoot(oldRoot_);
    std::filesystem::remove_all(dir_);
  }

 private:
  std::string dir_, oldRoot_;
};

using Message = std::tuple<int, int, int, int>;

// A screen that records SendMess and forwards popup buttons 9000..9019 to the popup stack.
class MessageScreen : public IProcess {
 public:
  void Draw() override {}
  void Process() override {}
  void Init() override {}
  void Free() override {}
  void TouchIn(int x, int y, int) override { touches.push_back("in " + std::to_string(x) + " " + std::to_string(y)); }
  void TouchOut(int x, int y, int) override { touches.push_back("out " + std::to_string(x) + " " + std::to_string(y)); }
  void TouchMove(int x, int y, int) override {
    touches.push_back("move " + std::to_string(x) + " " + std::to_string(y));
  }
  int SendMess(int code, int a, int b, int c) override {
    messages.emplace_back(code, a, b, c);
    if (code == 0 && a >= kPopupConfirmId && a < kPopupConfirmId + 20 && g_PopupCtrl)
      g_PopupCtrl->Excute(a - kPopupConfirmId);
    return 0;
  }
  std::vector<Message> messages;
  std::vector<std::string> touches;
};
