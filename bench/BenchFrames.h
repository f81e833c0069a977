#pragma once
// For the frame benchmarks: a window handler that only runs the module's frame (no input), and a
// count of heap allocations made through operator new. Include it in exactly one file of a benchmark
// program: it replaces that program's operator new and delete.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "platform/App.h"
#include "shell/MainFrame.h"

inline std::atomic<long> g_allocations{0};

class FrameHandler : public IAppHandler {
 public:
  void OnFrame() override { g_MainFrame->Update(); }
  void OnTouchesBegan(const std::vector<TouchPoint>&) override {}
  void OnTouchesMoved(const std::vector<TouchPoint>&) override {}
  void OnTouchesEnded(const std::vector<TouchPoint>&) override {}
  bool OnBackKey() override { return false; }
  void OnFocusLost() override {}
  void OnEnterBackground() override {}
  void OnEnterForeground() override {}
  void OnTextInput(const std::string&) override {}
  bool WantsQuit() override { return false; }
};

// Runs the benchmark's frames (`before` runs ahead of each, outside the count) and reports the
// heap allocations per frame and the draw calls of the last frame.
template <typename Before>
void MeasureFrames(benchmark::State& state, App& app, IAppHandler& handler, Before before) {
  long allocations = 0;
  for (auto _ : state) {
    before();
    const long start = g_allocations.load();
    app.RunFrame(handler);
    allocations += g_allocations.load() - start;
  }
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
  state.counters["draw_calls"] = app.GetRenderer().DrawCallsLastFrame();
}
inline void MeasureFrames(benchmark::State& state, App& app, IAppHandler& handler) {
  MeasureFrames(state, app, handler, [] {});
}

// Counts every C++ allocation of the process (the GL driver's own mallocs are not counted). The
// replacements pair malloc with free, which the compiler cannot see through.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  ++g_allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
