/*
 * Edits one line of UTF-8 text and draws its caret. While the field is focused, OnUpdate takes
 * each frame's input in a fixed order: a press outside, a whole-text edit, the composition,
 * committed text, then keys. Changes made there go through ApplyEdit, Insert or Erase and end in
 * Changed, which refreshes the labels before calling listeners. The committed text and the
 * composition are kept apart and joined only in the label. The caret is a byte offset that must
 * stay on a code point boundary.
 */
#include "platform/ui/text_input_field.h"

#include <cmath>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/layout_rect.h"
#include "platform/core/panel_group.h"
#include "platform/core/scene_object.h"
#include "platform/input/page_keyboard.h"
#include "platform/render/display.h"
#include "platform/render/renderer.h"
#include "platform/text/utf8.h"

namespace Platform {

namespace {
double Now() {
  return Engine::HasCurrent() ? Engine::Current().Time().realtimeSinceStartup : 0.0;
}
}  // namespace

void TextInputField::OnCreate() {
  // Draw places the caret by the width of the text before it, which holds only while everything is
  // on one line.
  if (TextLabel* label = textComponent.Get()) label->enableWordWrapping = false;
  RefreshLabels();
}

void TextInputField::OnDestroy() {
  // Text input is shared through Display, so a field that is not focused must leave it running for
  // whichever field is. Listeners of onEndEdit are not called here.
  if (!focused_) return;
  Display::SetTextInput(false);
  PageKeyboard::EditingEnded();
}

std::string TextInputField::Cut(std::string value) const {
  // A single line: line breaks and other control characters never enter the text.
  std::string clean;
  for (std::size_t i = 0; i < value.size();) {
    std::size_t length = 1;
    const char32_t c = Utf8::Decode(value, i, length);
    if (c >= 0x20 && c != 0x7F) clean.append(value, i, length);
    i += length;
  }
  // The limit counts code points while resize takes bytes, so PrefixBytes converts: three code
  // points with one two-byte letter among them keep 4 bytes.
  if (characterLimit > 0)
    clean.resize(Utf8::PrefixBytes(clean, static_cast<std::size_t>(characterLimit)));
  return clean;
}

void TextInputField::SetTextWithoutNotify(std::string value) {
  text_ = Cut(std::move(value));
  caret_ = text_.size();
  RefreshLabels();
}

void TextInputField::SetText(std::string value) {
  const std::string before = text_;
  SetTextWithoutNotify(std::move(value));
  // Compares the text after cutting, so a value that differs only in what Cut removes calls no
  // listener, though the caret still moves to the end.
  if (text_ != before) onValueChanged.Invoke(text_);
}

void TextInputField::ActivateInputField() {
  if (focused_) return;
  focused_ = true;
  caret_ = text_.size();
  blinkStart_ = Now();
  Display::SetTextInput(true);
  PageKeyboard::EditingStarted();
  RefreshFocusParts();
}

void TextInputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the listeners run, so a listener that calls this again returns at once, and one
  // that activates the field again starts a fresh edit.
  focused_ = false;
  composition_.clear();
  Display::SetTextInput(false);
  PageKeyboard::EditingEnded();
  RefreshLabels();
  onEndEdit.Invoke(text_);
}

void TextInputField::OnPointerDown(PointerEventData&) {
  if (IsInteractable(Owner())) ActivateInputField();
}

void TextInputField::OnUpdate() {
  // Runs even without focus, so the ring and the counter follow changes to the focus parts or the
  // limit made from outside.
  RefreshFocusParts();
  if (!focused_) return;
  const InputState& input = Engine::Current().Input();
  // Checked before the frame's text and keys, which are then dropped, since editing has already
  // ended.
  if (input.PressedThisFrame() && !Rect().ContainsScreenPoint(input.Position())) {
    DeactivateInputField();
    return;
  }
  const FrameInput& frame = input.Frame();
  if (frame.textEdit) ApplyEdit(*frame.textEdit);
  // The frame only carries a composition when the IME changed it; a commit ends it.
  if (!frame.composition.empty()) composition_ = frame.composition;
  for (const std::string& typed : frame.text) {
    // Committed text takes the composition's place; keeping both would show the same input twice.
    composition_.clear();
    Insert(typed);
  }
  for (Key key : frame.keys) {
    switch (key) {
      case Key::Backspace:
        Erase(Utf8::PreviousBoundary(text_, caret_), caret_);
        break;
      case Key::Delete:
        Erase(caret_, Utf8::NextBoundary(text_, caret_));
        break;
      case Key::Left:
        caret_ = Utf8::PreviousBoundary(text_, caret_);
        break;
      case Key::Right:
        caret_ = Utf8::NextBoundary(text_, caret_);
        break;
      case Key::Home:
        caret_ = 0;
        break;
      case Key::End:
        caret_ = text_.size();
        break;
      case Key::Return:
      case Key::Escape:
        // Leaves at once: later keys in this frame belong to no edit, and ending has already
        // refreshed the labels.
        DeactivateInputField();
        return;
      case Key::Tab:
      case Key::BackTab:
      case Key::Up:
      case Key::Down:
      case Key::Space:
      case Key::PageUp:
      case Key::PageDown:
      case Key::Plus:
      case Key::Minus:
      case Key::Zero:
      case Key::R:
        break;
    }
    blinkStart_ = Now();
  }
  // Caret moves and composition changes do not pass through Changed, so the label is rebuilt here.
  RefreshLabels();
}

void TextInputField::ApplyEdit(const TextEdit& edit) {
  const std::string whole = Cut(edit.before + edit.after);
  // Cutting the part before the caret on its own gives the caret's place in the cut text. With a
  // limit of 5, "abcd" before and "xyz" after give "abcdx" and caret 4; "abcdefg" before the caret
  // gives 5.
  const std::size_t caret = std::min(Cut(edit.before).size(), whole.size());
  composition_ = edit.composition;
  caret_ = caret;
  blinkStart_ = Now();
  if (whole != text_) {
    text_ = whole;
    Changed();
  }
  // The page's input shows what the field kept; never mid-composition, which it would end.
  if (edit.composition.empty() && whole != edit.before + edit.after)
    PageKeyboard::TextKept(whole.substr(0, caret), whole.substr(caret));
}

void TextInputField::Insert(std::string_view typed) {
  std::string piece = Cut(std::string(typed));
  if (characterLimit > 0) {
    const std::size_t used = Utf8::CountCodePoints(text_);
    // Typing into a full field inserts nothing and never pushes out existing text. With a limit of
    // 10 and 8 used, "abc" goes in as "ab".
    const std::size_t room =
        used >= static_cast<std::size_t>(characterLimit) ? 0 : characterLimit - used;
    piece.resize(Utf8::PrefixBytes(piece, room));
  }
  if (piece.empty()) return;
  text_.insert(caret_, piece);
  caret_ += piece.size();
  Changed();
}

void TextInputField::Erase(std::size_t from, std::size_t to) {
  // An empty range changes nothing, so no listener is called.
  if (from >= to) return;
  text_.erase(from, to - from);
  caret_ = from;
  Changed();
}

void TextInputField::Changed() {
  blinkStart_ = Now();
  RefreshLabels();
  onValueChanged.Invoke(text_);
}

void TextInputField::RefreshLabels() {
  std::string shown = text_;
  // With text "abcd", caret 2 and composition "xy", the label shows "abxycd" while the stored text
  // stays "abcd". The placeholder hides as soon as a composition appears.
  shown.insert(std::min(caret_, shown.size()), composition_);
  if (TextLabel* label = textComponent.Get()) label->text = shown;
  if (TextLabel* hint = placeholder.Get()) hint->Owner().SetActive(shown.empty());
  RefreshFocusParts();
}

void TextInputField::RefreshFocusParts() {
  if (Graphic* ring = focusRing.Get()) ring->SetEnabled(focused_);
  if (TextLabel* count = limitLabel.Get()) {
    const bool shown = focused_ && characterLimit > 0;
    count->Owner().SetActive(shown);
    if (shown)
      count->text =
          std::to_string(Utf8::CountCodePoints(text_)) + "/" + std::to_string(characterLimit);
  }
}

void TextInputField::Draw(DrawContext& context) {
  TextLabel* label = textComponent.Get();
  if (!focused_ || label == nullptr || !label->Owner().ActiveInHierarchy()) return;
  // Blinks twice a second, and shows solid right after an edit or a move.
  if (std::fmod(Now() - blinkStart_, 1.0) >= 0.5) return;
  const Platform::Rect bounds = label->TextBounds();
  const std::string& shown = label->text;
  // The caret stands after the composition: offset 2 plus 2 composed bytes gives 4. The minimum
  // keeps the offset inside the label's text, which other code can set.
  const std::size_t before = std::min(shown.size(), caret_ + composition_.size());
  const float x = bounds.x + label->MeasureWidth(std::string_view(shown).substr(0, before));
  const float half = caretWidth / 2;
  // The bounds are in the label's space, so the corners need the label's transform and not the
  // field's.
  const Affine m = label->Rect().LocalToScreen();
  const std::array<Vector2, 4> corners = {
      m.Apply({x - half, bounds.y}), m.Apply({x - half, bounds.y + bounds.height}),
      m.Apply({x + half, bounds.y + bounds.height}), m.Apply({x + half, bounds.y})};
  context.renderer.DrawQuad(nullptr, corners, {0, 0, 1, 1},
                            caretColor.WithAlpha(caretColor.a * context.alpha));
}

}  // namespace Platform
