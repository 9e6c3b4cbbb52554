#pragma once
// Routines: C++20 coroutines resumed once per frame by a RoutineRunner, in the
// order they were started. Inside a routine:
//   co_await NextFrame{};          // resume on the next frame
//   co_await WaitSeconds{1.5};     // resume once 1.5 s of game time have passed
//   co_await handle;               // resume once that routine has ended
//   co_await OtherRoutine();       // start it on the same runner and wait for it
// Starting a routine runs it at once up to its first wait, like the engines we
// learned from do; a routine that never waits has ended when Start returns.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class RoutineRunner;

struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

struct NextFrame {};
struct WaitSeconds {
  double seconds;
};

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept;
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // The id this routine got when it was started (0 before), so the caller that
  // kept the Routine object can stop it by routine.
  RoutineHandle Started() const { return started_; }

 private:
  friend class RoutineRunner;
  explicit Routine(Handle h) : h_(h) {}
  Handle h_{};
  RoutineHandle started_{};
};

struct Routine::promise_type {
  enum class Wait { None, Frame, Seconds, Routine };
  RoutineRunner* runner = nullptr;
  Wait wait = Wait::None;
  std::uint64_t resumeFrame = 0;
  double resumeAt = 0.0;
  RoutineHandle waitFor{};
  std::exception_ptr error;

  Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception() { error = std::current_exception(); }

  struct Awaiter {
    bool ready;
    bool await_ready() const noexcept { return ready; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
  };
  Awaiter await_transform(NextFrame);
  Awaiter await_transform(WaitSeconds w);
  Awaiter await_transform(RoutineHandle h);
  Awaiter await_transform(Routine r);
};

class RoutineRunner {
 public:
  RoutineRunner() = default;
  ~RoutineRunner();
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;

  // Starts `routine` (runs it to its first wait) and returns its handle. The
  // lvalue form leaves `routine` able to name it for Stop(routine).
  RoutineHandle Start(Routine&& routine, std::string name = {});
  RoutineHandle Start(Routine& routine, std::string name = {});

  // Stop a routine without letting it run further. Stopping one that has
  // already ended does nothing. A routine waiting on a stopped one resumes.
  void Stop(RoutineHandle handle);
  void Stop(const Routine& routine) { Stop(routine.Started()); }
  void Stop(std::string_view name);  // every running routine of that name
  void StopAll();

  bool IsRunning(RoutineHandle handle) const;
  std::size_t Count() const;

  // A frame is BeginFrame(now) at its start, then ResumeReady() after the
  // frame's per-frame calls: a wait begun anywhere in the frame (a component's
  // Update, a message handler) counts from this frame and its time, so
  // NextFrame really skips to the next frame and WaitSeconds{s} resumes on
  // the first frame whose time is at least this frame's time + s.
  void BeginFrame(double now);
  // Resumes, in start order, every routine whose wait is over. Routines
  // started during this call first resume on the next frame.
  void ResumeReady();
  // A frame with nothing in between: BeginFrame(now), then ResumeReady().
  void Tick(double now) {
    BeginFrame(now);
    ResumeReady();
  }

  std::uint64_t Frame() const { return frame_; }
  double Now() const { return now_; }

 private:
  struct Entry {
    std::uint64_t id;
    std::string name;
    Routine::Handle h;
    bool stopped = false;
  };
  RoutineHandle Launch(Routine::Handle h, std::string name);
  bool Ready(const Entry& e) const;
  void Resume(Entry& e);
  void Compact();

  std::vector<std::unique_ptr<Entry>> entries_;
  std::uint64_t nextId_ = 1;
  std::uint64_t frame_ = 0;
  double now_ = 0.0;
  int depth_ = 0;  // > 0 while a routine is running: destruction is deferred
};

}  // namespace engine
