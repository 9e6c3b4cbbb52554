#pragma once
// The owner object. One Game holds every single instance of a run (managers,
// the scene, the save store, the clock, the log) and the services the scene
// runs on (physics, tweens, pointer input, the interface root, the main
// camera), so a test, the simulator and the window each build their own and
// two of them never share state. While a Game exists it is the current one
// on its thread; `T::Instance()` of every single-instance class answers the
// instance held by the current Game.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Routine.h"
#include "engine/anim/TweenRunner.h"
#include "engine/input/Pointer.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/res/Resources.h"
#include "engine/scene/Node.h"
#include "engine/store/PrefStore.h"
#include "engine/ui/InputRouter.h"
#include "engine/ui/WorldInput.h"

namespace engine {
class Camera;
}
namespace engine::ui {
class UIRoot;
}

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
  bool echoLog = true;                     // also print the log to standard error:
  bool echoInfo = false;                   // its info lines too, not only warnings and errors
  ScreenSize screen;
  // The production scene (tower, products, physics, the camera's control).
  // Off, the game is its model and its interface, windows included: what
  // the bots and the simulator run, as fast as the model alone.
  bool scene = false;
};

// Everything a Game without a window needs: its folders, a virtual clock at
// `wallStart` (UTC seconds) and a fixed seed, the log kept off the terminal.
struct HeadlessOptions {
  std::filesystem::path saveDir;
  std::filesystem::path dataDir;
  std::uint64_t seed = 1;
  double wallStart = 1767225600.0;
  bool scene = false;
};

class Game {
 public:
  // The persistent nodes the Game puts into its scene.
  static constexpr const char* kUiRootName = "UIRootTwoD";
  static constexpr const char* kMainCameraName = "Main Camera";
  // The main camera as the scene is authored: in front of the tower, looking
  // along +Z at the floors (4.25 apart, the first at the bottom) and down a
  // little, so that at the height the controller gives the top open floor
  // (one home height per floor above the first) that floor sits in the
  // middle of the screen, clear of the bars; a lens that shows about three
  // floors on a portrait screen. The controller rests it
  // kMainCameraRestDrop lower, where its lowest target and its lowest drag
  // height (6.5) meet: the bottom of the tower, its hall and yard in view.
  static constexpr glm::vec3 kMainCameraHome{0.0f, 12.0f, -12.0f};
  static constexpr float kMainCameraPitch = 16.0f;  // degrees down
  static constexpr float kMainCameraFieldOfView = 55.0f;
  static constexpr float kMainCameraRestDrop = 5.5f;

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
  // The scene's services. They exist whether the scene is on or not, so
  // what reads them never asks; without the scene the world stays empty and
  // the camera rests at the bottom of the tower.
  engine::PhysicsWorld& Physics() { return *physics_; }
  engine::TweenRunner& Tweens() { return tweens_; }
  // Where the window, the driver and tests feed the primary pointer.
  engine::ui::InputRouter& Input() { return input_; }
  // What the router left to the scene: the camera's drags and the taps.
  engine::Pointer& Pointer() { return pointer_; }
  engine::ui::UIRoot& Ui() { return *ui_; }
  engine::Camera& MainCamera() { return *camera_; }
  bool SceneOn() const { return sceneOn_; }
  const std::filesystem::path& SaveDir() const { return saveDir_; }
  ScreenSize Screen() const { return screen_; }
  // Also sizes the interface root and the main camera's viewport.
  void SetScreen(ScreenSize s);
  // Whether the display may dim while the game runs; the window applies it.
  bool ScreenSleep() const { return screenSleep_; }
  void SetScreenSleep(bool allowed) { screenSleep_ = allowed; }

  // One frame of `dt` seconds, always in this order: the clock moves; with
  // the scene on, the physics world steps (its contacts delivered; without
  // the scene it holds nothing, and an empty step would cost more than the
  // whole model's frame); every shown component gets its per-frame call
  // (the bootstrap's tick first); the tweens advance, game time then real
  // time; the routines whose wait is over resume; the Pointer forgets the
  // frame's presses. The frame's saves are committed together at its end.
  void Frame(double dt);
  // What the last Frame spent in its parts, in seconds of wall time: the
  // physics step, the components' calls, the tweens. For benchmarks and
  // the performance readout; measuring costs a few clock reads a frame.
  struct FrameCost {
    double physics = 0.0;
    double scene = 0.0;
    double tweens = 0.0;
  };
  const FrameCost& LastFrameCost() const { return frameCost_; }
  // The application's focus, pause and quit notifications. Each commits what
  // its handlers saved; leaving (focus lost, pause, quit) also folds the
  // journal into the save file.
  void Focus(bool focus);
  void Pause(bool pause);
  void Quit();

 private:
  void MakeSceneServices();

  Game* previous_;
  std::filesystem::path saveDir_;
  std::unique_ptr<engine::Logger> log_;
  std::unique_ptr<engine::Clock> clock_;
  std::unique_ptr<engine::PrefStore> store_;
  std::unique_ptr<engine::Resources> res_;
  engine::Random rand_;
  engine::RoutineRunner routines_;
  // Before the scene: the scene's nodes hold bodies of this world and
  // tweens of this runner, and go first.
  std::unique_ptr<engine::PhysicsWorld> physics_;
  engine::TweenRunner tweens_;
  engine::Pointer pointer_;
  engine::ui::InputRouter input_{pointer_};
  // The canvases standing in the scene (floor and lock overlays), pressed
  // through the main camera after the screen interface declined.
  std::unique_ptr<engine::ui::WorldInput> worldInput_;
  std::unique_ptr<engine::ui::PressTargetOf<engine::ui::WorldInput>> worldTarget_;
  std::unique_ptr<engine::Scene> scene_;
  engine::ui::UIRoot* ui_ = nullptr;
  engine::Camera* camera_ = nullptr;
  bool sceneOn_ = false;
  std::vector<ISingleton*> slots_;
  std::vector<std::unique_ptr<ISingleton>> owned_;  // in creation order
  ScreenSize screen_;
  FrameCost frameCost_;
  bool screenSleep_ = true;
};

}  // namespace game
