#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace vorn {

class Component;
struct RoutineTask;

/// A resumable function, stepped once a frame. Write it as a named function with by-value parameters, never as a
/// lambda. It does nothing until it is started (`Component::StartRoutine`, `Routines::Start`) or awaited by another.
class [[nodiscard]] Routine {
 public:
  struct promise_type;
  using Coroutine = std::coroutine_handle<promise_type>;

  /// Hands control back to the routine that awaited this one.
  struct Return {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Coroutine finished) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    Routine get_return_object() { return Routine(Coroutine::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    Return final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    RoutineTask* task = nullptr;
    std::coroutine_handle<> caller;
    std::exception_ptr error;
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : coroutine(std::exchange(other.coroutine, {})) {}
  Routine& operator=(Routine other) noexcept;
  ~Routine();

  explicit operator bool() const { return static_cast<bool>(coroutine); }

  bool await_ready() const { return !coroutine; }
  std::coroutine_handle<> await_suspend(Coroutine caller);
  void await_resume() const;

 private:
  friend struct RoutineTask;
  explicit Routine(Coroutine coroutine) : coroutine(coroutine) {}

  Coroutine coroutine;
};

/// What a routine waits for; made by the functions below.
struct Wait {
  enum class Kind { Frame, EndOfFrame, Seconds, RealSeconds, Condition };

  Kind kind = Kind::Frame;
  double seconds = 0;
  std::function<bool()> condition;

  bool await_ready() const { return kind == Kind::Condition && condition(); }
  void await_suspend(Routine::Coroutine waiting);
  void await_resume() const {}
};

Wait NextFrame();
/// After this frame has been drawn.
Wait EndOfFrame();
/// Scaled time; always at least one frame.
Wait Seconds(double seconds);
Wait RealSeconds(double seconds);
/// Goes on at once when the condition already holds, and otherwise tests it once a frame.
Wait Until(std::function<bool()> condition);

/// A started routine. Dropping the handle does not stop it; awaiting the handle waits for its end.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineTask> task) : task(std::move(task)) {}

  bool IsRunning() const;
  explicit operator bool() const { return IsRunning(); }
  /// A routine that stops itself runs on to its next wait.
  void Stop();
  Wait operator co_await() const;

 private:
  std::weak_ptr<RoutineTask> task;
};

/// The scheduler.
class Routines {
 public:
  /// Starts a routine that belongs to no component. Its first step runs inside this call.
  static RoutineHandle Start(Routine routine);

 private:
  friend class Component;
  friend class Stage;

  static RoutineHandle start(Routine routine, const Component* owner);
  static void stopAllOf(const Component* owner);
  static void step(bool endOfFrame);
  static void clear();
};

}  // namespace vorn
