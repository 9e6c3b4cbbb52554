#pragma once
// A line or block of text in the element's rectangle. The renderer shapes
// it (fonts come from the system); this holds what to show and how.
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

class Text final : public Graphic {
 public:
  const std::string& Value() const { return text_; }  // UTF-8
  void SetText(std::string text) { text_ = std::move(text); }
  int FontSize() const { return fontSize_; }
  void SetFontSize(int size) { fontSize_ = size > 0 ? size : 1; }
  TextAnchor Alignment() const { return alignment_; }
  void SetAlignment(TextAnchor a) { alignment_ = a; }
  // Shrink the font (down to this many points) until the text fits the box.
  bool BestFit() const { return bestFit_; }
  int BestFitMinSize() const { return bestFitMin_; }
  void SetBestFit(bool on, int minSize = 10) {
    bestFit_ = on;
    bestFitMin_ = minSize;
  }

 private:
  std::string text_;
  int fontSize_ = 14;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool bestFit_ = false;
  int bestFitMin_ = 10;
};

}  // namespace engine::ui
