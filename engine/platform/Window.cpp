#include "engine/platform/Window.h"

#include <SDL.h>

namespace engine {

Window::~Window() { Close(); }

void Window::Close() {
  if (context_) SDL_GL_DeleteContext(context_);
  context_ = nullptr;
  finish_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  videoInit_ = false;
}

bool Window::Open(const WindowDef& def) {
  Close();
  // The driver is chosen before video starts; the offscreen one needs no
  // display server, which is what lets screenshots run on a build machine.
  if (def.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error_ = std::string("no video: ") + SDL_GetError();
    return false;
  }
  videoInit_ = true;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (def.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (def.offscreen) flags |= SDL_WINDOW_HIDDEN;
  window_ = SDL_CreateWindow(def.title.c_str(), def.x.value_or(SDL_WINDOWPOS_CENTERED),
                             def.y.value_or(SDL_WINDOWPOS_CENTERED), def.width, def.height, flags);
  if (!window_) {
    error_ = std::string("no window: ") + SDL_GetError();
    Close();
    return false;
  }
  if (def.minWidth > 0 || def.minHeight > 0) SDL_SetWindowMinimumSize(window_, def.minWidth, def.minHeight);
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    error_ = std::string("no OpenGL 3.3 context: ") + SDL_GetError();
    Close();
    return false;
  }
  SDL_GL_MakeCurrent(window_, context_);
  if (!def.offscreen) SDL_GL_SetSwapInterval(def.vsync ? 1 : 0);
  if (def.offscreen || SDL_strcmp(SDL_GetCurrentVideoDriver(), "offscreen") == 0)
    finish_ = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
  return true;
}

void Window::Swap() {
  if (!window_) return;
  SDL_GL_SwapWindow(window_);
  // Offscreen there is nothing to wait for, so the GL would run ahead of the
  // frame clock; finishing each frame keeps measured frame times honest.
  if (finish_) finish_();
}

void Window::DrawableSize(int& width, int& height) const {
  width = height = 0;
  if (window_) SDL_GL_GetDrawableSize(window_, &width, &height);
}

void Window::SetFullscreen(bool fullscreen) {
  if (!window_) return;
  if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = fullscreen;
}

bool Window::WindowedBounds(int& x, int& y, int& width, int& height) const {
  if (!window_) return false;
  constexpr Uint32 kNotPlain = SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED |
                               SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN;
  if (SDL_GetWindowFlags(window_) & kNotPlain) return false;
  SDL_GetWindowPosition(window_, &x, &y);
  SDL_GetWindowSize(window_, &width, &height);
  return true;
}

}  // namespace engine
