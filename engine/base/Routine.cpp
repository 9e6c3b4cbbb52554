#include "engine/base/Routine.h"

#include <algorithm>
#include <utility>

namespace engine {

Routine::Routine(Routine&& other) noexcept
    : h_(std::exchange(other.h_, {})), started_(other.started_) {}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (h_ && !started_) h_.destroy();
    h_ = std::exchange(other.h_, {});
    started_ = other.started_;
  }
  return *this;
}

Routine::~Routine() {
  // A routine that was never started still owns its frame.
  if (h_ && !started_) h_.destroy();
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(NextFrame) {
  wait = Wait::Frame;
  resumeFrame = runner->Frame() + 1;
  return {false};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitSeconds w) {
  wait = Wait::Seconds;
  resumeAt = runner->Now() + w.seconds;
  // Even a zero wait yields the frame, as a wait of a few milliseconds would.
  resumeFrame = runner->Frame() + 1;
  return {false};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(RoutineHandle h) {
  if (!runner->IsRunning(h)) return {true};
  wait = Wait::Routine;
  waitFor = h;
  return {false};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(Routine r) {
  return await_transform(runner->Start(std::move(r)));
}

RoutineRunner::~RoutineRunner() { StopAll(); Compact(); }

RoutineHandle RoutineRunner::Start(Routine&& routine, std::string name) {
  Routine::Handle h = std::exchange(routine.h_, {});
  if (!h) return {};
  return Launch(h, std::move(name));
}

RoutineHandle RoutineRunner::Start(Routine& routine, std::string name) {
  if (!routine.h_ || routine.started_) return routine.started_;
  RoutineHandle id{nextId_};
  routine.started_ = id;  // the runner owns the frame from here on
  return Launch(routine.h_, std::move(name));
}

RoutineHandle RoutineRunner::Launch(Routine::Handle h, std::string name) {
  auto entry = std::make_unique<Entry>(Entry{nextId_++, std::move(name), h});
  h.promise().runner = this;
  Entry& e = *entry;
  entries_.push_back(std::move(entry));
  // Resume by id afterwards: a nested Start may have grown entries_.
  RoutineHandle id{e.id};
  Resume(e);
  return id;
}

void RoutineRunner::Resume(Entry& e) {
  auto& p = e.h.promise();
  p.wait = Routine::promise_type::Wait::None;
  ++depth_;
  e.h.resume();
  --depth_;
  if (p.error) {
    std::exception_ptr error = std::exchange(p.error, nullptr);
    e.stopped = true;
    if (depth_ == 0) Compact();
    std::rethrow_exception(error);
  }
  if (e.h.done()) e.stopped = true;
}

bool RoutineRunner::Ready(const Entry& e) const {
  using Wait = Routine::promise_type::Wait;
  const auto& p = e.h.promise();
  switch (p.wait) {
    case Wait::None: return true;
    case Wait::Frame: return frame_ >= p.resumeFrame;
    case Wait::Seconds: return frame_ >= p.resumeFrame && now_ >= p.resumeAt;
    case Wait::Routine: return !IsRunning(p.waitFor);
  }
  return false;
}

void RoutineRunner::BeginFrame(double now) {
  ++frame_;
  now_ = now;
}

void RoutineRunner::ResumeReady() {
  // Only the routines there when this call began; index-based because
  // resuming may start new ones (appended) or stop others (flagged).
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Entry& e = *entries_[i];
    if (e.stopped || !Ready(e)) continue;
    Resume(e);
  }
  Compact();
}

void RoutineRunner::Stop(RoutineHandle handle) {
  for (auto& e : entries_) {
    if (e->id == handle.id) e->stopped = true;
  }
  if (depth_ == 0) Compact();
}

void RoutineRunner::Stop(std::string_view name) {
  for (auto& e : entries_) {
    if (e->name == name) e->stopped = true;
  }
  if (depth_ == 0) Compact();
}

void RoutineRunner::StopAll() {
  for (auto& e : entries_) e->stopped = true;
  if (depth_ == 0) Compact();
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const auto& e) { return e->id == handle.id && !e->stopped; });
}

std::size_t RoutineRunner::Count() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->stopped; }));
}

void RoutineRunner::Compact() {
  // Frames are destroyed only when no routine is on the stack, so a routine
  // that stops itself (or its caller) is never destroyed while running.
  std::vector<std::unique_ptr<Entry>> dead;
  auto it = std::stable_partition(entries_.begin(), entries_.end(),
                                  [](const auto& e) { return !e->stopped; });
  for (auto d = it; d != entries_.end(); ++d) dead.push_back(std::move(*d));
  entries_.erase(it, entries_.end());
  for (auto& e : dead) e->h.destroy();
}

}  // namespace engine
