// The tray's chips share the room of their row by their captions, in every language.
#include "scenes/game/ui/chip_row.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/hit_areas.h"
#include "platform/ui/text_label.h"
#include "support/engine_fixture.h"
#include "utilities/localization/languages.h"
#include "utilities/localization/localization_library.h"
#include "utilities/localization/text_key.h"

namespace {

using Utilities::Localization::Languages;
using Utilities::Localization::TextKey;

class ChipRowTest : public TestSupport::EngineTest {
 protected:
  // A row of the four chips with the captions of `language`, `width` x `height` layout units.
  Scenes::Game::UI::ChipRow& Row(Languages language, float width, float height) {
    const auto texts = Utilities::Localization::LocalizationLibrary().GetTextDict(language);
    Platform::SceneObject& row = engine().SceneRoot().AddChild("Chips");
    row.Rect().sizeDelta = {width, height};
    auto& chips = row.AddComponent<Scenes::Game::UI::ChipRow>();
    for (std::string_view key :
         {TextKey::TRAY_ALL, TextKey::TRAY_EDGES, TextKey::TRAY_INSIDE, TextKey::TRAY_BY_COLOUR}) {
      Platform::SceneObject& chip = row.AddChild("Chip");
      Platform::SceneObject& text = chip.AddChild("Text");
      text.Rect().anchorMin = {0, 0};
      text.Rect().anchorMax = {1, 1};
      text.Rect().sizeDelta = {-2 * chips.Inset, -2 * chips.Inset};
      auto& label = text.AddComponent<Platform::TextLabel>();
      label.text = texts.at(std::string(key));
      chips.Captions.emplace_back(&label);
    }
    return chips;
  }
};

// The room a 4:3 tablet's top bar leaves the chips, and a phone's row above the tray: every
// caption readable, inside its chip, the chips in order and apart, none too small to hit.
TEST_F(ChipRowTest, EveryLanguageReadsInTheRoomOfATabletsBarAndAPhonesRow) {
  struct Room {
    float width, height, leastSize;
  };
  for (const Room room : {Room{344, 84, 17}, Room{600, 64, 22}})
    for (Languages language : Utilities::Localization::kAllLanguages) {
      SCOPED_TRACE(std::string(Utilities::Localization::LanguageName(language)) + " in " +
                   std::to_string(static_cast<int>(room.width)));
      Scenes::Game::UI::ChipRow& chips = Row(language, room.width, room.height);
      Frame();
      EXPECT_GE(chips.CaptionSize(), room.leastSize);
      float right = 0;
      for (const auto& caption : chips.Captions) {
        const Platform::Rect chip = caption->Owner().Parent()->Rect().ScreenBounds();
        const Platform::Rect text = caption->Owner().Rect().ScreenBounds();
        const Platform::Vector2 drawn = caption->PreferredSize() * engine().CanvasScale();
        EXPECT_GE(chip.x, right) << caption->text;
        EXPECT_GE(chip.width, chips.LeastWidth - chips.Gap) << caption->text;
        EXPECT_LE(drawn.x, text.width + 0.5f) << caption->text;
        EXPECT_LE(drawn.y, text.height + 0.5f) << caption->text;
        right = chip.x + chip.width;
      }
      const Platform::Rect row = chips.Owner().Rect().ScreenBounds();
      EXPECT_LE(right, row.x + row.width + 0.5f);
      engine().Destroy(chips.Owner());
    }
}

// On a phone's touch screen a chip with a short caption ("All") still gets a finger's width of
// the row, gap included, since neighbouring hit areas meet in the gaps.
TEST_F(ChipRowTest, EveryChipHasAFingersWidthOnATouchScreen) {
  constexpr float kPixelsPerPoint = 2.625f;
  const Platform::HitAreaRules rules{.minimumSide = 48 * kPixelsPerPoint,
                                     .margin = 8 * kPixelsPerPoint};
  Platform::HitAreas::SetRules(rules);
  engine().SetScreenSize({1082, 2402});
  for (Languages language : {Languages::english, Languages::japanese, Languages::german}) {
    SCOPED_TRACE(std::string(Utilities::Localization::LanguageName(language)));
    Scenes::Game::UI::ChipRow& chips = Row(language, 600, 64);
    Frame();
    const float gap = chips.Gap * engine().CanvasScale();
    for (const auto& caption : chips.Captions) {
      const Platform::Rect chip = caption->Owner().Parent()->Rect().ScreenBounds();
      EXPECT_GE(chip.width + gap, rules.minimumSide - 0.5f) << caption->text;
    }
    engine().Destroy(chips.Owner());
  }
  Platform::HitAreas::SetRules({});
}

}  // namespace
