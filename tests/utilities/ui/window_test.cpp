/*
 * Checks how a closable window sizes its content, refits its labels, opens and closes, and reacts
 * to presses outside it. The fixture builds a small object tree and wires the window's references
 * by hand; the tests then change sizes, alpha or references and look at the content rectangle and
 * the call counters. Sizing happens on creation and on each showing, while Set waits for the first
 * frame.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/panel_group.h"
#include "platform/errors/contract.h"
#include "platform/ui/text_label.h"
#include "support/engine_fixture.h"
#include "utilities/localization/game_text_assets.h"
#include "utilities/localization/tmp_brain.h"
#include "utilities/ui/closable_window.h"

namespace Utilities::UI {
namespace {

// Counts the two overridable calls, so a test can tell a call made once from one that is repeated
// or never made.
class TestWindow : public ClosableWindow {
 public:
  int sets = 0;
  int closes = 0;
  void Set() override { ++sets; }
  void OnClose() override { ++closes; }
};

// A 1000 x 600 window in the middle of a 1920 x 1080 screen (one layout unit per pixel), its
// content rectangle placed off-centre and sized wrongly on purpose.
class WindowTest : public TestSupport::EngineTest {
 protected:
  WindowTest() {
    // All references are filled in while this scope is open. By the time the constructor returns
    // the content is already sized, without a frame having run.
    Platform::Engine::CreationScope scope(engine());
    Platform::SceneObject& root = engine().CreateObject("window");
    root.Rect().Stretch();
    Platform::SceneObject& main = root.AddChild("main");
    main.Rect().Place({0.5f, 0.5f}, {1000, 600});
    Platform::SceneObject& content = main.AddChild("content");
    content.Rect().Place({0.5f, 0.5f}, {10, 10}, {120, -40});
    Platform::SceneObject& caption = content.AddChild("caption");
    caption.Rect().Stretch();
    label_ = &caption.AddComponent<Platform::TextLabel>();
    label_->font = Localization::GameFontAsset(Localization::Script::Latin);
    label_->text = "SETTINGS";
    label_->fontSizeMin = 10;
    label_->fontSizeMax = 200;
    auto& brain = root.AddComponent<Localization::TMPBrain>();
    brain.Texts.emplace(1, *label_);
    window_ = &root.AddComponent<TestWindow>();
    window_->PanelGroup = root.AddComponent<Platform::PanelGroup>();
    window_->MainRT = &main.Rect();
    window_->ContentRT = &content.Rect();
    window_->TMPBrain = brain;
  }
  Platform::LayoutRect& Content() { return *window_->ContentRT; }

  TestWindow* window_ = nullptr;
  Platform::TextLabel* label_ = nullptr;
};

TEST_F(WindowTest, SizesItsContentOnCreationAndRunsSetOnceBeforeTheFirstFrame) {
  // A border of 0.2 on each side leaves 0.6 of both lengths: 1000 * 0.6 = 600 and 600 * 0.6 = 360.
  EXPECT_EQ(Content().Size(), (Platform::Vector2{600, 360}));
  EXPECT_EQ(Content().LocalToParent().Apply({0, 0}), (Platform::Vector2{0, 0}));
  EXPECT_EQ(window_->sets, 0);
  Frames(3);
  EXPECT_EQ(window_->sets, 1);
}

TEST_F(WindowTest, ShowingSizesTheContentAgainAndHidingKeepsIt) {
  Frame();
  // Changed just before hiding, so the unchanged content size below shows that hiding does no
  // sizing.
  window_->BorderWidthPercentage = 0.1f;
  window_->Show(false);
  EXPECT_TRUE(window_->IsClosed());
  EXPECT_FALSE(window_->PanelGroup->interactable);
  EXPECT_FALSE(window_->PanelGroup->blocksInput);
  EXPECT_EQ(Content().Size(), (Platform::Vector2{600, 360}));

  window_->MainRT->sizeDelta = {800, 400};
  window_->Show(true);
  EXPECT_FALSE(window_->IsClosed());
  EXPECT_TRUE(window_->PanelGroup->interactable && window_->PanelGroup->blocksInput);
  // The new border applies to the width alone: 800 * (1 - 2 * 0.1) = 640, while the height still
  // keeps 0.6 of 400, which is 240.
  EXPECT_FLOAT_EQ(Content().Size().x, 640);
  EXPECT_FLOAT_EQ(Content().Size().y, 240);
  EXPECT_EQ(window_->sets, 1) << "showing never calls Set";
  EXPECT_TRUE(window_->Owner().ActiveSelf());
  EXPECT_FALSE(label_->enableAutoSizing) << "the labels were fitted to the new content";
  const float fitted = label_->fontSize;
  EXPECT_LT(fitted, 200);

  // The content shrinks to 320 x 120, so a label fitted again must end up with a smaller font.
  window_->MainRT->sizeDelta = {400, 200};
  window_->Show(true);
  EXPECT_LT(label_->fontSize, fitted) << "showing an open window refits too";
}

TEST_F(WindowTest, APressOutsideAnOpenWindowAsksItToClose) {
  struct Case {
    float alpha;
    Platform::FrameInput input;
    int closes;
    const char* what;
  };
  // The window covers x 460 to 1460 and y 240 to 840, and its content x 660 to 1260. So x = 480
  // lies in the left border strip, and 960, 540 is the centre.
  const Platform::Vector2 outside{100, 100}, border{480, 540}, content{960, 540};
  const Case cases[] = {
      {1, Platform::FrameInput{}.Down(outside), 1, "press outside"},
      {1, Platform::FrameInput{}.Down(border), 0, "press in the border strip"},
      {1, Platform::FrameInput{}.Down(content), 0, "press on the content"},
      {1, Platform::FrameInput{}.Up(outside), 0, "release outside"},
      {1, Platform::FrameInput{}.Move(outside), 0, "move outside"},
      {0.5f, Platform::FrameInput{}.Down(outside), 1, "half faded counts as open"},
      {0, Platform::FrameInput{}.Down(outside), 0, "closed"},
  };
  Frame();
  for (const Case& c : cases) {
    window_->closes = 0;
    window_->PanelGroup->alpha = c.alpha;
    Frame(c.input);
    Frame();  // the pointer stays where it was: no new press
    EXPECT_EQ(window_->closes, c.closes) << c.what;
  }
  window_->PanelGroup->alpha = 1e-6f;
  EXPECT_FALSE(window_->IsClosed()) << "only an alpha of exactly 0 is closed";
}

TEST_F(WindowTest, AMissingReferenceStopsTheOperationThatNeedsIt) {
  window_->TMPBrain = nullptr;
  // The text brain is optional for sizing, but the content rectangle is not. References are taken
  // away one after another and stay null, so the order of these steps matters.
  EXPECT_NO_THROW(window_->SetContentSize());
  window_->ContentRT = nullptr;
  EXPECT_THROW(window_->SetContentSize(), Platform::ContractError);
  window_->PanelGroup = nullptr;
  EXPECT_THROW(window_->Show(true), Platform::ContractError);
}

}  // namespace
}  // namespace Utilities::UI
