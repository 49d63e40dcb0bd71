/*
 * Exercises a single-line text field through frames of pointer, key, text and composition input.
 * The fixture builds the field with its labels and records change and end-of-edit notifications in
 * two lists, which the tests compare with the stored text and the text on screen. A field has to
 * be focused by a press before it takes input, so the tests run a frame and press it first. Edits
 * arrive either as typed text and keys or as the whole content from a platform editor.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/panel_group.h"
#include "platform/input/queued_input.h"
#include "platform/ui/text_input_field.h"
#include "platform/ui/text_label.h"
#include "support/engine_fixture.h"

namespace Platform {
namespace {

// A field of 600 x 80 in the middle of a 1920 x 1080 screen, with its text and placeholder.
class TextInputFieldTest : public TestSupport::EngineTest {
 protected:
  TextInputFieldTest() {
    // The field, its children and the references between them are put together before this scope
    // closes.
    Engine::CreationScope scope(engine());
    SceneObject& object = engine().CreateObject("field");
    object.Rect().Place({0.5f, 0.5f}, {600, 80});
    field_ = &object.AddComponent<TextInputField>();
    SceneObject& text = object.AddChild("text");
    text.Rect().Stretch();
    SceneObject& hint = object.AddChild("placeholder");
    hint.Rect().Stretch();
    field_->textComponent = text.AddComponent<TextLabel>();
    field_->placeholder = hint.AddComponent<TextLabel>();
    field_->placeholder->text = "Enter a title";
    field_->onValueChanged.AddListener([this](const std::string& v) { changes_.push_back(v); });
    field_->onEndEdit.AddListener([this](const std::string& v) { ended_.push_back(v); });
  }

  void Press(Vector2 at) { Frame(FrameInput{}.Down(at)); }
  void Type(std::string text) {
    FrameInput input;
    input.text.push_back(std::move(text));
    Frame(input);
  }
  void Keys(std::vector<Key> keys) {
    FrameInput input;
    input.keys = std::move(keys);
    Frame(input);
  }
  void Compose(std::string composition) {
    FrameInput input;
    input.composition = std::move(composition);
    Frame(input);
  }
  // What the label displays, which differs from Text() while a composition is open.
  const std::string& Shown() const { return field_->textComponent->text; }

  // The field spans x 660 to 1260 and y 500 to 580, so this is its centre and (100, 100) is well
  // outside.
  static constexpr Vector2 kInside{960, 540};
  static constexpr Vector2 kOutside{100, 100};
  TextInputField* field_ = nullptr;
  std::vector<std::string> changes_;
  std::vector<std::string> ended_;
};

TEST_F(TextInputFieldTest, EditsByCodePointAtTheCaret) {
  Frame();
  Press(kInside);
  ASSERT_TRUE(field_->IsFocused());

  struct Step {
    std::function<void()> act;
    const char* text;
    // The caret counts UTF-8 bytes but moves by whole characters: after "é" (2 bytes) and "日本" (3
    // each) it is at 8, and one Left takes it to 5.
    std::size_t caret;
  };
  const Step steps[] = {
      {[&] { Type("é"); }, "é", 2},
      {[&] { Type("日本"); }, "é日本", 8},
      {[&] { Keys({Key::Left}); }, "é日本", 5},
      {[&] { Keys({Key::Backspace}); }, "é本", 2},
      {[&] {
         // Keys of one frame apply in order: Home goes to 0, then Delete removes the "é" that
         // follows the caret.
         Keys({Key::Home, Key::Delete});
       },
       "本", 0},
      {[&] {
         // The second Right finds the caret already at the end and leaves it at 3.
         Keys({Key::Right, Key::Right});
       },
       "本", 3},
      {[&] { Type("a"); }, "本a", 4},
      {[&] {
         Keys({Key::Left, Key::Left, Key::Left});
       },
       "本a", 0},
      {[&] { Keys({Key::Backspace}); }, "本a", 0},
      {[&] {
         // Nothing follows the caret at the end, so Delete changes neither text nor caret.
         Keys({Key::End, Key::Delete});
       },
       "本a", 4},
  };
  for (const Step& step : steps) {
    step.act();
    EXPECT_EQ(field_->Text(), step.text);
    EXPECT_EQ(field_->CaretPosition(), step.caret) << step.text;
    EXPECT_EQ(Shown(), step.text);
  }
  EXPECT_EQ(changes_, (std::vector<std::string>{"é", "é日本", "é本", "本", "本a"}))
      << "moves and edits that change nothing do not notify";
}

TEST_F(TextInputFieldTest, ShowsTheImeCompositionUntilItIsCommitted) {
  Frame();
  Press(kInside);
  Type("A");
  Compose("にほ");
  // The composition is drawn after the committed text but is not yet part of it.
  EXPECT_EQ(field_->Text(), "A");
  EXPECT_EQ(Shown(), "Aにほ");
  EXPECT_FALSE(field_->placeholder->Owner().ActiveSelf());
  Compose("にほん");
  // The committed text differs from the last composition, as it does when kana become kanji, so
  // the result shows that the composition was replaced and not kept.
  Type("日本");
  EXPECT_EQ(field_->Text(), "A日本");
  EXPECT_EQ(Shown(), "A日本");
  EXPECT_EQ(changes_.back(), "A日本");
}

TEST_F(TextInputFieldTest, KeepsToTheCharacterLimitAndOneLine) {
  field_->characterLimit = 4;
  Frame();
  Press(kInside);
  Type("日本\n語");
  Type("ab");
  // The line break is dropped, which leaves three characters, and of "ab" only the "a" still fits.
  // The limit counts characters, not bytes: this text is ten bytes long.
  EXPECT_EQ(field_->Text(), "日本語a");
  field_->SetText("0123456789");
  // Text set from code is cut to the limit as well.
  EXPECT_EQ(field_->Text(), "0123");
}

TEST_F(TextInputFieldTest, EndsEditingOnReturnOrAPressElsewhere) {
  Frame();
  EXPECT_TRUE(field_->placeholder->Owner().ActiveSelf()) << "no text: the placeholder shows";
  Press(kInside);
  Type("Sunset");
  EXPECT_FALSE(field_->placeholder->Owner().ActiveSelf());
  Press(kInside);
  EXPECT_TRUE(field_->IsFocused()) << "a press on the field keeps editing";
  Keys({Key::Return});
  EXPECT_FALSE(field_->IsFocused());
  EXPECT_EQ(ended_, std::vector<std::string>{"Sunset"});

  Press(kInside);
  Compose("ゆう");
  Press(kOutside);
  EXPECT_FALSE(field_->IsFocused());
  EXPECT_EQ(Shown(), "Sunset") << "an uncommitted composition is dropped";
  // Leaving by a press elsewhere reports the end of editing just as Return does.
  EXPECT_EQ(ended_.size(), 2u);
  Type("ignored");
  EXPECT_EQ(field_->Text(), "Sunset") << "no typing reaches a field that is not focused";
}

// The focus ring and the count of used characters show exactly while the field is focused;
// the count follows every edit.
TEST_F(TextInputFieldTest, ShowsItsFocusRingAndTheCharactersLeftOnlyWhileFocused) {
  TextLabel* count = nullptr;
  {
    Engine::CreationScope scope(engine());
    field_->focusRing = &field_->Owner().AddChild("ring").AddComponent<TextLabel>();
    count = &field_->Owner().AddChild("count").AddComponent<TextLabel>();
    field_->limitLabel = count;
    field_->characterLimit = 40;
  }
  Frame();
  // The ring is switched through its component, the count through its whole object, so the two are
  // checked differently.
  EXPECT_FALSE(field_->focusRing->Enabled());
  EXPECT_FALSE(count->Owner().ActiveSelf());
  Press(kInside);
  EXPECT_TRUE(field_->focusRing->Enabled());
  ASSERT_TRUE(count->Owner().ActiveSelf());
  EXPECT_EQ(count->text, "0/40");
  Type("Lake 湖");
  // "Lake 湖" is eight bytes but six characters, and Backspace takes the last one off as a whole.
  EXPECT_EQ(count->text, "6/40");
  Keys({Key::Backspace});
  EXPECT_EQ(count->text, "5/40");
  Keys({Key::Return});
  EXPECT_FALSE(field_->focusRing->Enabled());
  EXPECT_FALSE(count->Owner().ActiveSelf());
}

// A browser page's input sends the field's whole content after each change (a phone's keyboard
// rewrites words it composes, so no single insertion describes it); the queue between the page's
// events and the next frame keeps the latest.
TEST_F(TextInputFieldTest, TakesThePlatformEditorsWholeContent) {
  field_->characterLimit = 6;
  Frame();
  Press(kInside);
  struct Case {
    // An edit holds the text before the caret, the open composition and the text after the caret.
    // The caret therefore lands at the byte length of the first part: "Lake湖" gives 4 + 3 = 7. In
    // the fifth case the line break goes, and the eight characters left are cut to six, which
    // drops "!!".
    TextEdit edit;
    const char* text;
    const char* shown;
    std::size_t caret;
  };
  const Case cases[] = {
      {{"Lake", "", ""}, "Lake", "Lake", 4},
      {{"Lake", "こ", ""}, "Lake", "Lakeこ", 4},
      {{"Lake湖", "", ""}, "Lake湖", "Lake湖", 7},
      {{"L", "", "ake湖"}, "Lake湖", "Lake湖", 1},
      {{"Lx\n", "", "ake湖!!"}, "Lxake湖", "Lxake湖", 2},
      {{"", "", ""}, "", "", 0},
  };
  for (const Case& c : cases) {
    // Queued ahead of the real edit in the same frame, this one must leave no trace in the text or
    // in the notifications.
    QueuedInput::QueueTextEdit({"stale", "", ""});
    QueuedInput::QueueTextEdit(c.edit);
    Frame();
    EXPECT_EQ(field_->Text(), c.text) << c.edit.before << "|" << c.edit.after;
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(field_->CaretPosition(), c.caret) << c.text;
  }
  // Six edits give four notifications: opening a composition and moving the caret leave the text
  // as it was.
  EXPECT_EQ(changes_, (std::vector<std::string>{"Lake", "Lake湖", "Lxake湖", ""}));
  QueuedInput::QueueKey(Key::Return);
  Frame();
  EXPECT_FALSE(field_->IsFocused()) << "Enter in the page's input ends editing";
  QueuedInput::QueueTextEdit({"late", "", ""});
  Frame();
  EXPECT_EQ(field_->Text(), "") << "an edit reaches only a focused field";
}

TEST_F(TextInputFieldTest, ANonInteractableFieldDoesNotFocus) {
  // The group sits on the field's own object, so it governs the field as well as what is below it.
  field_->Owner().AddComponent<PanelGroup>().interactable = false;
  Frame();
  Press(kInside);
  EXPECT_FALSE(field_->IsFocused());
}

}  // namespace
}  // namespace Platform
