#pragma once
// The bootstrap: lives for the whole run, loads the tables, starts every
// manager in one fixed order, switches to the main state and from then on
// drives the game from one per-frame tick. It also turns the application's
// focus, pause and quit notifications into saves.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/base/Routine.h"
#include "game/core/Singleton.h"

namespace game {

// The interface layers' width/height matching factor for a screen size in
// pixels; sizes without a rule keep the authored factor.
float CanvasMatchFor(int width, int height, float authored);

class Launch : public SingletonMonoBehavior<Launch> {
 public:
  static constexpr const char* kTypeName = "Launch";

  void Start() override;
  void Update() override;
  void OnApplicationFocus(bool focus) override;
  void OnApplicationPause(bool pause) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

  engine::Routine InitClient();
  void InitLogic();
  void InitView();
  // The layers' scalers for the screen: each layer's match, then the
  // player's interface size on top, as far as kMinCanvas leaves room.
  void SetScale();
  // The least canvas the main screen is laid out for, in reference units:
  // the bottom bar's five buttons side by side, and the top panel's column
  // (to the gear) over the bottom bar and the factory switches, with a
  // strip of the tower between. A larger interface size stops there; the
  // windows' panels shrink back on their own (FitInParent).
  static constexpr glm::vec2 kMinCanvas{720.0f, 880.0f};
  void UpdateView();
  void SaveData();
  // The values that grow every frame and are not saved on each change (the
  // factories' uncollected coins, the achievements' counts, the boost
  // timers' and the offline clock's stamps of the last moment of play, the
  // time played).
  // Once kProgressRideAfter seconds of play have passed they go with the
  // next commit that happens anyway; after kProgressSavePeriod they call for
  // a commit of their own. So a killed game loses at most those seconds of
  // them (and of the automatic collection) and is away only from then.
  void SaveProgress();
  static constexpr double kProgressRideAfter = 4.0;
  static constexpr double kProgressSavePeriod = 5.0;
  static constexpr const char* kSavingFailedTip = "Saving failed: the game keeps playing and tries again";

  // Whether the start-up sequence has run to its end.
  bool Started() const { return started_; }
  // Why the start-up sequence stopped before the game began (a table the
  // game cannot be played with), or none. The program shows it and ends.
  const std::optional<std::string>& StartFailure() const { return startFailure_; }

 protected:
  void OnAwake() override;

 private:
  void UpdateProgressSave();
  // Tells the player once when saving starts to fail (a full disk); the
  // store keeps the changes and tries again at every commit.
  void UpdateSaveNotice();

  bool started_ = false;
  bool savingFailed_ = false;
  // The layers' matching factors as their templates gave them (read at the
  // first scaling), so a screen without a rule of its own gets those back
  // after a landscape full screen; and the screen they were last set for.
  std::optional<std::array<float, 4>> authoredMatch_;
  ScreenSize scaledFor_{0, 0};
  std::uint64_t scaledRevision_ = 0;  // the settings' revision the layers were scaled for
  double progressSaveTime_ = 0.0;  // play seconds since the progress was last written
  std::optional<std::string> startFailure_;
};

// Puts the start-up objects into the current Game's scene: the ad and
// analytics bundle first (choose its network before, AdsHandler::UseNetwork),
// then the bootstrap, whose start-up sequence runs over the next frames.
Launch& StartGame();

}  // namespace game
