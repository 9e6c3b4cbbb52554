// cubeworks: the game in its window. Also the headless screenshot maker
// (--screenshot, on SDL's offscreen driver) and the engine showcase (--demo).
#include <CLI/CLI.hpp>
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "Demo.h"
#include "app/Program.h"
#include "app/sim/Runner.h"
#include "app/sim/SimGame.h"
#include "engine/base/Clock.h"
#include "engine/base/ScratchDir.h"
#include "engine/input/Pointer.h"
#include "engine/platform/SdlDevices.h"
#include "engine/platform/Window.h"
#include "engine/render/DrawList.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/scene/Camera.h"
#include "engine/ui/InputRouter.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/WorldCanvas.h"
#include "game/boot/ImportRestart.h"
#include "game/boot/Launch.h"
#include "game/core/Game.h"
#include "game/core/SettingsMgr.h"
#include "game/core/SoundMgr.h"
#include "game/core/WindowGeometry.h"
#include "game/features/SaveTransfer.h"
#include "game/scene/Hotkeys.h"
#include "game/ui/MsgTipWindow.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

std::filesystem::path DefaultSaveDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "cubeworks";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "cubeworks";
  return std::filesystem::current_path() / "cubeworks-save";
}

struct Options {
  std::string saveDir = DefaultSaveDir().string();
  std::string dataDir = cubeworks::DefaultDataDir().string();
  std::string screenshot;
  std::string script;
  long frames = -1;
  std::string size = "450x800";
  bool demo = false;
  bool fps = false;
  bool verbose = false;
  long tapFrame = -1;
  // The window is the game as the player sees it: the production scene on.
  // A scripted screenshot keeps the script's meaning in cubeworks-sim: off
  // unless asked. Off shows the model and the interface alone.
  std::string scene;
};

// F12: the frame just drawn, as a PNG in the save folder's "screenshots",
// named by the moment it was taken. Its path goes to the log; the toast says
// where it went, or that it could not be written.
void CaptureFrame(const engine::Renderer& renderer, int w, int h, const std::filesystem::path& saveDir,
                  engine::Logger& log) {
  const std::filesystem::path dir = saveDir / "screenshots";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::filesystem::path file = dir / (std::string("cubeworks-") + stamp + ".png");
  for (int i = 2; std::filesystem::exists(file, ec); ++i)  // several within one second
    file = dir / (std::string("cubeworks-") + stamp + "-" + std::to_string(i) + ".png");
  if (!ec && engine::WritePng(file.string(), w, h, renderer.ReadPixels(w, h))) {
    log.Info("screenshot " + file.string());
    game::MsgTipWindow::ShowTip("Screenshot saved in {0}", {dir.string()});
  } else {
    log.Error("screenshot not written: " + file.string());
    game::MsgTipWindow::ShowTip("The screenshot could not be saved");
  }
}

// What the renderer shows of the game: its scene through its enabled camera
// (a fixed view when the game has none) and its interface on top.
class GameView {
 public:
  GameView() {
    engine::Node* n = fallback_.CreateNode("Camera");
    n->SetLocalPosition({0.0f, 3.0f, -10.0f});
    camera_ = n->AddComponent<engine::Camera>();
  }
  void Build(game::Game& game, int w, int h, engine::DrawList& out) {
    engine::Camera* cam = engine::FindEnabledCamera(game.Scene().Root());
    if (!cam) cam = camera_;
    cam->SetPixelSize(w, h);
    engine::ui::WorldCanvas::LayOutAll(game.Scene().Root());
    engine::BuildSceneList(game.Scene().Root(), *cam, out, &atlas_, &Sprites(game));
    out.ui.clear();
    engine::ui::UIRoot& ui = game.Ui();
    ui.SetScreenSize(glm::vec2(static_cast<float>(w), static_cast<float>(h)));
    ui.Layout();
    engine::BuildUiList(ui, out, &atlas_, &Sprites(game));
  }

 private:
  // The game's sprites, from its own resources, made on first use.
  engine::SpriteAtlas& Sprites(game::Game& game) {
    if (!sprites_) sprites_ = std::make_unique<engine::SpriteAtlas>(game.Res());
    return *sprites_;
  }

  engine::Scene fallback_;
  engine::Camera* camera_ = nullptr;
  engine::GlyphAtlas atlas_;
  std::unique_ptr<engine::SpriteAtlas> sprites_;
};

std::unique_ptr<game::Game> MakeGame(const Options& o, std::unique_ptr<engine::Clock> clock) {
  game::GameOptions options;
  options.saveDir = o.saveDir;
  options.dataDir = o.dataDir;
  options.clock = std::move(clock);
  options.logFile = std::filesystem::path(o.saveDir) / "cubeworks.log";
  options.echoInfo = o.verbose;
  options.scene = o.scene != "off";
  return std::make_unique<game::Game>(std::move(options));
}

// What the save store found at start: a refusal ends the program with one
// line (and a message box when there is a window); a restored or lost save is
// told to the player.
bool StartRefused(game::Game& game, SDL_Window* window) {
  const engine::StoreStatus& status = game.Store().Status();
  if (status.start == engine::StoreStatus::Start::Refused) {
    std::fprintf(stderr, "cubeworks: %s\n", status.notice.c_str());
    if (window) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Cubeworks", status.notice.c_str(), window);
    return true;
  }
  if (!status.notice.empty()) {
    std::fprintf(stderr, "cubeworks: %s\n", status.notice.c_str());
    if (window) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, "Cubeworks", status.notice.c_str(), window);
  }
  return false;
}

// The start-up sequence stopped on game data it cannot run on: one line on
// standard error and, with a window, a message box, before the program ends
// with status 1. True when that happened.
bool ReportStartFailure(SDL_Window* window) {
  const auto& failure = game::Launch::Instance().StartFailure();
  if (!failure) return false;
  std::fprintf(stderr, "cubeworks: %s\n", failure->c_str());
  if (window) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Cubeworks cannot start", failure->c_str(), window);
  return true;
}

// A driver script on the screenshot's game (the headless driver's, on its
// virtual clock), its answers on standard output; then --frames more frames
// (none by default). Status as cubeworks-sim's.
int RunScripted(const Options& o, int w, int h, const std::function<bool(game::Game&)>& shoot) {
  std::ifstream in(o.script);
  if (!in) {
    std::fprintf(stderr, "cubeworks: cannot read %s\n", o.script.c_str());
    return 2;
  }
  sim::SimOptions options;
  options.saveDir = o.saveDir;
  options.dataDir = o.dataDir;
  options.screen = {w, h};
  options.scene = o.scene == "on";
  sim::SimGame game(options);
  if (sim::StartRefused(game, "cubeworks")) return 1;
  if (const std::string& notice = game.Game().Store().Status().notice; !notice.empty())
    std::fprintf(stderr, "cubeworks: %s\n", notice.c_str());
  if (ReportStartFailure(nullptr)) return 1;
  if (const int rc = sim::RunScript(game, in, std::cout, "cubeworks"); rc != 0) return rc;
  game.Tick(kFrame, o.frames < 0 ? 0 : o.frames);
  const bool ok = shoot(game.Game());
  game.Game().Quit();
  return ok ? 0 : 5;
}

// Headless: N frames on the virtual clock (or a driver script), then the last
// one to a PNG. Fails loudly (non-zero, one line on stderr) when no offscreen
// GL can be had, so a test built on it cannot pass by drawing nothing.
int Screenshot(const Options& o) {
  const auto size = sim::ParseScreenSize(o.size);
  if (!size) {
    std::fprintf(stderr, "cubeworks: --size wants WIDTHxHEIGHT, e.g. 450x800\n");
    return 2;
  }
  int w = size->width, h = size->height;
  engine::Window window;
  engine::WindowDef def;
  def.width = w;
  def.height = h;
  def.offscreen = true;
  def.resizable = false;
  if (!window.Open(def)) {
    std::fprintf(stderr, "cubeworks: cannot make an offscreen OpenGL context: %s\n", window.Error().c_str());
    return 3;
  }
  window.DrawableSize(w, h);
  engine::Renderer renderer;
  if (!renderer.Init()) {
    std::fprintf(stderr, "cubeworks: the renderer cannot start: %s\n", renderer.Error().c_str());
    return 3;
  }
  const long frames = o.frames < 0 ? 90 : o.frames;
  engine::DrawList list;
  // Drawn while what the list points into (the glyph atlas) is still alive.
  auto shoot = [&]() {
    renderer.Draw(list, w, h);
    if (engine::WritePng(o.screenshot, w, h, renderer.ReadPixels(w, h))) return true;
    std::fprintf(stderr, "cubeworks: cannot write %s\n", o.screenshot.c_str());
    return false;
  };
  if (o.demo) {
    engine::Logger log("demo", true);
    cubeworks::Demo demo(o.dataDir, log);
    if (!demo.Ok()) return 4;
    demo.SetViewport(w, h);
    for (long n = 0; n < frames; ++n) {
      if (n == o.tapFrame) demo.Tap(demo.FigureOnScreen());
      demo.Frame(kFrame);
    }
    demo.Build(list);
    if (o.tapFrame >= 0) std::printf("demo: %d cubes broken off\n", demo.BrokenCubes());
    if (!shoot()) return 5;
  } else if (!o.script.empty()) {
    GameView view;
    return RunScripted(o, w, h, [&](game::Game& game) {
      view.Build(game, w, h, list);
      return shoot();
    });
  } else {
    auto game = MakeGame(o, std::make_unique<engine::VirtualClock>());
    if (StartRefused(*game, nullptr)) return 1;
    game->SetScreen({w, h});
    game::StartGame();
    for (long n = 0; n < frames; ++n) game->Frame(kFrame);
    if (ReportStartFailure(nullptr)) return 1;
    GameView view;
    view.Build(*game, w, h, list);
    const bool ok = shoot();
    game->Quit();
    if (!ok) return 5;
  }
  return 0;
}

// The desktop's displays as the player can use them (panels left out), the
// primary first.
std::vector<game::ScreenRect> Displays() {
  std::vector<game::ScreenRect> out;
  for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i)
    if (SDL_Rect r; SDL_GetDisplayUsableBounds(i, &r) == 0) out.push_back({r.x, r.y, r.w, r.h});
  return out;
}

// The window opens where the player left it, when that is still usable
// (the game's save keeps it; none with the demo), else portrait, centred.
engine::WindowDef WindowPlace(game::Game* game) {
  const auto saved = game ? game::WindowGeometry::Load() : std::nullopt;
  const game::ScreenRect at = game::WindowGeometry::Place(saved, Displays());
  engine::WindowDef def;
  def.x = at.x;
  def.y = at.y;
  def.width = at.width;
  def.height = at.height;
  def.minWidth = game::WindowGeometry::kMinWidth;
  def.minHeight = game::WindowGeometry::kMinHeight;
  return def;
}

// Keeps the window's plain size and place (not its full-screen or maximised
// one), for the next start.
void SaveWindowed(const engine::Window& window) {
  game::ScreenRect r;
  if (window.WindowedBounds(r.x, r.y, r.width, r.height)) game::WindowGeometry::Save(r);
}

glm::vec2 FromWindow(SDL_Window* win, int x, int y, int drawW, int drawH) {
  int ww = 1, wh = 1;
  SDL_GetWindowSize(win, &ww, &wh);
  // Events come y-down in window points; the game reads pixels, y up.
  const float sx = static_cast<float>(drawW) / static_cast<float>(std::max(ww, 1));
  const float sy = static_cast<float>(drawH) / static_cast<float>(std::max(wh, 1));
  return {static_cast<float>(x) * sx, static_cast<float>(drawH) - static_cast<float>(y) * sy};
}

// SDL names fingers by device ids of its own; the game numbers them from 0 in
// the order they land, reusing the lowest number free.
class Fingers {
 public:
  int Land(SDL_FingerID sdl) {
    int id = 0;
    while (std::any_of(ids_.begin(), ids_.end(), [id](const auto& p) { return p.second == id; })) ++id;
    ids_.emplace_back(sdl, id);
    return id;
  }
  int Find(SDL_FingerID sdl) const {
    for (const auto& p : ids_)
      if (p.first == sdl) return p.second;
    return -1;
  }
  void Lift(SDL_FingerID sdl) {
    ids_.erase(std::remove_if(ids_.begin(), ids_.end(), [sdl](const auto& p) { return p.first == sdl; }), ids_.end());
  }

 private:
  std::vector<std::pair<SDL_FingerID, int>> ids_;
};

// The game's keys as SDL reports them: letters by the layout's own letter,
// digits by their place on the top row (some layouts need Shift for them)
// or on the keypad, and '?' (SDL_TEXTINPUT) by the text it types, wherever
// the layout puts it. With Ctrl, Alt or the system key held a key is the
// desktop's, not the game's.
std::optional<game::HotKey> HotKeyOf(const SDL_Keysym& k) {
  using game::HotKey;
  if (k.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) return std::nullopt;
  switch (k.sym) {
    case SDLK_SPACE: return HotKey::Space;
    case SDLK_LEFT: return HotKey::Left;
    case SDLK_RIGHT: return HotKey::Right;
    case SDLK_UP: return HotKey::Up;
    case SDLK_DOWN: return HotKey::Down;
    case SDLK_u: return HotKey::U;
    case SDLK_m: return HotKey::M;
    case SDLK_ESCAPE: return HotKey::Escape;
    case SDLK_F11: return HotKey::F11;
    case SDLK_F1: return HotKey::F1;
    case SDLK_KP_1: return HotKey::Digit1;
    case SDLK_KP_2: return HotKey::Digit2;
    case SDLK_KP_3: return HotKey::Digit3;
    case SDLK_KP_4: return HotKey::Digit4;
    default: break;
  }
  switch (k.scancode) {
    case SDL_SCANCODE_1: return HotKey::Digit1;
    case SDL_SCANCODE_2: return HotKey::Digit2;
    case SDL_SCANCODE_3: return HotKey::Digit3;
    case SDL_SCANCODE_4: return HotKey::Digit4;
    default: return std::nullopt;
  }
}

int RunWindow(const Options& o) {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((!x11 || !*x11) && (!wayland || !*wayland) && !std::getenv("SDL_VIDEODRIVER")) {
    std::fprintf(stderr, "cubeworks: no display; use --screenshot FILE for a picture or cubeworks-sim to play headless\n");
    return 1;
  }
  // The desktop entry's StartupWMClass and file name are "cubeworks": name
  // the window so, however the program was started or renamed, and let a
  // player's own setting of the variables win.
  ::setenv("SDL_VIDEO_X11_WMCLASS", "cubeworks", 0);
  ::setenv("SDL_VIDEO_WAYLAND_WMCLASS", "cubeworks", 0);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "cubeworks: no display (%s); use --screenshot FILE for a picture or cubeworks-sim to play headless\n",
                 SDL_GetError());
    return 1;
  }
  // The game's save comes first: it knows where the window was.
  std::unique_ptr<game::Game> game;
  const auto makeGame = [&o] { return MakeGame(o, nullptr); };
  if (!o.demo) game = makeGame();
  engine::Window window;
  if (!window.Open(WindowPlace(game.get()))) {
    std::fprintf(stderr, "cubeworks: %s; use --screenshot FILE for a picture or cubeworks-sim to play headless\n",
                 window.Error().c_str());
    return 1;
  }
  engine::Renderer renderer;
  if (!renderer.Init()) {
    std::fprintf(stderr, "cubeworks: the renderer cannot start: %s\n", renderer.Error().c_str());
    return 3;
  }

  std::optional<cubeworks::Demo> demo;
  engine::Logger demoLog("demo", true);
  bool refused = false;
  const auto startGame = [&](game::Game& g) {
    if ((refused = StartRefused(g, window.Handle()))) return false;
    // The window plays sound, rumbles and reaches the desktop's clipboard;
    // each opener falls back to the game's own service when SDL has none.
    game::SoundMgr::UseDevice(engine::OpenSdlAudio(g.Log()));
    game::SettingsMgr::Instance().UseHaptics(engine::OpenSdlHaptics(g.Log()));
    game::SaveTransfer::Instance().UseClipboard(engine::OpenSdlClipboard(g.Log()));
    game::StartGame();
    return true;
  };
  if (o.demo) {
    demo.emplace(o.dataDir, demoLog);
    if (!demo->Ok()) return 4;
  } else if (!startGame(*game)) {
    return 1;
  }
  auto view = std::make_unique<GameView>();
  Fingers fingers;
  engine::DrawList list;
  using clock = std::chrono::steady_clock;
  auto last = clock::now();
  auto fpsStart = last;
  long fpsFrames = 0;
  bool running = true;
  bool capture = false;  // after this frame's draw
  bool heldKey = false;  // the last key down was a held key's repeat: its text is one too
  // The full-screen option as last applied to the window: none yet, so a
  // saved full screen applies on the first frame.
  std::optional<std::uint64_t> fullScreenRevision;
  // A move or resize is saved once the window keeps still, and at quit.
  game::WindowGeometry::Settle placed(game::WindowGeometry::kSettleSeconds);
  const auto seconds = [] { return std::chrono::duration<double>(clock::now().time_since_epoch()).count(); };
  for (long n = 0; running && (o.frames < 0 || n < o.frames); ++n) {
    int w = 0, h = 0;
    window.DrawableSize(w, h);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT: running = false; break;
        case SDL_KEYDOWN:
          heldKey = e.key.repeat != 0;
          if (e.key.keysym.sym == SDLK_F12 && game && !e.key.repeat) capture = true;
          if (!game) {
            if (e.key.keysym.sym == SDLK_F11) window.SetFullscreen(!window.Fullscreen());
          } else if (const auto key = HotKeyOf(e.key.keysym)) {
            game::Hotkeys::HandleKey(*key, heldKey);
          }
          break;
        case SDL_TEXTINPUT:
          if (game && std::string_view(e.text.text) == "?") game::Hotkeys::HandleKey(game::HotKey::Question, heldKey);
          break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
          if (e.button.which == SDL_TOUCH_MOUSEID) break;  // the finger events carry it
          const int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
          const glm::vec2 p = FromWindow(window.Handle(), e.button.x, e.button.y, w, h);
          const bool down = e.type == SDL_MOUSEBUTTONDOWN;
          if (demo) {
            if (down && button == 0) demo->Tap(p);
          } else if (button == 0) {
            if (down) game->Input().Down(p); else game->Input().Up(p);
          } else if (down) {
            game->Pointer().Press(p, button);  // the interface answers the left button only
          } else {
            game->Pointer().Release(p, button);
          }
          break;
        }
        case SDL_MOUSEWHEEL:
          if (game && e.wheel.which != SDL_TOUCH_MOUSEID) {
            int mx = 0, my = 0;
            SDL_GetMouseState(&mx, &my);
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            game->Input().Wheel(FromWindow(window.Handle(), mx, my, w, h),
                                glm::vec2(static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)) * flip);
          }
          break;
        case SDL_MOUSEMOTION:
          if (game && e.motion.which != SDL_TOUCH_MOUSEID)
            game->Input().Move(FromWindow(window.Handle(), e.motion.x, e.motion.y, w, h));
          break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
          // Fingers come in 0..1 of the window, y down.
          const glm::vec2 p{e.tfinger.x * static_cast<float>(w), (1.0f - e.tfinger.y) * static_cast<float>(h)};
          const int id = e.type == SDL_FINGERDOWN ? fingers.Land(e.tfinger.fingerId) : fingers.Find(e.tfinger.fingerId);
          if (id < 0) break;
          if (e.type == SDL_FINGERUP) fingers.Lift(e.tfinger.fingerId);
          if (demo) {
            if (e.type == SDL_FINGERDOWN) demo->Tap(p);
            break;
          }
          // The first finger is the primary pointer, routed as the mouse is;
          // the others only reach the scene's Pointer as touches.
          engine::ui::InputRouter& input = game->Input();
          engine::Pointer& pointer = game->Pointer();
          if (e.type == SDL_FINGERDOWN) {
            if (id == 0) input.Down(p); else pointer.TouchBegin(id, p);
          } else if (e.type == SDL_FINGERMOTION) {
            if (id == 0) input.Move(p); else pointer.TouchMove(id, p);
          } else {
            if (id == 0) input.Up(p); else pointer.TouchEnd(id, p);
          }
          break;
        }
        case SDL_WINDOWEVENT:
          if (!game) break;
          switch (e.window.event) {
            case SDL_WINDOWEVENT_FOCUS_GAINED: game->Focus(true); break;
            case SDL_WINDOWEVENT_FOCUS_LOST: game->Focus(false); break;
            case SDL_WINDOWEVENT_MINIMIZED: game->Pause(true); break;
            case SDL_WINDOWEVENT_RESTORED: game->Pause(false); break;
            case SDL_WINDOWEVENT_LEAVE: game->Input().Leave(); break;
            case SDL_WINDOWEVENT_MOVED:
            case SDL_WINDOWEVENT_SIZE_CHANGED: placed.Changed(seconds()); break;
            default: break;
          }
          break;
        default: break;
      }
    }
    // F11 and the settings' switch both go through the full-screen option;
    // applied before this frame takes its size.
    if (game && fullScreenRevision != game::SettingsMgr::Instance().Revision()) {
      const game::SettingsMgr& settings = game::SettingsMgr::Instance();
      fullScreenRevision = settings.Revision();
      if (settings.FullScreen() != window.Fullscreen()) window.SetFullscreen(settings.FullScreen());
    }
    if (game && placed.Settled(seconds())) SaveWindowed(window);
    window.DrawableSize(w, h);
    const auto now = clock::now();
    const double dt = std::chrono::duration<double>(now - last).count();
    last = now;
    if (demo) {
      demo->SetViewport(w, h);
      demo->Frame(dt);
      demo->Build(list);
    } else {
      game->SetScreen({w, h});
      SDL_EnableScreenSaver();
      if (!game->ScreenSleep()) SDL_DisableScreenSaver();
      game->Frame(dt);
      // An imported save: the game starts over on it (the view's sprites
      // belong to the old one).
      if (game::RestartOnImport(game, makeGame, startGame)) {
        if (refused) return 1;
        view = std::make_unique<GameView>();
      }
      if (ReportStartFailure(window.Handle())) return 1;
      view->Build(*game, w, h, list);
    }
    renderer.Draw(list, w, h);
    if (std::exchange(capture, false)) CaptureFrame(renderer, w, h, o.saveDir, game->Log());
    window.Swap();
    ++fpsFrames;
    const double span = std::chrono::duration<double>(now - fpsStart).count();
    if (o.fps && span >= 1.0) {
      std::printf("%.1f fps\n", static_cast<double>(fpsFrames) / span);
      std::fflush(stdout);
      fpsStart = now;
      fpsFrames = 0;
    }
  }
  if (game) {
    SaveWindowed(window);
    game->Quit();
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Cubeworks: an idle factory-tower game"};
  app.set_version_flag("--version", "cubeworks " + cubeworks::ProgramVersion());
  Options o;
  app.add_option("--save", o.saveDir, "Save folder")->capture_default_str();
  app.add_option("--data", o.dataDir, cubeworks::kDataDirHelp);
  app.add_option("--frames", o.frames, "Stop after this many frames (screenshots: 90)");
  auto* shot = app.add_option("--screenshot", o.screenshot,
                              "Render headless (offscreen GL) after --frames frames (or --script) and write a PNG");
  app.add_option("--script", o.script,
                 "Screenshots: run this driver script first (cubeworks-sim's commands; on a throwaway save unless --save)")
      ->needs(shot);
  app.add_option("--size", o.size, "Screenshot size, WIDTHxHEIGHT")->capture_default_str();
  app.add_option("--scene", o.scene,
                 "The production scene: on (the game; the default, but off for --script), off (model and interface)")
      ->check(CLI::IsMember({"on", "off"}));
  app.add_flag("--demo", o.demo, "Show the engine showcase: a voxel figure falling and breaking under taps");
  app.add_flag("--fps", o.fps, "Print the measured frame rate every second");
  app.add_flag("--verbose", o.verbose,
               "Print every log line on the terminal (by default warnings and errors; the log file has all)");
  app.add_option("--tap", o.tapFrame, "Screenshots of the demo: tap the figure at this frame");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int rc = app.exit(e);
    return rc == 0 ? 0 : 2;  // a usage error, as cubeworks-sim says it
  }
  if (!o.screenshot.empty()) {
    // A script plays on the save it is given; without one it plays on a
    // throwaway folder, never on the player's own game.
    std::optional<engine::ScratchDir> scratch;
    if (!o.script.empty() && app.count("--save") == 0) {
      scratch.emplace("cubeworks-shot", engine::ScratchDir::Place::Memory);
      o.saveDir = scratch->Path().string();
    }
    return Screenshot(o);
  }
  return RunWindow(o);
}
