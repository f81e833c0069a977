#pragma once
// The window, the GL context and the event pump. Events are handed to an IAppHandler in the shapes
// the module expects: sets of touches in the 800 x 480 design space (y up), the device back key,
// focus loss, background and foreground, and text for the edit box.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Renderer.h"

struct TouchPoint {
  int id = 0;       // finger id: 0 for the mouse, small numbers for touch fingers
  float x = 0, y = 0;  // design space, origin bottom-left
};

class IAppHandler {
 public:
  virtual ~IAppHandler() = default;
  virtual void OnFrame() = 0;  // the per-frame draw callback
  virtual void OnTouchesBegan(const std::vector<TouchPoint>& touches) = 0;
  virtual void OnTouchesMoved(const std::vector<TouchPoint>& touches) = 0;
  virtual void OnTouchesEnded(const std::vector<TouchPoint>& touches) = 0;
  // The device back key. Returns true when the application should close.
  virtual bool OnBackKey() = 0;
  // Focus lost: the module pauses. Regaining focus is reported as OnEnterForeground.
  virtual void OnFocusLost() = 0;
  virtual void OnEnterBackground() = 0;
  virtual void OnEnterForeground() = 0;
  virtual void OnTextInput(const std::string& text) = 0;
  // The input method's text being composed (not yet typed); empty when the composition ends.
  virtual void OnTextEditing(const std::string& composition) {}
  // Keys of the edit box while text input is on.
  enum class EditKey { Done, Backspace };
  virtual void OnEditKey(EditKey key) {}
  // The window went into or out of fullscreen by the player's key (F11, Alt+Enter).
  virtual void OnFullscreenChanged(bool fullscreen) {}
  // True once the module asked the application to end.
  virtual bool WantsQuit() = 0;
};

struct AppConfig {
  bool headless = false;  // offscreen video driver, dummy audio, no vsync pacing
  int windowWidth = 800;
  int windowHeight = 480;
  // Windowed runs: make the first window the largest whole multiple of the size above that fits
  // the screen's usable area.
  bool fitToScreen = false;
  bool fullscreen = false;  // start in fullscreen (the desktop's resolution)
  std::string title = "Stone Harbors";
  // The window icon as RGBA rows, top row first; empty for none.
  std::vector<uint8_t> iconRgba;
  int iconWidth = 0, iconHeight = 0;
};

// The smallest window the player can shrink to: half the design size, still readable.
constexpr int kMinWindowWidth = 400;
constexpr int kMinWindowHeight = 240;

// The largest whole scale of a base size that fits an area with room for the window's frame
// (at least 1, even on a smaller screen).
int WindowScaleToFit(int areaWidth, int areaHeight, int baseWidth, int baseHeight);

// What a window showed at the end of a frame (RunFrame's capture).
struct WindowPixels {
  int width = 0, height = 0;  // drawable pixels
  std::vector<uint8_t> rgba;  // top row first
};

class App {
 public:
  App() = default;
  App(const App&) = delete;
  App& operator=(const App&) = delete;
  ~App();

  bool Init(const AppConfig& config);
  void Shutdown();

  // Reads pending window events and hands them to the handler. Returns false when the window closed.
  bool PumpEvents(IAppHandler& handler);
  // One frame: the handler's frame callback between the renderer's begin and present. With a
  // capture, the window's drawable as presented is read back before it is shown.
  void RunFrame(IAppHandler& handler, WindowPixels* capture = nullptr);
  // Runs frames at 60 Hz until the handler wants to quit or the window closes (windowed use).
  void RunLoop(IAppHandler& handler);

  Renderer& GetRenderer() { return renderer_; }
  bool IsHeadless() const { return config_.headless; }
  bool IsFullscreen() const;
  void SetFullscreen(bool on);
  // Text input (and the input method) on while an edit box wants typing; off otherwise.
  void SetTextInput(bool on);
  // The window's size in window coordinates (what mouse positions are given in).
  void WindowSize(int* w, int* h) const;
  // Converts a window position (pixels, top-left origin) to the design space.
  TouchPoint WindowToDesign(int id, float wx, float wy) const;

 private:
  int FingerSlot(int64_t fingerId);
  bool HandleKey(const void* keyEvent, IAppHandler& handler);  // false: not one of the window's keys
  void SetIcon();

  AppConfig config_;
  void* window_ = nullptr;     // SDL_Window*
  void* glContext_ = nullptr;  // SDL_GLContext
  Renderer renderer_;
  bool mouseDown_ = false;
  bool quit_ = false;
  bool minimized_ = false;
  bool focusLost_ = false;
  bool textInput_ = true;  // SDL starts with text input on
  std::vector<int64_t> fingers_;  // SDL finger ids by slot
};
