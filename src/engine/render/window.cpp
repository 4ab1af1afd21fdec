/*
 * Opens an SDL window as the renderer's target and turns SDL events into game input. Drawing goes
 * through an accelerated device when one opens, and otherwise through a software bitmap that is
 * copied to the window at the end of the frame. The size given at opening stays the coordinate
 * space for good: the viewport is that size letterboxed into the current output, and pointer
 * positions are taken back through the same letterbox. The renderer owns the target, while the
 * window object keeps a plain pointer to it for translating events.
 */
#include "engine/render/window.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <thread>

#include "engine/render/accelerated_device.h"
#include "engine/render/render_target.h"
#include "engine/render/renderer.h"
#include "engine/render/software_device.h"

namespace vorn {
namespace {

using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;

constexpr auto kFrameTime = 16'667us;
constexpr int kSmallestScaleDivisor = 3;
constexpr std::pair<SDL_Keycode, Key> kKeys[] = {
    {SDLK_ESCAPE, Key::Escape},  {SDLK_RETURN, Key::Enter},
    {SDLK_KP_ENTER, Key::Enter}, {SDLK_BACKSPACE, Key::Backspace},
    {SDLK_DELETE, Key::Delete},  {SDLK_TAB, Key::Tab},
    {SDLK_SPACE, Key::Space},    {SDLK_LEFT, Key::Left},
    {SDLK_RIGHT, Key::Right},    {SDLK_UP, Key::Up},
    {SDLK_DOWN, Key::Down},      {SDLK_HOME, Key::Home},
    {SDLK_END, Key::End},
};

/// Holds SDL's video system open.
struct Video {
  Video() {
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Has to be set before the window is created, or X11 may be asked to suspend the desktop's
    // compositor for it.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // Without a display SDL falls back to drivers that show nothing, and the game would seem to hang.
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    // SDL returns null for the driver when video is not running, and a `string_view` must not be
    // built from null.
    const std::string_view driver = started ? SDL_GetCurrentVideoDriver() : "";
    // An invisible driver is accepted when it was asked for through the hint, which SDL also reads
    // from the environment.
    const bool invisible = (driver == "offscreen" || driver == "dummy") && !SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (started && !invisible) return;
    // The destructor does not run for an object whose constructor throws, so a started system is
    // closed here.
    if (started) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error("Cannot open a window: no display was found. Start the game from a desktop session.");
  }
  ~Video() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

std::optional<InputEvent> FromKey(const SDL_KeyboardEvent& press) {
  if (press.keysym.sym == SDLK_v && (press.keysym.mod & KMOD_CTRL)) {
    const std::unique_ptr<char, void (*)(void*)> pasted(SDL_GetClipboardText(), SDL_free);
    return InputEvent{.type = InputEvent::Type::Text, .text = pasted ? pasted.get() : ""};
  }
  for (const auto& [code, key] : kKeys) {
    // Holding Escape or Enter gives one event, while the other keys repeat. A repeated Enter
    // matches no entry and ends as `nullopt`.
    const bool mayRepeat = key != Key::Escape && key != Key::Enter;
    if (code == press.keysym.sym && (mayRepeat || !press.repeat)) {
      return InputEvent{.type = InputEvent::Type::KeyDown, .key = key};
    }
  }
  return std::nullopt;
}

}  // namespace

class WindowTarget : public RenderTarget {
 public:
  WindowTarget(const std::string& title, int width, int height)
      : size{static_cast<float>(width), static_cast<float>(height)},
        window(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI),
               SDL_DestroyWindow),
        card(window ? AcceleratedDevice::Open(window.get()) : nullptr) {
    // Must come before the first request for the window's surface, which is when SDL decides how
    // to back it.
    if (!card) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The surface is requested only without a card, since SDL does not allow a window surface
    // alongside 3D or its rendering API on one window.
    if (!window || (!card && !SDL_GetWindowSurface(window.get()))) {
      throw std::runtime_error(std::string("Cannot open a window: ") + SDL_GetError());
    }
    SDL_SetWindowMinimumSize(window.get(), width / kSmallestScaleDivisor, height / kSmallestScaleDivisor);
  }

  DrawDevice& Device() override { return card ? static_cast<DrawDevice&>(*card) : software; }
  Vec2 Size() const override { return size; }

  SDL_Rect PrepareViewport() override {
    SDL_Point output{};
    if (card) {
      output = card->OutputSize();
    } else if (const SDL_Surface* surface = SDL_GetWindowSurface(window.get())) {
      // The surface is fetched anew for each frame because a resize invalidates the old one. The
      // bitmap takes its size here, which `show` later relies on. With neither card nor surface
      // the output stays 0 by 0, and the letterbox is still 1 by 1.
      output = {surface->w, surface->h};
      software.Resize(output.x, output.y);
    }
    return letterbox(output.x, output.y);
  }

  /// Vertical sync cannot be relied on (hidden windows, virtual displays), so the frame is also timed.
  void Present() override {
    if (card) {
      card->Present();
    } else {
      show(software.Finish());
    }
    std::this_thread::sleep_until(nextFrame);
    // Deadlines step from the previous deadline, not from the wake-up time, so small delays do not
    // add up. Waking 5 ms late leaves 11.667 ms to the next deadline. Waking 50 ms late moves it
    // to the present, so that a stall is not followed by a burst of unpaced frames.
    nextFrame = std::max(nextFrame, SteadyClock::now() - kFrameTime) + kFrameTime;
  }

  std::optional<InputEvent> Translate(const SDL_Event& event) {
    using enum InputEvent::Type;
    switch (event.type) {
      case SDL_MOUSEMOTION:
        return pointerEvent(PointerMove, event.motion.x, event.motion.y);
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (event.button.button != SDL_BUTTON_LEFT) return std::nullopt;
        return pointerEvent(event.button.state == SDL_PRESSED ? PointerDown : PointerUp, event.button.x,
                            event.button.y);
      case SDL_MOUSEWHEEL:
        // Uses the position stored by the latest motion or left-button event, already in the
        // target's space.
        return InputEvent{.type = Wheel, .position = pointer, .wheel = {event.wheel.preciseX, event.wheel.preciseY}};
      case SDL_TEXTINPUT:
        return InputEvent{.type = Text, .text = event.text.text};
      case SDL_KEYDOWN:
        return FromKey(event.key);
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) return InputEvent{.type = FocusGained};
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) return InputEvent{.type = FocusLost};
        return std::nullopt;
      case SDL_QUIT:
        return InputEvent{.type = Quit};
      default:
        return std::nullopt;
    }
  }

 private:
  void show(const Bitmap& frame) {
    const SDL_Surface* surface = SDL_GetWindowSurface(window.get());
    // The window can change size after the viewport was prepared. Such a frame is dropped, because
    // the copy below does not scale and would read the bitmap by the surface's dimensions.
    if (!surface || frame.Empty() || surface->w != frame.Width() || surface->h != frame.Height()) return;
    SDL_ConvertPixels(surface->w, surface->h, SDL_PIXELFORMAT_XRGB8888, &frame.At(0, 0), frame.Pitch(),
                      surface->format->format, surface->pixels, surface->pitch);
    SDL_UpdateWindowSurface(window.get());
  }

  // Fits the opened ratio into an area and centres it. A 1300 by 650 target in 1300 by 850 has
  // zoom 1 and a box at (0, 100). Sides are at least 1, so that `pointerEvent` can divide by them.
  SDL_Rect letterbox(int width, int height) const {
    const float zoom = std::min(width / size.x, height / size.y);
    const int innerWidth = std::max(Pixels(size.x * zoom), 1);
    const int innerHeight = std::max(Pixels(size.y * zoom), 1);
    return {(width - innerWidth) / 2, (height - innerHeight) / 2, innerWidth, innerHeight};
  }

  InputEvent pointerEvent(InputEvent::Type type, int x, int y) {
    int width = 0;
    int height = 0;
    // Mouse events come in window units, which differ from output pixels on high-density displays,
    // so the letterbox is worked out again from the window size.
    SDL_GetWindowSize(window.get(), &width, &height);
    const SDL_Rect box = letterbox(width, height);
    // Takes the middle of the pixel and flips y to point up. For 1300 by 650 in a window of 1300
    // by 850, the mouse at (649, 100) gives (649.5, 649.5). Over the bars the result lies outside
    // the target, as nothing clamps it.
    pointer = Vec2{(x + 0.5f - box.x) / box.w, 1 - (y + 0.5f - box.y) / box.h} * size;
    return {.type = type, .position = pointer};
  }

  // Members are built in this order and destroyed in reverse: video must run before the window is
  // created, and the window must outlive the card opened on it.
  Video video;
  Vec2 size;
  Vec2 pointer;
  std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window;
  std::unique_ptr<AcceleratedDevice> card;
  SoftwareDevice software;  // used when there is no card
  SteadyClock::time_point nextFrame;
};

AppWindow::AppWindow(const std::string& title, int width, int height) {
  auto opened = std::make_unique<WindowTarget>(title, width, height);
  // Taken before the move, which leaves `opened` empty.
  target = opened.get();
  renderer = std::make_unique<Renderer>(std::move(opened));
  renderer->Begin({0, 0, 0, 1});
  renderer->End();
}

// Defined here because the header only declares `Renderer`, and `unique_ptr` needs the whole type
// to delete it.
AppWindow::~AppWindow() = default;

std::vector<InputEvent> AppWindow::PollEvents() {
  std::vector<InputEvent> events;
  for (SDL_Event event; SDL_PollEvent(&event);) {
    // Positions are converted with the window size at polling time, not at the time of the event.
    if (std::optional<InputEvent> input = target->Translate(event)) events.push_back(std::move(*input));
  }
  return events;
}

}  // namespace vorn
