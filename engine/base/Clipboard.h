#pragma once
// The desktop's clipboard, for texts the player copies out of the game or
// pastes into it. Backends: MemoryClipboard (tests, the headless driver, and
// the default of every Game) and the SDL one in engine/platform.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // False when the system refused the text.
  virtual bool SetText(std::string_view text) = 0;
  // None when the clipboard holds no text.
  virtual std::optional<std::string> Text() const = 0;
};

// A clipboard of this process only.
class MemoryClipboard final : public Clipboard {
 public:
  bool SetText(std::string_view text) override {
    text_ = std::string(text);
    return true;
  }
  std::optional<std::string> Text() const override { return text_; }

 private:
  std::optional<std::string> text_;
};

}  // namespace engine
