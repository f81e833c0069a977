#include "platform/App.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "platform/Log.h"

App::~App() { Shutdown(); }

bool App::Init(const AppConfig& config) {
  config_ = config;
  if (config.headless) {
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
    LOG_ERROR("APP", "SDL_Init failed: %s", SDL_GetError());
    return false;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  Uint32 flags = SDL_WINDOW_OPENGL;
  if (!config.headless) flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  SDL_Window* window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        config.windowWidth, config.windowHeight, flags);
  if (!window) {
    LOG_ERROR("APP", "cannot create the window: %s", SDL_GetError());
    return false;
  }
  window_ = window;
  glContext_ = SDL_GL_CreateContext(window);
  if (!glContext_) {
    LOG_ERROR("APP", "cannot create a GL ES 2.0 context: %s", SDL_GetError());
    return false;
  }
  SDL_GL_SetSwapInterval(config.headless ? 0 : 1);
  if (!renderer_.Init()) return false;
  return true;
}

void App::Shutdown() {
  if (!window_) return;
  renderer_.Shutdown();
  if (glContext_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(glContext_));
  SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
  window_ = nullptr;
  glContext_ = nullptr;
  SDL_Quit();
}

TouchPoint App::WindowToDesign(int id, float wx, float wy) const {
  int w = config_.windowWidth, h = config_.windowHeight;
  if (window_) SDL_GetWindowSize(static_cast<SDL_Window*>(window_), &w, &h);
  TouchPoint t;
  t.id = id;
  t.x = w > 0 ? wx * kDesignWidth / w : wx;
  t.y = kDesignHeight - (h > 0 ? wy * kDesignHeight / h : wy);
  return t;
}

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

bool App::PumpEvents(IAppHandler& handler) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: quit_ = true; break;
      case SDL_KEYDOWN:
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
          if (handler.OnBackKey()) quit_ = true;
        }
        break;
      case SDL_TEXTINPUT: handler.OnTextInput(e.text.text); break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) {
          mouseDown_ = true;
          handler.OnTouchesBegan({WindowToDesign(0, static_cast<float>(e.button.x), static_cast<float>(e.button.y))});
        }
        break;
      case SDL_MOUSEMOTION:
        if (mouseDown_)
          handler.OnTouchesMoved({WindowToDesign(0, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))});
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
          mouseDown_ = false;
          handler.OnTouchesEnded({WindowToDesign(0, static_cast<float>(e.button.x), static_cast<float>(e.button.y))});
        }
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        int slot = FingerSlot(e.tfinger.fingerId);
        TouchPoint t{slot, e.tfinger.x * kDesignWidth, kDesignHeight - e.tfinger.y * kDesignHeight};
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
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            // Back in front after a focus loss: the same path as returning from the background.
            if (focusLost_ && !minimized_) handler.OnEnterForeground();
            focusLost_ = false;
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
            if (!minimized_) handler.OnEnterBackground();
            minimized_ = true;
            break;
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

void App::RunFrame(IAppHandler& handler) {
  renderer_.BeginFrame();
  handler.OnFrame();
  int w = config_.windowWidth, h = config_.windowHeight;
  SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &w, &h);
  renderer_.Present(w, h);
  SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_));
}

void App::RunLoop(IAppHandler& handler) {
  const double frameMs = 1000.0 / 60.0;
  double next = static_cast<double>(SDL_GetTicks64());
  while (PumpEvents(handler) && !handler.WantsQuit()) {
    // While minimised the engine's animation is stopped: no frame callbacks.
    if (!minimized_) RunFrame(handler);
    next += frameMs;
    double now = static_cast<double>(SDL_GetTicks64());
    if (next > now) SDL_Delay(static_cast<Uint32>(next - now));
    else if (now - next > 250) next = now;  // do not race to catch up after a stall
  }
}
