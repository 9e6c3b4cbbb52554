#include <SDL.h>

#include "engine/base/Log.h"
#include "engine/platform/SdlDevices.h"

namespace engine {

namespace {

// SDL's clipboard is the desktop's. It lives in the video subsystem, which
// this holds (SDL counts who holds it) for as long as it exists.
class SdlClipboard final : public Clipboard {
 public:
  explicit SdlClipboard(Logger& log) : log_(log) {}
  ~SdlClipboard() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
  SdlClipboard(const SdlClipboard&) = delete;
  SdlClipboard& operator=(const SdlClipboard&) = delete;

  bool SetText(std::string_view text) override {
    // SDL takes a C string: a text is cut at its first NUL, as the desktop's
    // clipboards cut it.
    if (SDL_SetClipboardText(std::string(text).c_str()) == 0) return true;
    log_.Warning(std::string("The clipboard refused the text: ") + SDL_GetError());
    return false;
  }

  std::optional<std::string> Text() const override {
    if (!SDL_HasClipboardText()) return std::nullopt;
    char* text = SDL_GetClipboardText();
    if (!text) return std::nullopt;
    std::string out(text);
    SDL_free(text);
    return out;
  }

 private:
  Logger& log_;
};

}  // namespace

std::unique_ptr<Clipboard> OpenSdlClipboard(Logger& log) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    log.Warning(std::string("No desktop clipboard (") + SDL_GetError() + "); copies stay inside the game");
    return std::make_unique<MemoryClipboard>();
  }
  return std::make_unique<SdlClipboard>(log);
}

}  // namespace engine
