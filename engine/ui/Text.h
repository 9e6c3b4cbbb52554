#pragma once
// A line or block of text in the element's rectangle. The renderer shapes
// it (fonts come from the system); this holds what to show and how.
//
// Lines break at "\n" and, with wrap on (the default: the screens' tip,
// guide and detail texts are laid out as paragraphs in a box), where the
// next word would pass the right edge; a word longer than the whole line is
// broken between letters. Below the box, lines overflow by default, so a
// text that was authored a little tight still shows every word; truncate
// keeps only the lines that fit whole (always the first one), for rows where
// a spill would cover the row below.
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

enum class VerticalOverflow { Overflow, Truncate };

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
  bool Wrap() const { return wrap_; }
  void SetWrap(bool on) { wrap_ = on; }
  VerticalOverflow Overflow() const { return overflow_; }
  void SetOverflow(VerticalOverflow o) { overflow_ = o; }

 private:
  std::string text_;
  int fontSize_ = 14;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool bestFit_ = false;
  int bestFitMin_ = 10;
  bool wrap_ = true;
  VerticalOverflow overflow_ = VerticalOverflow::Overflow;
};

}  // namespace engine::ui
