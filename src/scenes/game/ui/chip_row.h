// Lays out a row of chips by their captions: each chip as wide as its caption needs, all
// captions at one size, the largest at which the whole row fits. A caption of several words may
// take two lines where the chips are tall enough, so that a long one ("By colour") does not
// make the others small. Room left over at the largest size is shared out evenly.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/layout_controller.h"
#include "platform/core/object.h"
#include "platform/ui/text_label.h"

namespace Scenes::Game::UI {

class ChipRow : public Platform::Component, public Platform::LayoutController {
 public:
  // One caption per chip, in order; each lies in its chip with `Inset` to spare on every side.
  std::vector<Platform::Ref<Platform::TextLabel>> Captions;
  float Inset = 4;
  float Gap = 8;
  float LargestSize = 30;
  float SmallestSize = 14;
  // No chip narrower than this, gap included, however short its caption.
  float LeastWidth = 64;

  void ApplyLayout() override;

  // The caption size of the last layout, for tests.
  float CaptionSize() const { return size_; }

 private:
  struct Measure {
    float oneLine = 0;   // width of the caption on one line
    float twoLines = 0;  // width of its wider line when split in two (0: one word)
  };
  // The caption's widths at `size`, which it is then drawn at.
  Measure MeasureCaption(Platform::TextLabel& label, float size) const;

  std::string key_;
  float size_ = 0;
};

}  // namespace Scenes::Game::UI
