#pragma once
// Value animation: moves, scales, fades and turns of nodes and widgets, and
// plain values through a setter, each over a duration with an easing curve.
//
// A TweenRunner belongs to whoever runs the frames (the game, a test) and is
// advanced once per frame; there is no global runner. Each tween runs on game
// time or on real time: windows animate on real time so they still open and
// close while the game's own time stands still.
//
// Tweens are addressed by small value ids that stay safe after the tween is
// gone: a finished or stopped tween's id is simply no longer active. A tween
// whose node (or fade target) is destroyed stops silently, without its
// completion.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Ease.h"
#include "engine/anim/Fadable.h"
#include "engine/anim/WeakNode.h"

namespace engine {

class Clock;
class Node;

enum class TimeBase { Game, Real };
// What a tween does after each pass when it loops: start over, or run back.
enum class LoopMode { Restart, Yoyo };

struct TweenId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0: no tween
  bool IsNull() const { return generation == 0; }
  friend bool operator==(const TweenId&, const TweenId&) = default;
};

// Everything about a tween but its target and duration, with defaults.
struct TweenDef {
  Ease ease = Ease::OutQuad;
  TimeBase time = TimeBase::Game;
  double delay = 0.0;  // seconds before the tween starts (and reads its start value)
  int loops = 1;       // passes to run; -1 runs until stopped
  LoopMode loopMode = LoopMode::Restart;
  // Also stop silently once this node is gone; for value tweens whose setter
  // writes into something a node owns.
  Node* link = nullptr;
  std::function<void()> onComplete;  // once, after the last pass
};

class TweenRunner {
 public:
  TweenRunner();
  ~TweenRunner();
  TweenRunner(const TweenRunner&) = delete;
  TweenRunner& operator=(const TweenRunner&) = delete;

  // Every tween takes its start value when it starts (after its delay), from
  // wherever the target is then.
  TweenId Move(Node* node, const glm::vec3& to, double duration, TweenDef def = {});       // world position
  TweenId MoveLocal(Node* node, const glm::vec3& to, double duration, TweenDef def = {});  // local position
  TweenId Scale(Node* node, const glm::vec3& to, double duration, TweenDef def = {});      // local scale
  // Euler degrees, each axis run from the current angle to `to` without
  // wrapping, so (0, 0, 720) from zero turns twice.
  TweenId Rotate(Node* node, const glm::vec3& toDegrees, double duration, TweenDef def = {});       // world
  TweenId RotateLocal(Node* node, const glm::vec3& toDegrees, double duration, TweenDef def = {});  // local
  // The shortest turn to `to` (spherical interpolation), of the local rotation.
  TweenId RotateLocal(Node* node, const glm::quat& to, double duration, TweenDef def = {});
  TweenId Fade(Fadable* target, float to, double duration, TweenDef def = {});
  TweenId Value(float from, float to, double duration, std::function<void(float)> set, TweenDef def = {});
  TweenId Value(const glm::vec3& from, const glm::vec3& to, double duration,
                std::function<void(const glm::vec3&)> set, TweenDef def = {});
  // Calls `fn` after `seconds` (a tween with nothing to move).
  TweenId After(double seconds, std::function<void()> fn, TimeBase time = TimeBase::Game, Node* link = nullptr);

  // True while the tween runs (or waits out its delay).
  bool IsActive(TweenId id) const;
  // Stops the tween where it is, without its completion; with `complete`,
  // jumps to its end value first and calls its completion. False when the
  // id names no active tween.
  bool Stop(TweenId id, bool complete = false);
  // Stops every tween on this node or fade target (its moves, fades, ...).
  int StopAll(const Node* node, bool complete = false);
  int StopAll(const Fadable* target, bool complete = false);
  void Clear();  // drops everything, no completions
  int ActiveCount() const;

  // One frame: game-time tweens advance by `gameDt`, real-time ones by
  // `realDt`. Tweens made during the frame (in a completion, say) start
  // moving on the next one.
  void Advance(double gameDt, double realDt);
  // The same from a clock: its frame time, and the real time passed since
  // the last call (the frame time on the first).
  void Update(const Clock& clock);

  class Track;  // what a tween moves; TweenRunner.cpp has the kinds

 private:
  struct Slot;
  TweenId Add(std::unique_ptr<Track> track, double duration, TweenDef def);
  Slot* Find(TweenId id);
  const Slot* Find(TweenId id) const;
  void Step(std::uint32_t index, double dt);
  void Finish(std::uint32_t index, bool complete);
  void Kill(std::uint32_t index);
  void Reclaim();
  template <class Pred>
  int StopWhere(Pred pred, bool complete);

  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
  std::vector<std::uint32_t> dead_;  // killed, kept until no callback runs
  int depth_ = 0;                    // user callbacks on the stack
  bool advancing_ = false;
  int active_ = 0;
  bool hasLastReal_ = false;
  double lastReal_ = 0.0;
};

}  // namespace engine
