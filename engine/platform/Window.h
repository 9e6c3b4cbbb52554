#pragma once
// The game window: an SDL window with an OpenGL 3.3 core context. Headless
// screenshots use the same class on SDL's offscreen video driver (EGL with
// software GL), so they go through exactly the code the window draws with.
#include <optional>
#include <string>

struct SDL_Window;

namespace engine {

struct WindowDef {
  std::string title = "Cubeworks";
  int width = 450;   // in screen points; the drawable may be larger on HiDPI
  int height = 800;
  // The top left corner on the desktop, in screen points; centred on the
  // first display when not given.
  std::optional<int> x;
  std::optional<int> y;
  // The player cannot shrink the window below this (0: no limit).
  int minWidth = 0;
  int minHeight = 0;
  bool resizable = true;
  // Offscreen: no display at all; the frame is only read back.
  bool offscreen = false;
  bool vsync = true;
};

class Window {
 public:
  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Opens the window and makes its context current. False with the reason in
  // Error() when there is no display, no such driver or no GL 3.3.
  bool Open(const WindowDef& def);
  const std::string& Error() const { return error_; }
  bool IsOpen() const { return window_ != nullptr; }

  void Swap();
  // The framebuffer size in pixels.
  void DrawableSize(int& width, int& height) const;
  void SetFullscreen(bool fullscreen);
  bool Fullscreen() const { return fullscreen_; }
  SDL_Window* Handle() const { return window_; }
  // Where the window is and how large, in screen points, while it is a plain
  // window; false while it fills the screen, is maximised or minimised, so
  // what is kept is always the size the player gave it.
  bool WindowedBounds(int& x, int& y, int& width, int& height) const;

 private:
  void Close();
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool videoInit_ = false;
  bool fullscreen_ = false;
  void (*finish_)() = nullptr;  // glFinish, offscreen only
  std::string error_;
};

}  // namespace engine
