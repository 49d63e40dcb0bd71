/*
 * Checks how TMPBrain gives a group of labels one common font size: the smallest that fits among
 * the visible ones, with auto-sizing switched off afterwards. The fixture owns the brain, and
 * AddLabel both builds a label and adds it to the brain's group. Tests then call AdjustTexts by
 * hand and read the sizes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/text_label.h"
#include "support/engine_fixture.h"
#include "utilities/localization/game_text_assets.h"
#include "utilities/localization/tmp_brain.h"

namespace Utilities::Localization {
namespace {

class TMPBrainTest : public TestSupport::EngineTest {
 protected:
  // A label whose auto-size fit is `cap` for a short text in a roomy rectangle.
  Platform::TextLabel& AddLabel(std::string text, float cap, Platform::Vector2 size = {500, 120}) {
    Platform::SceneObject& object = engine().CreateObject("label");
    object.Rect().Place({0.5f, 0.5f}, size);
    auto& label = object.AddComponent<Platform::TextLabel>();
    label.font = GameFontAsset(Script::Latin);
    label.text = std::move(text);
    label.fontSizeMin = 10;
    label.fontSizeMax = cap;
    // 99 lies above every cap used here, so a label still at 99 after AdjustTexts was not touched.
    label.fontSize = 99;
    brain_.Texts->push_back(label);
    return label;
  }
  // Measures with auto-sizing on, then puts the flag back, so that AdjustTexts meets the label as
  // it was.
  static float OwnFit(Platform::TextLabel& label) {
    const bool was = label.enableAutoSizing;
    label.enableAutoSizing = true;
    const float fit = label.FittedFontSize();
    label.enableAutoSizing = was;
    return fit;
  }

  TMPBrain& brain_ = engine().CreateObject("brain").AddComponent<TMPBrain>();
  // Texts is optional and AddLabel pushes into it, so it needs a value before the first label. The
  // brain_ initializer has already run by then.
  TMPBrainTest() { brain_.Texts.emplace(); }
};

TEST_F(TMPBrainTest, TheGroupTakesTheSmallestFittedSize) {
  auto& a = AddLabel("SAVE", 36);
  auto& b = AddLabel("RESET", 30);
  auto& c = AddLabel("TO MENU", 42);
  brain_.AdjustTexts();
  for (auto* label : {&a, &b, &c}) {
    EXPECT_EQ(label->fontSize, 30);
    EXPECT_EQ(label->FittedFontSize(), 30);
    EXPECT_FALSE(label->enableAutoSizing);
  }
}

TEST_F(TMPBrainTest, AMeasuredLongTextSetsTheSizeOfTheWholeGroup) {
  auto& shortText = AddLabel("LOAD", 72);
  auto& longText = AddLabel("SPEICHERN UND BEENDEN", 72, {260, 60});
  const float expected = OwnFit(longText);
  // If the long text fitted at the full 72, the cap alone would explain the result and measuring
  // would go untested.
  ASSERT_LT(expected, 72);
  brain_.AdjustTexts();
  EXPECT_EQ(shortText.fontSize, expected);
  EXPECT_EQ(longText.fontSize, expected);
}

TEST_F(TMPBrainTest, HiddenLabelsNeitherCountNorChange) {
  auto& shown = AddLabel("QUIT", 40);
  auto& hidden = AddLabel("A VERY LONG HIDDEN CAPTION THAT WOULD SHRINK", 40, {120, 40});
  hidden.Owner().SetActive(false);
  brain_.AdjustTexts();
  EXPECT_EQ(shown.fontSize, 40) << "a single visible label ends at its own fit";
  EXPECT_FALSE(shown.enableAutoSizing);
  EXPECT_EQ(hidden.fontSize, 99);
  EXPECT_FALSE(hidden.enableAutoSizing);

  // The label's own flag is on again, which leaves the inactive parent as the only thing hiding
  // it.
  hidden.Owner().SetActive(true);
  Platform::SceneObject& parent = engine().CreateObject("hidden parent");
  parent.SetActive(false);
  hidden.Owner().SetParent(parent);
  // The first pass already left 40 here, so another value is needed to see the second pass act.
  shown.fontSize = 12;
  brain_.AdjustTexts();
  EXPECT_EQ(shown.fontSize, 40) << "hidden through a parent counts as hidden";
}

TEST_F(TMPBrainTest, AnAbsentOrAllHiddenGroupDoesNothing) {
  auto& label = AddLabel("NEW", 40);
  label.Owner().SetActive(false);
  brain_.AdjustTexts();
  EXPECT_EQ(label.fontSize, 99);
  // The label is made visible after this, so the missing list is the only reason left for doing
  // nothing.
  brain_.Texts.reset();
  label.Owner().SetActive(true);
  brain_.AdjustTexts();
  EXPECT_EQ(label.fontSize, 99);
}

}  // namespace
}  // namespace Utilities::Localization
