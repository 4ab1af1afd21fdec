/*
 * Drives the engine frame by frame. Run measures real time and hands it, with the window's events,
 * to RunFrame, which takes in input, network and posted work first, then runs updates, routines,
 * tweens and animators, and settles the layout and draws last. Input and Quit meet in one static
 * flag, which Run tests between frames, so a frame that has begun is finished.
 */
#include "engine/application.h"

#include <malloc.h>

#include <chrono>

#include "engine/anim/animator.h"
#include "engine/anim/tween.h"
#include "engine/assets/bundle.h"
#include "engine/assets/scenes.h"
#include "engine/net/network.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "engine/scene/camera.h"
#include "engine/scene/clock.h"
#include "engine/scene/draw_list.h"
#include "engine/scene/input.h"
#include "engine/scene/layout.h"
#include "engine/scene/main_thread.h"
#include "engine/scene/stage.h"

namespace vorn {
namespace {

/// Painting allocates and frees megabytes at a time. Given back to the system, they would be faulted in page by page
/// for the next picture, which costs more than painting it.
void KeepFreedMemory() {
#ifdef __GLIBC__
  // That is 32 MiB: smaller requests come from the heap, and its free top is given back only
  // beyond the same size.
  constexpr int kKeptBytes = 32 << 20;
  mallopt(M_MMAP_THRESHOLD, kKeptBytes);
  mallopt(M_TRIM_THRESHOLD, kKeptBytes);
  mallopt(M_ARENA_MAX, 1);  // so that the painting thread reuses the same memory
#endif
}

}  // namespace

void Application::Start(const std::string& contentRoot, Vec2 screenSize) {
  quit = false;
  KeepFreedMemory();
  Screen::SetSize(screenSize);
  Resources::Open(contentRoot);
}

void Application::Shutdown() {
  Tweens::KillAll();
  Tweens::step();
  Stage::clear();
  Scenes::reset();
  Input::reset();
  MainThread::DropPosted();
  // These actions are static, so without clearing, their handlers would still be there after
  // another Start in the same process.
  OnFocus.Clear();
  OnQuit.Clear();
  OnLowMemory.Clear();
}

void Application::Run(AppWindow& window) {
  auto last = std::chrono::steady_clock::now();
  while (!quit) {
    const auto now = std::chrono::steady_clock::now();
    // The exchange stores the new time and yields the old one, so no time is lost between frames;
    // the first frame gets almost 0 seconds.
    const std::chrono::duration<double> elapsed = now - std::exchange(last, now);
    RunFrame(elapsed.count(), window.PollEvents(), &window.GetRenderer());
  }
}

void Application::RunFrame(double seconds, std::span<const InputEvent> events, Renderer* renderer) {
  Clock::Advance(seconds);
  Scenes::step();

  Input::beginFrame();
  for (const InputEvent& event : events) Guarded("input", [&] { handle(event); });
  Input::finishEvents();
  Guarded("network", [] { Network::Current().Pump(); });
  MainThread::RunPosted();

  Stage::runFirstFrames();
  Stage::runUpdates();
  Stage::runRoutines(false);
  Tweens::step();
  Animator::stepAll();
  Stage::runLateUpdates();

  Layout::Settle();
  if (renderer) DrawList().Draw(*renderer);
  // This second round of routines comes after drawing, and destroyed nodes are freed after it.
  Stage::runRoutines(true);
  Stage::freeDestroyed();
}

void Application::handle(const InputEvent& event) {
  Input::handle(event);
  if (event.type == InputEvent::Type::FocusGained) OnFocus(true);
  if (event.type == InputEvent::Type::FocusLost) OnFocus(false);
  if (event.type == InputEvent::Type::Quit) Quit();
}

void Application::Quit() {
  // The flag is set before the handlers run, so a handler that calls Quit again does not fire
  // OnQuit a second time.
  if (!std::exchange(quit, true)) Guarded("quit", [] { OnQuit(); });
}

}  // namespace vorn
