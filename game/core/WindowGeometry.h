#pragma once
// Where the game window opens: the size and place the player left it at, as
// long as that still makes a usable window on the displays there are now;
// otherwise the default portrait window, centred. A monitor unplugged since,
// a smaller desktop or a damaged save never gives a window the player cannot
// see or reach.
//
// Rectangles are in screen points, y down, as the desktop reports them; the
// displays' rectangles are their usable areas (without panels and docks).
// The game never touches the window: the window program asks the desktop
// for its displays, opens the window where Place says, and hands back the
// windowed rectangle (never the full-screen one) to be saved.
#include <optional>
#include <vector>

namespace game {

struct ScreenRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

class WindowGeometry {
 public:
  // Smaller than this the interface cannot be read; the window program also
  // stops the player from shrinking it further.
  static constexpr int kMinWidth = 180;
  static constexpr int kMinHeight = 320;
  // The window when the desktop names no display at all.
  static constexpr ScreenRect kNoDisplay{0, 0, 450, 800};

  // Portrait, 9:16, as tall as fits nine tenths of `display` either way,
  // centred on it.
  static ScreenRect Default(const ScreenRect& display);
  // `saved` when it is a sane size, lies at least partly on one of
  // `displays` and fits inside that one (pulled fully onto it when it hangs
  // over an edge); else the default on the display it lay most on, or on
  // the first display (the primary) when it lay on none.
  static ScreenRect Place(const std::optional<ScreenRect>& saved, const std::vector<ScreenRect>& displays);

  // The windowed rectangle of the last run; none before the first save or
  // when any part of it is missing.
  static std::optional<ScreenRect> Load();
  static void Save(const ScreenRect& windowed);

  // A drag or a resize reports every step along the way; only where it ends
  // is worth a write. Changed at each report, Settled on each frame: true
  // once per burst, when the window has kept still for `settleSeconds`
  // (the window program waits kSettleSeconds: longer than the pauses within
  // one drag, shorter than a player takes to quit after it).
  static constexpr double kSettleSeconds = 0.5;
  class Settle {
   public:
    explicit Settle(double settleSeconds) : settle_(settleSeconds) {}
    void Changed(double now) { last_ = now; }
    bool Settled(double now);

   private:
    double settle_;
    std::optional<double> last_;
  };
};

}  // namespace game
