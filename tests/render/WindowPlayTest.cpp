// The game in a real window, played as a player plays it: an X server of its
// own (Xvfb), the `cubeworks` program on a fresh save, and real mouse clicks
// (xdotool) on the first floor's lock, the collect button and the floor's
// upgrade button, a capture with F12, then the window closed. What the save
// folder holds afterwards is read back with the driver. Where no X server
// can start (no Xvfb or xdotool on the machine) the test says so and skips.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/render/PngRead.h"
#include "tests/render/RunProgram.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

bool OnPath(const char* program) {
  return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

// A child process with its own arguments and environment additions; killed
// (TERM, then KILL) when it goes out of scope.
class Child {
 public:
  Child(const std::vector<std::string>& argv, const std::vector<std::string>& env, int stdoutFd = -1) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<std::string> envText;
    for (char** e = environ; *e; ++e) envText.emplace_back(*e);
    for (const std::string& e : env) envText.push_back(e);
    std::vector<char*> envp;
    for (std::string& e : envText) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (stdoutFd >= 0) posix_spawn_file_actions_adddup2(&actions, stdoutFd, STDOUT_FILENO);
    if (posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  ~Child() { Stop(); }

  bool Started() const { return pid_ > 0; }
  // TERM (SDL turns it into a quit, as the window's close button does),
  // then the exit status once it has gone; KILL after `grace`.
  std::optional<int> Stop(std::chrono::milliseconds grace = 10s, int signal = SIGTERM) {
    if (pid_ <= 0) return std::nullopt;
    kill(pid_, signal);
    int status = 0;
    const auto until = std::chrono::steady_clock::now() + grace;
    while (waitpid(pid_, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > until) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return std::nullopt;
      }
      std::this_thread::sleep_for(20ms);
    }
    pid_ = -1;
    return WIFEXITED(status) ? std::optional<int>(WEXITSTATUS(status)) : std::nullopt;
  }

 private:
  pid_t pid_ = -1;
};

// An X server of its own with one screen of `size` ("600x1000") on a free
// display, which it tells through a pipe: its name (":N"), or empty when it
// could not start one.
std::string StartX(std::optional<Child>& server, const std::string& size) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return {};
  server.emplace(std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(pipeFds[1]), "-screen", "0",
                                          size + "x24", "-nolisten", "tcp"},
                 std::vector<std::string>{});
  close(pipeFds[1]);
  std::string number;
  char c = 0;
  while (server->Started() && read(pipeFds[0], &c, 1) == 1 && c != '\n') number += c;
  close(pipeFds[0]);
  return number.empty() ? std::string() : ":" + number;
}

// What `command` printed, run on the X server `display`.
std::string OnDisplay(const std::string& display, const std::string& command) {
  int rc = 0;
  return test::RunShell("DISPLAY=" + display + " " + command, rc);
}

// Where the window `id` is and how large, as the X server has it.
struct Geometry {
  long x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const Geometry&, const Geometry&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Geometry& g) {
    return out << g.width << "x" << g.height << "+" << g.x << "+" << g.y;
  }
};

Geometry GeometryOf(const std::string& display, const std::string& id) {
  const std::string text = OnDisplay(display, "xdotool getwindowgeometry --shell " + id);
  auto field = [&](const std::string& key) {
    const std::size_t at = text.find("\n" + key + "=");
    return at == std::string::npos ? 0L : std::stol(text.substr(at + key.size() + 2));
  };
  return {field("X"), field("Y"), field("WIDTH"), field("HEIGHT")};
}

// The game's window on `display`, once it has appeared; empty when none did.
std::string GameWindow(const std::string& display) {
  const std::string found = OnDisplay(display, "xdotool search --sync --name '^Cubeworks$'");
  return found.substr(0, found.find('\n'));
}

// The driver's answers to `script`, one JSON value a line, against `save`
// at the window's size, with the scene as the window has it.
std::vector<nlohmann::json> Ask(const fs::path& save, const std::string& size, const std::string& script) {
  const fs::path file = save.parent_path() / (save.filename().string() + ".script");
  EXPECT_TRUE(test::WriteText(file, script)) << file;
  int rc = 0;
  const std::string out = test::RunShell("\"" + std::string(CW_SIM_EXE) + "\" --data \"" + std::string(CW_SOURCE_DIR) +
                                             "/assets\" --scene on --size " + size + " --save \"" + save.string() +
                                             "\" --script \"" + file.string() + "\"",
                                         rc);
  std::vector<nlohmann::json> answers;
  std::size_t at = 0;
  while (at < out.size()) {
    const std::size_t end = out.find('\n', at);
    const std::string line = out.substr(at, end - at);
    if (!line.empty() && line[0] == '{') answers.push_back(nlohmann::json::parse(line, nullptr, false));
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return answers;
}

struct Point {
  long x, y;
};

// Where the driver says `path` would be pressed on a fresh game after
// `before`, at the window's size: the same start as the window's own game,
// and a save of its own, so the asking never touches the window's.
std::optional<Point> Where(const fs::path& dir, const std::string& size, const std::string& before,
                           const std::string& path) {
  const fs::path fresh = dir / "ask-save";
  fs::remove_all(fresh);
  const std::vector<nlohmann::json> a = Ask(fresh, size, before + "where " + path + "\n");
  if (a.empty() || !a.back().value("ok", false)) return std::nullopt;
  const nlohmann::json& v = a.back()["value"];
  return Point{v[0].get<long>(), v[1].get<long>()};
}

TEST(WindowPlay, UnlockCollectUpgradeCaptureAndCloseWithRealClicks) {
  if (!OnPath("Xvfb") || !OnPath("xdotool")) {
    GTEST_SKIP() << "no X server for a real window here (Xvfb and xdotool come with scripts/setup-deps)";
  }
  // One folder per run: two checkouts testing at once must not share a save.
  const fs::path dir = fs::path(testing::TempDir()) / ("cw-window-play-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path save = dir / "save";

  std::optional<Child> xvfb;
  const std::string display = StartX(xvfb, "600x1000");
  if (display.empty()) GTEST_SKIP() << "Xvfb could not start a display here";

  // A player past the first drop's tap, or the floor would stand still
  // waiting for one and earn nothing.
  ASSERT_EQ(Ask(save, "600x1000", "pref set CLICK int 1\n").size(), 1u);
  Child game({CW_CUBEWORKS_EXE, "--data", std::string(CW_SOURCE_DIR) + "/assets", "--save", save.string()},
             {"DISPLAY=" + display, "SDL_AUDIODRIVER=dummy"});
  ASSERT_TRUE(game.Started());
  const std::string id = GameWindow(display);
  ASSERT_FALSE(id.empty()) << "no game window appeared";
  // Its drawable size: the driver finds the buttons for the same size.
  const Geometry geometry = GeometryOf(display, id);
  const long width = geometry.width, height = geometry.height;
  ASSERT_GT(width, 0);
  const std::string size = std::to_string(width) + "x" + std::to_string(height);
  std::this_thread::sleep_for(1500ms);  // start-up, the first frames

  auto click = [&](const Point& p) {
    OnDisplay(display, "xdotool mousemove --window " + id + " " + std::to_string(p.x) + " " + std::to_string(p.y) +
                     " click 1");
  };

  // 1. The lock on floor 1: the first floor is free.
  const auto lock = Where(dir, size, "", "scene:lock/Lock/btnUpgrade");
  ASSERT_TRUE(lock) << "the lock's button is not on screen at " << size;
  click(*lock);
  // 2. Let it produce what the first upgrade costs (120 coins take about 20 s
  // of floor 1), then collect it into the wallet.
  std::this_thread::sleep_for(25s);
  const auto collect = Where(dir, size, "do unlock\nrun 25\n", "MainWindow/Root/Bottom/btnCollect");
  ASSERT_TRUE(collect) << "the collect button is not on screen";
  click(*collect);
  std::this_thread::sleep_for(500ms);
  // 3. The floor's upgrade, paid from what was collected.
  const auto upgrade = Where(dir, size, "do unlock\nrun 25\ndo collect\n", "scene:floor.1.ui/btnUpgrade");
  ASSERT_TRUE(upgrade) << "floor 1's upgrade button is not on screen";
  click(*upgrade);
  std::this_thread::sleep_for(500ms);
  // 4. The game's own capture, then the window closed as a player closes it.
  OnDisplay(display, "xdotool key --window " + id + " F12");
  std::this_thread::sleep_for(800ms);
  const std::optional<int> exit = game.Stop();
  ASSERT_TRUE(exit) << "the game did not close";
  EXPECT_EQ(*exit, 0);

  const std::vector<nlohmann::json> saved = Ask(save, size, "get floor.1.level\nget gold\n");
  ASSERT_EQ(saved.size(), 2u);
  EXPECT_EQ(saved[0]["value"], 2) << "floor 1 was upgraded once";
  EXPECT_GT(saved[1]["value"].get<double>(), 0.0) << "collected coins are in the wallet";

  std::vector<fs::path> shots;
  if (fs::exists(save / "screenshots"))
    for (const auto& e : fs::directory_iterator(save / "screenshots")) shots.push_back(e.path());
  ASSERT_EQ(shots.size(), 1u) << "F12 wrote one capture";
  const std::optional<test::PngPixels> shot = test::ReadPng(shots[0].string(), 3);
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->width, width);
  EXPECT_EQ(shot->height, height);
  // Not one flat colour: the tower, its overlays and the bars are drawn.
  std::size_t differ = 0;
  for (std::size_t i = 3; i < shot->bytes.size(); i += 3)
    if (shot->bytes[i] != shot->bytes[0] || shot->bytes[i + 1] != shot->bytes[1]) ++differ;
  EXPECT_GT(differ, shot->bytes.size() / 30);
  // A failed run keeps its folder to look at; a good one leaves nothing.
  if (!testing::Test::HasFailure()) fs::remove_all(dir);
}

// The window opens where the player left it, run after run: a resize and a
// move are saved once they settle (the first run is killed, so nothing of it
// is saved at quit), the last move before quitting is saved at quit, a move
// while in full screen is not the window's own, and a saved place that is
// on no display gives the default window centred. The X server has no
// window manager, so full screen changes no geometry here: it only marks
// the window as full screen.
TEST(WindowPlay, TheWindowOpensWhereThePlayerLeftIt) {
  if (!OnPath("Xvfb") || !OnPath("xdotool")) {
    GTEST_SKIP() << "no X server for a real window here (Xvfb and xdotool come with scripts/setup-deps)";
  }
  const fs::path dir = fs::path(testing::TempDir()) / ("cw-window-place-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path save = dir / "save";
  std::optional<Child> xvfb;
  const std::string display = StartX(xvfb, "1200x1000");
  if (display.empty()) GTEST_SKIP() << "Xvfb could not start a display here";

  std::optional<Child> game;
  std::string id;
  auto start = [&] {
    game.emplace(std::vector<std::string>{CW_CUBEWORKS_EXE, "--data", std::string(CW_SOURCE_DIR) + "/assets", "--save",
                                          save.string()},
                 std::vector<std::string>{"DISPLAY=" + display, "SDL_AUDIODRIVER=dummy"});
    id = GameWindow(display);
    std::this_thread::sleep_for(1500ms);  // the window shows before the game has started in it
    return !id.empty();
  };
  auto run = [&](const std::string& command) { OnDisplay(display, "xdotool " + command); };
  auto saved = [&] {
    const auto a = Ask(save, "450x800",
                       "pref get WindowX\npref get WindowY\npref get WindowWidth\npref get WindowHeight\n");
    std::vector<long> v;
    for (const nlohmann::json& line : a) v.push_back(line["value"].is_null() ? -1L : line["value"]["value"].get<long>());
    return v.size() == 4 ? Geometry{v[0], v[1], v[2], v[3]} : Geometry{};
  };

  // A fresh save: portrait, centred.
  ASSERT_TRUE(start()) << "no game window appeared";
  const Geometry first = GeometryOf(display, id);
  EXPECT_LT(first.width, first.height);
  EXPECT_EQ(first.x * 2 + first.width, 1200) << first;
  EXPECT_EQ(first.y * 2 + first.height, 1000) << first;
  const Geometry dragged{300, 150, 400, 700};
  run("windowsize --sync " + id + " 400 700");
  run("windowmove --sync " + id + " 300 150");
  std::this_thread::sleep_for(1500ms);  // settled, and a frame has committed it
  game->Stop(10s, SIGKILL);
  EXPECT_EQ(saved(), dragged) << "saved once the drag settled";

  // Restored; a move while full screen is not kept; full screen is.
  ASSERT_TRUE(start());
  EXPECT_EQ(GeometryOf(display, id), dragged);
  run("key --window " + id + " F11");
  std::this_thread::sleep_for(500ms);
  run("windowmove --sync " + id + " 10 10");
  std::this_thread::sleep_for(1500ms);
  ASSERT_TRUE(game->Stop());
  EXPECT_EQ(saved(), dragged) << "the windowed place, not the full screen's";
  EXPECT_EQ(Ask(save, "450x800", "pref get FullScreen\n").at(0)["value"]["value"], 1);

  // Out of full screen, the last move just before quitting is kept.
  ASSERT_TRUE(start());
  EXPECT_EQ(GeometryOf(display, id), dragged) << "opened at its last windowed place";
  run("key --window " + id + " F11");
  std::this_thread::sleep_for(500ms);
  run("windowmove --sync " + id + " 500 200");
  ASSERT_TRUE(game->Stop());
  EXPECT_EQ(saved(), (Geometry{500, 200, 400, 700})) << "saved at quit";

  // A place on no display (a monitor unplugged): the default again.
  ASSERT_EQ(Ask(save, "450x800", "pref set WindowX int 5000\n").size(), 1u);
  ASSERT_TRUE(start());
  EXPECT_EQ(GeometryOf(display, id), first);
  game->Stop();
  if (!testing::Test::HasFailure()) fs::remove_all(dir);
}

}  // namespace
