// The window around the picture: letterbox bars when the window's shape differs from the design's,
// positions mapped through them, the first window's scale and the fullscreen keys.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/App.h"

namespace {
TEST(LetterboxTest, FitsTheDesignAspectCentred) {
  struct Case {
    int w, h;
    ViewportRect want;
  } cases[] = {
      {800, 480, {0, 0, 800, 480}},      {1600, 960, {0, 0, 1600, 960}},
      {1000, 480, {100, 0, 800, 480}},   {800, 600, {0, 60, 800, 480}},
      {1920, 1080, {60, 0, 1800, 1080}}, {1280, 1024, {0, 128, 1280, 768}},
      {401, 240, {0, 0, 400, 240}},      {1, 1000, {0, 499, 1, 1}},
      {0, 480, {0, 0, 0, 0}},            {800, -1, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    ViewportRect r = FitDesignViewport(c.w, c.h);
    EXPECT_EQ(r.x, c.want.x) << c.w << "x" << c.h;
    EXPECT_EQ(r.y, c.want.y) << c.w << "x" << c.h;
    EXPECT_EQ(r.w, c.want.w) << c.w << "x" << c.h;
    EXPECT_EQ(r.h, c.want.h) << c.w << "x" << c.h;
  }
}

TEST(WindowScaleTest, LargestWholeScaleThatFitsWithItsFrame) {
  struct Case {
    int w, h, scale;
  } cases[] = {{1920, 1050, 2}, {1366, 740, 1}, {2560, 1400, 2}, {3840, 2110, 4},
               {800, 480, 1},   {640, 400, 1},  {0, 0, 1}};
  for (const Case& c : cases) EXPECT_EQ(WindowScaleToFit(c.w, c.h, 800, 480), c.scale) << c.w << "x" << c.h;
}

// Paints the whole design space white, so whatever is not white in the window is a bar.
class WhiteFrames : public IAppHandler {
 public:
  explicit WhiteFrames(App& app) : app_(app) {}
  void OnFrame() override { app_.GetRenderer().FillRect(0, 0, kDesignWidth, kDesignHeight, RgbaColor{}); }
  void OnTouchesBegan(const std::vector<TouchPoint>&) override {}
  void OnTouchesMoved(const std::vector<TouchPoint>&) override {}
  void OnTouchesEnded(const std::vector<TouchPoint>&) override {}
  bool OnBackKey() override { return false; }
  void OnFocusLost() override {}
  void OnEnterBackground() override {}
  void OnEnterForeground() override {}
  void OnTextInput(const std::string&) override {}
  bool WantsQuit() override { return false; }
  void OnFullscreenChanged(bool on) override { changes.push_back(on); }
  std::vector<bool> changes;

 private:
  App& app_;
};

bool White(const WindowPixels& p, int x, int y) {
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(p.width) + static_cast<size_t>(x)) * 4;
  return p.rgba[i] > 250 && p.rgba[i + 1] > 250 && p.rgba[i + 2] > 250;
}

// Counts the white pixels of one row and one column of the window.
struct Cross {
  int rowWhite = 0, colWhite = 0, rowFirst = -1, colFirst = -1;
};
Cross Measure(const WindowPixels& p) {
  Cross c;
  for (int x = 0; x < p.width; ++x)
    if (White(p, x, p.height / 2)) {
      if (c.rowFirst < 0) c.rowFirst = x;
      ++c.rowWhite;
    }
  for (int y = 0; y < p.height; ++y)
    if (White(p, p.width / 2, y)) {
      if (c.colFirst < 0) c.colFirst = y;
      ++c.colWhite;
    }
  return c;
}

TEST(WindowTest, ResizedWindowShowsThePictureBetweenBars) {
  // The offscreen driver keeps the GL surface of the window's first size, so the window starts
  // large and shrinks: every later drawable is the surface's bottom-left part, read as it is.
  App app;
  AppConfig config;
  config.headless = true;
  config.windowWidth = 1200;
  config.windowHeight = 800;
  ASSERT_TRUE(app.Init(config));
  WhiteFrames handler(app);
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  ASSERT_NE(window, nullptr);

  struct Case {
    int w, h;
    int rowFirst, rowWhite, colFirst, colWhite;
  } cases[] = {
      {1200, 800, 0, 1200, 40, 720},  // the first size, taller than the design
      {800, 480, 0, 800, 0, 480},     // the design size: no bars
      {1000, 480, 100, 800, 0, 480},  // wider: bars left and right
      {800, 600, 0, 800, 60, 480},    // taller: bars above and below
      {600, 600, 0, 600, 120, 360},   // smaller and squarer: scaled down, bars above and below
  };
  for (const Case& c : cases) {
    SDL_SetWindowSize(window, c.w, c.h);
    app.PumpEvents(handler);
    WindowPixels shot;
    app.RunFrame(handler, &shot);
    ASSERT_EQ(shot.width, c.w);
    ASSERT_EQ(shot.height, c.h);
    ASSERT_EQ(shot.rgba.size(), static_cast<size_t>(c.w) * static_cast<size_t>(c.h) * 4);
    Cross m = Measure(shot);
    EXPECT_EQ(m.rowFirst, c.rowFirst) << c.w << "x" << c.h;
    EXPECT_EQ(m.rowWhite, c.rowWhite) << c.w << "x" << c.h;
    EXPECT_EQ(m.colFirst, c.colFirst) << c.w << "x" << c.h;
    EXPECT_EQ(m.colWhite, c.colWhite) << c.w << "x" << c.h;
  }

  // Positions in the 1000 x 480 window: the picture's middle, its corners, and the bars count as
  // the nearest edge (design y is up).
  SDL_SetWindowSize(window, 1000, 480);
  struct Point {
    float wx, wy, x, y;
  } points[] = {{500, 240, 400, 240}, {100, 0, 0, 480}, {900, 480, 800, 0}, {20, 100, 0, 380}, {990, 100, 800, 380}};
  for (const Point& p : points) {
    TouchPoint t = app.WindowToDesign(0, p.wx, p.wy);
    EXPECT_FLOAT_EQ(t.x, p.x) << p.wx << "," << p.wy;
    EXPECT_FLOAT_EQ(t.y, p.y) << p.wx << "," << p.wy;
  }
}

void PressKey(SDL_Keycode sym, Uint16 mod, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.repeat = repeat;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  SDL_PushEvent(&e);
}

TEST(WindowTest, F11AndAltEnterToggleFullscreenOncePerPress) {
  App app;
  AppConfig config;
  config.headless = true;
  ASSERT_TRUE(app.Init(config));
  WhiteFrames handler(app);
  PressKey(SDLK_F11, KMOD_NONE);
  PressKey(SDLK_F11, KMOD_NONE, 1);  // auto-repeat of the held key: no second toggle
  app.PumpEvents(handler);
  EXPECT_TRUE(app.IsFullscreen());
  PressKey(SDLK_RETURN, KMOD_LALT);
  app.PumpEvents(handler);
  EXPECT_FALSE(app.IsFullscreen());
  PressKey(SDLK_RETURN, KMOD_NONE);  // Enter alone is the game's
  PressKey(SDLK_KP_ENTER, KMOD_RALT);
  app.PumpEvents(handler);
  EXPECT_TRUE(app.IsFullscreen());
  EXPECT_EQ(handler.changes, (std::vector<bool>{true, false, true}));
}
}  // namespace
