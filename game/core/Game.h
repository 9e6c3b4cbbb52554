#pragma once
// The owner object. One Game holds every single instance of a run (managers,
// the scene, the save store, the clock, the log), so a test, the simulator and
// the window each build their own and two of them never share state. While a
// Game exists it is the current one on its thread; `T::Instance()` of every
// single-instance class answers the instance held by the current Game.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Routine.h"
#include "engine/res/Resources.h"
#include "engine/scene/Node.h"
#include "engine/store/PrefStore.h"

namespace game {

class ISingleton {
 public:
  virtual ~ISingleton() = default;
};

class Game;

namespace detail {
std::size_t NewSingletonSlot();
// The current Game of this thread. Read inline on every single-instance
// lookup, which the frame does thousands of times; constinit lets the other
// files read it without a call.
extern constinit thread_local Game* currentGame;
[[noreturn]] void NoCurrentGame();
template <class T>
std::size_t SingletonSlot() {
  static const std::size_t slot = NewSingletonSlot();
  return slot;
}
}  // namespace detail

struct ScreenSize {
  int width = 750;
  int height = 1334;
};

struct GameOptions {
  std::filesystem::path saveDir;           // the save folder (made when missing)
  std::filesystem::path dataDir;           // the assets folder
  std::filesystem::path logFile;           // also log to this file (none when empty)
  std::unique_ptr<engine::Clock> clock;    // a SystemClock when none is given
  std::uint64_t seed = 0;                  // 0: a seed from the system
  bool echoLog = true;                     // also print the log to standard error
  ScreenSize screen;
  bool scene = false;                      // the tower, products, physics and camera (else the model only)
};

// Everything a Game without a window needs: its folders, a virtual clock at
// `wallStart` (UTC seconds) and a fixed seed, the log kept off the terminal.
struct HeadlessOptions {
  std::filesystem::path saveDir;
  std::filesystem::path dataDir;
  std::uint64_t seed = 1;
  double wallStart = 1767225600.0;
};

class Game {
 public:
  explicit Game(GameOptions options);
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // The current Game of this thread; a program error when there is none.
  static Game& Current() {
    if (!detail::currentGame) detail::NoCurrentGame();
    return *detail::currentGame;
  }
  static Game* TryCurrent() { return detail::currentGame; }
  // A Game on a VirtualClock; `clock` (when given) is set to that clock,
  // which lives as long as the Game.
  static std::unique_ptr<Game> Headless(const HeadlessOptions& options, engine::VirtualClock** clock = nullptr);

  template <class T>
  T& Instance() {
    const std::size_t slot = detail::SingletonSlot<T>();
    if (slot < slots_.size() && slots_[slot]) return *static_cast<T*>(slots_[slot]);
    return *T::CreateSingleton(*this);
  }
  // The instance if it exists already; never creates one.
  template <class T>
  T* Find() const {
    const std::size_t slot = detail::SingletonSlot<T>();
    return slot < slots_.size() ? static_cast<T*>(slots_[slot]) : nullptr;
  }

  // Used by the single-instance bases: who holds a slot, and taking it.
  ISingleton* Registered(std::size_t slot) const { return slot < slots_.size() ? slots_[slot] : nullptr; }
  void Register(std::size_t slot, ISingleton* instance);
  void Unregister(std::size_t slot, ISingleton* instance);
  void Own(std::unique_ptr<ISingleton> instance) { owned_.push_back(std::move(instance)); }

  engine::Logger& Log() { return *log_; }
  engine::Clock& Clock() { return *clock_; }
  engine::PrefStore& Store() { return *store_; }
  engine::Resources& Res() { return *res_; }
  engine::Random& Rand() { return rand_; }
  engine::RoutineRunner& Routines() { return routines_; }
  engine::Scene& Scene() { return *scene_; }
  const std::filesystem::path& SaveDir() const { return saveDir_; }
  ScreenSize Screen() const { return screen_; }
  void SetScreen(ScreenSize s) { screen_ = s; }
  // Whether the display may dim while the game runs; the window applies it.
  bool ScreenSleep() const { return screenSleep_; }
  void SetScreenSleep(bool allowed) { screenSleep_ = allowed; }

  // One frame of `dt` seconds: the clock moves, every shown component gets
  // its per-frame call, then the routines whose wait is over resume. The
  // frame's saves are committed together at its end.
  void Frame(double dt);
  // The application's focus, pause and quit notifications. Each commits what
  // its handlers saved; leaving (focus lost, pause, quit) also folds the
  // journal into the save file.
  void Focus(bool focus);
  void Pause(bool pause);
  void Quit();

 private:
  Game* previous_;
  std::filesystem::path saveDir_;
  std::unique_ptr<engine::Logger> log_;
  std::unique_ptr<engine::Clock> clock_;
  std::unique_ptr<engine::PrefStore> store_;
  std::unique_ptr<engine::Resources> res_;
  engine::Random rand_;
  engine::RoutineRunner routines_;
  std::unique_ptr<engine::Scene> scene_;
  std::vector<ISingleton*> slots_;
  std::vector<std::unique_ptr<ISingleton>> owned_;  // in creation order
  ScreenSize screen_;
  bool screenSleep_ = true;
};

}  // namespace game
