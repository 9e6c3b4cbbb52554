#include "engine/anim/TweenRunner.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/base/Clock.h"
#include "engine/scene/Node.h"

namespace engine {

// What one tween moves: reads its start value when the tween starts, writes
// the value for an eased progress `k` (0 at the start, 1 at the end; back
// and elastic curves go beyond both).
class TweenRunner::Track {
 public:
  virtual ~Track() = default;
  virtual bool Alive() const { return true; }
  virtual void Begin() {}
  virtual void Apply(float k) = 0;
  virtual bool Targets(const void* /*target*/) const { return false; }
};

namespace {

glm::vec3 Mix(const glm::vec3& a, const glm::vec3& b, float k) { return a + (b - a) * k; }
glm::quat Mix(const glm::quat& a, const glm::quat& b, float k) { return k == 1.0f ? b : glm::slerp(a, b, k); }

// A node property: where to read it and where to write it.
template <class V>
struct Property {
  V (*get)(const Node&);
  void (*set)(Node&, const V&);
};

const Property<glm::vec3> kPosition{[](const Node& n) { return n.Position(); },
                                    [](Node& n, const glm::vec3& v) { n.SetPosition(v); }};
const Property<glm::vec3> kLocalPosition{[](const Node& n) { return n.LocalPosition(); },
                                         [](Node& n, const glm::vec3& v) { n.SetLocalPosition(v); }};
const Property<glm::vec3> kLocalScale{[](const Node& n) { return n.LocalScale(); },
                                      [](Node& n, const glm::vec3& v) { n.SetLocalScale(v); }};
const Property<glm::vec3> kEuler{[](const Node& n) { return n.EulerAngles(); },
                                 [](Node& n, const glm::vec3& v) { n.SetEulerAngles(v); }};
const Property<glm::vec3> kLocalEuler{[](const Node& n) { return n.LocalEulerAngles(); },
                                      [](Node& n, const glm::vec3& v) { n.SetLocalEulerAngles(v); }};
const Property<glm::quat> kLocalRotation{[](const Node& n) { return n.LocalRotation(); },
                                         [](Node& n, const glm::quat& v) { n.SetLocalRotation(v); }};

template <class V>
class NodeTrack final : public TweenRunner::Track {
 public:
  NodeTrack(Node* node, const Property<V>& prop, const V& to) : node_(node), prop_(prop), to_(to) {}
  bool Alive() const override { return !node_.Expired(); }
  void Begin() override {
    if (Node* n = node_.Get()) from_ = prop_.get(*n);
  }
  void Apply(float k) override {
    if (Node* n = node_.Get()) prop_.set(*n, Mix(from_, to_, k));
  }
  bool Targets(const void* target) const override { return node_.Refers(static_cast<const Node*>(target)); }

 private:
  WeakNode node_;
  Property<V> prop_;
  V from_{};
  V to_;
};

class FadeTrack final : public TweenRunner::Track {
 public:
  FadeTrack(Fadable* target, float to) : target_(target), alive_(target->AliveToken()), to_(to) {}
  bool Alive() const override { return !alive_.expired(); }
  void Begin() override {
    if (Alive()) from_ = target_->GetAlpha();
  }
  void Apply(float k) override {
    if (Alive()) target_->SetAlpha(from_ + (to_ - from_) * k);
  }
  bool Targets(const void* target) const override { return target == static_cast<const void*>(target_); }

 private:
  Fadable* target_;
  std::weak_ptr<const void> alive_;
  float from_ = 0.0f;
  float to_;
};

template <class V, class Setter>
class ValueTrack final : public TweenRunner::Track {
 public:
  ValueTrack(const V& from, const V& to, Setter set) : from_(from), to_(to), set_(std::move(set)) {}
  void Apply(float k) override {
    if (set_) set_(k == 1.0f ? to_ : from_ + (to_ - from_) * k);
  }

 private:
  V from_;
  V to_;
  Setter set_;
};

class NothingTrack final : public TweenRunner::Track {
 public:
  void Apply(float /*k*/) override {}
};

}  // namespace

struct TweenRunner::Slot {
  std::uint32_t generation = 1;
  bool live = false;
  bool fresh = false;  // made during the current Advance: waits for the next
  bool begun = false;
  std::unique_ptr<Track> track;
  double duration = 0.0;
  double delay = 0.0;
  double clock = 0.0;  // seconds since the tween was made, delay included
  Ease ease = Ease::Linear;
  TimeBase time = TimeBase::Game;
  int loops = 1;
  LoopMode loopMode = LoopMode::Restart;
  bool linked = false;
  WeakNode link;
  std::function<void()> onComplete;

  bool TargetAlive() const { return track->Alive() && !(linked && link.Expired()); }
  // The progress a finished tween rests at: a yoyo run an even number of
  // times ends where it began.
  float EndProgress() const { return loopMode == LoopMode::Yoyo && loops > 0 && loops % 2 == 0 ? 0.0f : 1.0f; }
};

TweenRunner::TweenRunner() = default;
TweenRunner::~TweenRunner() = default;

TweenId TweenRunner::Move(Node* node, const glm::vec3& to, double duration, TweenDef def) {
  if (!node) return {};
  return Add(std::make_unique<NodeTrack<glm::vec3>>(node, kPosition, to), duration, std::move(def));
}

TweenId TweenRunner::MoveLocal(Node* node, const glm::vec3& to, double duration, TweenDef def) {
  if (!node) return {};
  return Add(std::make_unique<NodeTrack<glm::vec3>>(node, kLocalPosition, to), duration, std::move(def));
}

TweenId TweenRunner::Scale(Node* node, const glm::vec3& to, double duration, TweenDef def) {
  if (!node) return {};
  return Add(std::make_unique<NodeTrack<glm::vec3>>(node, kLocalScale, to), duration, std::move(def));
}

TweenId TweenRunner::Rotate(Node* node, const glm::vec3& toDegrees, double duration, TweenDef def) {
  if (!node) return {};
  return Add(std::make_unique<NodeTrack<glm::vec3>>(node, kEuler, toDegrees), duration, std::move(def));
}

TweenId TweenRunner::RotateLocal(Node* node, const glm::vec3& toDegrees, double duration, TweenDef def) {
  if (!node) return {};
  return Add(std::make_unique<NodeTrack<glm::vec3>>(node, kLocalEuler, toDegrees), duration, std::move(def));
}

TweenId TweenRunner::RotateLocal(Node* node, const glm::quat& to, double duration, TweenDef def) {
  if (!node) return {};
  return Add(std::make_unique<NodeTrack<glm::quat>>(node, kLocalRotation, glm::normalize(to)), duration,
             std::move(def));
}

TweenId TweenRunner::Fade(Fadable* target, float to, double duration, TweenDef def) {
  if (!target) return {};
  return Add(std::make_unique<FadeTrack>(target, to), duration, std::move(def));
}

TweenId TweenRunner::Value(float from, float to, double duration, std::function<void(float)> set, TweenDef def) {
  using T = ValueTrack<float, std::function<void(float)>>;
  return Add(std::make_unique<T>(from, to, std::move(set)), duration, std::move(def));
}

TweenId TweenRunner::Value(const glm::vec3& from, const glm::vec3& to, double duration,
                           std::function<void(const glm::vec3&)> set, TweenDef def) {
  using T = ValueTrack<glm::vec3, std::function<void(const glm::vec3&)>>;
  return Add(std::make_unique<T>(from, to, std::move(set)), duration, std::move(def));
}

TweenId TweenRunner::After(double seconds, std::function<void()> fn, TimeBase time, Node* link) {
  TweenDef def;
  def.ease = Ease::Linear;
  def.time = time;
  def.link = link;
  def.onComplete = std::move(fn);
  return Add(std::make_unique<NothingTrack>(), seconds, std::move(def));
}

TweenId TweenRunner::Add(std::unique_ptr<Track> track, double duration, TweenDef def) {
  std::uint32_t index = 0;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& s = slots_[index];
  s.live = true;
  s.fresh = advancing_;
  s.begun = false;
  s.track = std::move(track);
  s.duration = std::isfinite(duration) ? std::max(0.0, duration) : 0.0;
  s.delay = std::isfinite(def.delay) ? std::max(0.0, def.delay) : 0.0;
  s.clock = 0.0;
  s.ease = def.ease;
  s.time = def.time;
  s.loops = def.loops < 0 ? -1 : std::max(1, def.loops);
  s.loopMode = def.loopMode;
  s.linked = def.link != nullptr;
  s.link = WeakNode(def.link);
  s.onComplete = std::move(def.onComplete);
  ++active_;
  return {index, s.generation};
}

TweenRunner::Slot* TweenRunner::Find(TweenId id) {
  if (id.IsNull() || id.index >= slots_.size()) return nullptr;
  Slot& s = slots_[id.index];
  return s.live && s.generation == id.generation ? &s : nullptr;
}

const TweenRunner::Slot* TweenRunner::Find(TweenId id) const {
  return const_cast<TweenRunner*>(this)->Find(id);
}

bool TweenRunner::IsActive(TweenId id) const { return Find(id) != nullptr; }

int TweenRunner::ActiveCount() const { return active_; }

bool TweenRunner::Stop(TweenId id, bool complete) {
  if (!Find(id)) return false;
  if (complete) {
    Finish(id.index, true);
  } else {
    Kill(id.index);
  }
  Reclaim();
  return true;
}

template <class Pred>
int TweenRunner::StopWhere(Pred pred, bool complete) {
  // Ids first: a completion may start or stop tweens under our feet.
  std::vector<TweenId> ids;
  for (std::uint32_t i = 0; i < slots_.size(); ++i) {
    const Slot& s = slots_[i];
    if (s.live && pred(*s.track)) ids.push_back({i, s.generation});
  }
  int stopped = 0;
  for (TweenId id : ids) stopped += Stop(id, complete) ? 1 : 0;
  return stopped;
}

int TweenRunner::StopAll(const Node* node, bool complete) {
  if (!node) return 0;
  return StopWhere([node](const Track& t) { return t.Targets(node); }, complete);
}

int TweenRunner::StopAll(const Fadable* target, bool complete) {
  if (!target) return 0;
  const void* key = static_cast<const void*>(target);
  return StopWhere([key](const Track& t) { return t.Targets(key); }, complete);
}

void TweenRunner::Clear() {
  for (std::uint32_t i = 0; i < slots_.size(); ++i) {
    if (slots_[i].live) Kill(i);
  }
  Reclaim();
}

void TweenRunner::Kill(std::uint32_t index) {
  Slot& s = slots_[index];
  s.live = false;
  if (++s.generation == 0) s.generation = 1;
  --active_;
  dead_.push_back(index);
}

void TweenRunner::Reclaim() {
  // A track may be the one whose setter is running right now; it is only
  // let go of once no callback is on the stack.
  if (depth_ > 0) return;
  for (std::uint32_t index : dead_) {
    Slot& s = slots_[index];
    s.track.reset();
    s.onComplete = nullptr;
    s.link = WeakNode();
    free_.push_back(index);
  }
  dead_.clear();
}

void TweenRunner::Finish(std::uint32_t index, bool complete) {
  const std::uint32_t generation = slots_[index].generation;
  if (!slots_[index].TargetAlive()) {
    Kill(index);  // the target went away: no end value, no completion
    return;
  }
  ++depth_;
  {
    Slot& s = slots_[index];
    if (!s.begun) {
      s.begun = true;
      s.track->Begin();
    }
    s.track->Apply(s.EndProgress());
  }
  // The setter may have stopped this very tween (or grown the slot list).
  Slot& s = slots_[index];
  if (s.live && s.generation == generation) {
    std::function<void()> done = complete && s.TargetAlive() ? std::move(s.onComplete) : nullptr;
    Kill(index);
    if (done) done();
  }
  --depth_;
}

void TweenRunner::Step(std::uint32_t index, double dt) {
  Slot& s = slots_[index];
  if (!s.live || s.fresh) return;
  if (!s.TargetAlive()) {
    Kill(index);
    return;
  }
  s.clock += dt;
  if (s.clock < s.delay) return;
  if (!s.begun) {
    s.begun = true;
    s.track->Begin();
  }
  const double t = s.clock - s.delay;
  if (s.duration <= 0.0 || (s.loops > 0 && t >= s.duration * s.loops)) {
    Finish(index, true);
    return;
  }
  const double pass = std::floor(t / s.duration);
  float p = static_cast<float>((t - pass * s.duration) / s.duration);
  if (s.loopMode == LoopMode::Yoyo && std::fmod(pass, 2.0) == 1.0) p = 1.0f - p;
  ++depth_;
  s.track->Apply(Evaluate(s.ease, p));
  --depth_;
}

void TweenRunner::Advance(double gameDt, double realDt) {
  if (advancing_) return;  // from inside a callback: this frame is already running
  // Most frames run nothing: the slots kept from earlier tweens need no walk.
  if (active_ == 0) return;
  gameDt = std::isfinite(gameDt) ? std::max(0.0, gameDt) : 0.0;
  realDt = std::isfinite(realDt) ? std::max(0.0, realDt) : 0.0;
  advancing_ = true;
  ++depth_;
  const std::uint32_t count = static_cast<std::uint32_t>(slots_.size());
  for (std::uint32_t i = 0; i < count; ++i) {
    if (!slots_[i].live) continue;
    Step(i, slots_[i].time == TimeBase::Real ? realDt : gameDt);
  }
  for (Slot& s : slots_) s.fresh = false;
  --depth_;
  advancing_ = false;
  Reclaim();
}

void TweenRunner::Update(const Clock& clock) {
  const double now = clock.RealTime();
  const double real = hasLastReal_ ? now - lastReal_ : clock.DeltaTime();
  hasLastReal_ = true;
  lastReal_ = now;
  Advance(clock.DeltaTime(), real);
}

}  // namespace engine
