/*
 * Opens the SDL window with its GL ES context and turns SDL events into calls on an IAppHandler.
 * Init has to succeed before RunFrame or RunLoop, which use the window without checking it.
 * RunLoop alternates PumpEvents and RunFrame; the pump keeps the quit, minimised, focus and
 * mouse-button flags, and the loop reads the minimised one to skip drawing. Mouse and finger
 * positions both pass through WindowToDesign, so the handler sees one coordinate space whatever
 * the window's size or pixel density.
 */
#include "platform/App.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "platform/Log.h"

App::~App() { Shutdown(); }

bool App::Init(const AppConfig& config) {
  config_ = config;
  if (config.headless) {
    // The 1 overwrites a value already in the environment. SDL_Init picks the video driver, so
    // this has to come first.
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // Silent unless the environment names an audio driver itself (checks of the no-device path).
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
  }
  // Keeps SDL from making mouse events out of touches and touch events out of the mouse; either
  // would report one press twice.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
    LOG_ERROR("APP", "SDL_Init failed: %s", SDL_GetError());
    return false;
  }
  // SDL reads these attributes when it creates the window and the context, so they are set before
  // both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  Uint32 flags = SDL_WINDOW_OPENGL;
  if (!config.headless) flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  // A headless run has no screen to fill: its window keeps the configured size.
  if (!config.headless && config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  int width = config.windowWidth, height = config.windowHeight;
  SDL_Rect area;
  // If the usable bounds cannot be read, the configured size stands.
  if (config.fitToScreen && !config.headless && SDL_GetDisplayUsableBounds(0, &area) == 0) {
    const int scale = WindowScaleToFit(area.w, area.h, width, height);
    width *= scale;
    height *= scale;
  }
  SDL_Window* window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        width, height, flags);
  if (!window) {
    LOG_ERROR("APP", "cannot create the window: %s", SDL_GetError());
    return false;
  }
  SDL_SetWindowMinimumSize(window, kMinWindowWidth, kMinWindowHeight);
  // Stored before the steps that can still fail: Shutdown returns at once on a null window_, so
  // this is what lets it clean up after them. SetIcon reads it too.
  window_ = window;
  SetIcon();
  glContext_ = SDL_GL_CreateContext(window);
  if (!glContext_) {
    LOG_ERROR("APP", "cannot create a GL ES 2.0 context: %s", SDL_GetError());
    return false;
  }
  // The swap interval belongs to the current context, so it is set only once that exists.
  SDL_GL_SetSwapInterval(config.headless ? 0 : 1);
  if (!renderer_.Init()) return false;
  return true;
}

// Releases in reverse order of creation: the renderer while its context still exists, then the
// context, then the window. Clearing window_ turns a second call, such as the destructor's, into a
// no-op.
void App::Shutdown() {
  if (!window_) return;
  renderer_.Shutdown();
  if (glContext_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(glContext_));
  SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
  window_ = nullptr;
  glContext_ = nullptr;
  SDL_Quit();
}

int WindowScaleToFit(int areaWidth, int areaHeight, int baseWidth, int baseHeight) {
  // Room for the title bar and borders the window manager adds around the window.
  constexpr int kFrameAllowance = 48;
  if (baseWidth <= 0 || baseHeight <= 0) return 1;
  // Integer division drops the remainder, and the tighter direction wins. For an 800 x 480 base in
  // a 2560 x 1400 area: 2560 / 800 = 3, (1400 - 48) / 480 = 2, so the scale is 2.
  const int scale = std::min(areaWidth / baseWidth, (areaHeight - kFrameAllowance) / baseHeight);
  return std::max(1, scale);
}

void App::SetIcon() {
  // A negative size wraps to a huge value here, but the next line rejects it before the byte count
  // is compared.
  const size_t bytes = static_cast<size_t>(config_.iconWidth) * static_cast<size_t>(config_.iconHeight) * 4;
  if (config_.iconWidth <= 0 || config_.iconHeight <= 0 || config_.iconRgba.size() != bytes) return;
  // The surface borrows the pixels in config_ instead of copying them. Its pitch is four bytes a
  // pixel, with no padding between rows.
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(config_.iconRgba.data(), config_.iconWidth,
                                                         config_.iconHeight, 32, config_.iconWidth * 4,
                                                         SDL_PIXELFORMAT_RGBA32);
  if (!icon) {
    LOG_WARN("APP", "cannot make the window icon: %s", SDL_GetError());
    return;
  }
  SDL_SetWindowIcon(static_cast<SDL_Window*>(window_), icon);
  SDL_FreeSurface(icon);
}

// SDL's desktop fullscreen flag includes the SDL_WINDOW_FULLSCREEN bit, so this one test covers
// both kinds of fullscreen.
bool App::IsFullscreen() const {
  return window_ && (SDL_GetWindowFlags(static_cast<SDL_Window*>(window_)) & SDL_WINDOW_FULLSCREEN) != 0;
}

void App::SetFullscreen(bool on) {
  if (!window_ || on == IsFullscreen()) return;
  if (SDL_SetWindowFullscreen(static_cast<SDL_Window*>(window_), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    LOG_WARN("APP", "cannot %s fullscreen: %s", on ? "enter" : "leave", SDL_GetError());
}

void App::WindowSize(int* w, int* h) const {
  *w = config_.windowWidth;
  *h = config_.windowHeight;
  if (window_) SDL_GetWindowSize(static_cast<SDL_Window*>(window_), w, h);
}

// Example: a 1000 x 480 window with a 2000 x 960 drawable and a viewport of 1600 x 960 at x 200, y
// 0. Window position (250, 120) becomes pixel (500, 240); x is (500 - 200) * 800 / 1600 = 150, and
// 120 down from the top becomes y = 480 - 120 = 360.
TouchPoint App::WindowToDesign(int id, float wx, float wy) const {
  int w = 0, h = 0;
  WindowSize(&w, &h);
  int dw = w, dh = h;
  if (window_) SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &dw, &dh);
  TouchPoint t;
  t.id = id;
  // Window coordinates to drawable pixels (they differ on high-density screens), then into the
  // letterboxed picture; a position on a bar counts as the picture's nearest edge.
  const float px = w > 0 ? wx * static_cast<float>(dw) / static_cast<float>(w) : wx;
  const float py = h > 0 ? wy * static_cast<float>(dh) / static_cast<float>(h) : wy;
  const ViewportRect vp = FitDesignViewport(dw, dh);
  // An empty viewport would mean dividing by zero; the point keeps its id and stays at (0, 0).
  if (vp.w <= 0 || vp.h <= 0) return t;
  // vp.y counts up from the drawable's bottom, while window positions count down from the top;
  // this is the bar above the picture.
  const float top = static_cast<float>(dh - vp.y - vp.h);
  const float x = (px - static_cast<float>(vp.x)) * kDesignWidth / static_cast<float>(vp.w);
  const float yDown = (py - top) * kDesignHeight / static_cast<float>(vp.h);
  t.x = std::clamp(x, 0.0f, static_cast<float>(kDesignWidth));
  t.y = kDesignHeight - std::clamp(yDown, 0.0f, static_cast<float>(kDesignHeight));
  return t;
}

// True means the key is used up: PumpEvents then does not also pass Alt+Enter to the edit box as
// Done.
bool App::HandleKey(const void* keyEvent, IAppHandler& handler) {
  const SDL_KeyboardEvent& key = *static_cast<const SDL_KeyboardEvent*>(keyEvent);
  const SDL_Keycode sym = key.keysym.sym;
  const bool altEnter = (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT);
  if (sym != SDLK_F11 && !altEnter) return false;
  if (key.repeat) return true;  // a held key toggles once
  SetFullscreen(!IsFullscreen());
  // Reads the state back rather than assuming the switch worked, since SDL can refuse it.
  handler.OnFullscreenChanged(IsFullscreen());
  return true;
}

// Slots count from 1 because the mouse has id 0, and -1 marks a free one. Fingers 71 and 72 get 1
// and 2; when 71 lifts, a new finger takes 1 while 72 keeps 2.
int App::FingerSlot(int64_t fingerId) {
  auto it = std::find(fingers_.begin(), fingers_.end(), fingerId);
  if (it != fingers_.end()) return static_cast<int>(it - fingers_.begin()) + 1;
  for (size_t i = 0; i < fingers_.size(); ++i) {
    if (fingers_[i] == -1) {
      fingers_[i] = fingerId;
      return static_cast<int>(i) + 1;
    }
  }
  fingers_.push_back(fingerId);
  return static_cast<int>(fingers_.size());
}

// A quit event does not stop the loop: the rest of the queue is still delivered. quit_ is not
// reset here, so later calls return false as well.
bool App::PumpEvents(IAppHandler& handler) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: quit_ = true; break;
      case SDL_KEYDOWN:
        // The order decides who gets a key: the window's own keys first, then the edit box, then
        // the back key.
        if (HandleKey(&e.key, handler)) break;
        if (textInput_ && (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER)) {
          handler.OnEditKey(IAppHandler::EditKey::Done);
          break;
        }
        if (textInput_ && e.key.keysym.sym == SDLK_BACKSPACE) {
          handler.OnEditKey(IAppHandler::EditKey::Backspace);
          break;
        }
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
          if (handler.OnBackKey()) quit_ = true;
        }
        break;
      case SDL_TEXTINPUT: handler.OnTextInput(e.text.text); break;
      case SDL_TEXTEDITING: handler.OnTextEditing(e.edit.text); break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) {
          mouseDown_ = true;
          handler.OnTouchesBegan({WindowToDesign(0, static_cast<float>(e.button.x), static_cast<float>(e.button.y))});
        }
        break;
      case SDL_MOUSEMOTION:
        // Motion counts as a touch only while the left button is held.
        if (mouseDown_)
          handler.OnTouchesMoved({WindowToDesign(0, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))});
        break;
      case SDL_MOUSEBUTTONUP:
        // Requiring mouseDown_ means an end is reported only after a matching begin.
        if (e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
          mouseDown_ = false;
          handler.OnTouchesEnded({WindowToDesign(0, static_cast<float>(e.button.x), static_cast<float>(e.button.y))});
        }
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // Finger positions are fractions of the window.
        int slot = FingerSlot(e.tfinger.fingerId);
        int w = 0, h = 0;
        WindowSize(&w, &h);
        TouchPoint t = WindowToDesign(slot, e.tfinger.x * static_cast<float>(w), e.tfinger.y * static_cast<float>(h));
        if (e.type == SDL_FINGERDOWN) handler.OnTouchesBegan({t});
        else if (e.type == SDL_FINGERMOTION) handler.OnTouchesMoved({t});
        else {
          handler.OnTouchesEnded({t});
          fingers_[static_cast<size_t>(slot - 1)] = -1;
        }
        break;
      }
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_LOST:
            focusLost_ = true;
            handler.OnFocusLost();
            break;
          // A window still marked minimised stays quiet here and leaves the report to its restored
          // or maximised event. Without an earlier focus loss, as at start, nothing is reported
          // either.
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            // Back in front after a focus loss: the same path as returning from the background.
            if (focusLost_ && !minimized_) handler.OnEnterForeground();
            focusLost_ = false;
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
            if (!minimized_) handler.OnEnterBackground();
            minimized_ = true;
            break;
          // Maximising counts as a return only from the minimised state; a visible window being
          // maximised reports nothing.
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED:
            if (minimized_) handler.OnEnterForeground();
            minimized_ = false;
            break;
          default: break;
        }
        break;
      default: break;
    }
  }
  return !quit_;
}

// PumpEvents reads the same flag to decide whether Enter and Backspace go to the edit box.
void App::SetTextInput(bool on) {
  if (on == textInput_) return;
  textInput_ = on;
  if (on) {
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

void App::RunFrame(IAppHandler& handler, WindowPixels* capture) {
  renderer_.BeginFrame();
  handler.OnFrame();
  int w = config_.windowWidth, h = config_.windowHeight;
  SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &w, &h);
  renderer_.Present(w, h);
  // Read back before the swap, because the back buffer's contents are undefined after it. A failed
  // read leaves the size set and the pixels empty.
  if (capture) {
    capture->width = w;
    capture->height = h;
    if (!renderer_.ReadWindow(w, h, &capture->rgba)) capture->rgba.clear();
  }
  SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_));
}

void App::RunLoop(IAppHandler& handler) {
  const double frameMs = 1000.0 / 60.0;
  double next = static_cast<double>(SDL_GetTicks64());
  while (PumpEvents(handler) && !handler.WantsQuit()) {
    // While minimised the engine's animation is stopped: no frame callbacks.
    if (!minimized_) RunFrame(handler);
    // Steps from the planned time, not from now, so fractions of a millisecond are not lost. With
    // next at 1016.67 and now at 1010 the delay is 6 ms. A frame up to 250 ms late keeps the
    // schedule, and the following frames run without delay until they catch up.
    next += frameMs;
    double now = static_cast<double>(SDL_GetTicks64());
    if (next > now) SDL_Delay(static_cast<Uint32>(next - now));
    else if (now - next > 250) next = now;  // do not race to catch up after a stall
  }
}
