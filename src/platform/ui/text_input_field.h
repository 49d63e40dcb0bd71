// A single-line text field: a press focuses it and starts the platform's text input (and the
// IME); typed and committed text goes in at the caret; the IME's uncommitted text shows at the
// caret until committed. A platform editor's edit (FrameInput::textEdit: a browser page's input,
// which a phone's keyboard writes into) replaces the whole text and caret. Backspace, Delete, Left,
// Right, Home and End move by code point. Return, Escape or a press outside the field ends editing.
// While focused it can show a focus ring and how many of its characters are used. The caret is
// drawn with the field's own object: put the field after the images it lies on, or they cover it.
#pragma once

#include <cstddef>
#include <string>

#include "platform/core/graphic.h"
#include "platform/core/object.h"
#include "platform/core/pointer_target.h"
#include "platform/input/frame_input.h"
#include "platform/math/color.h"
#include "platform/ui/handlers.h"
#include "platform/ui/text_label.h"

namespace Platform {

class TextInputField : public Graphic, public PointerTarget {
 public:
  Ref<TextLabel> textComponent;  // shows the text; drawn on one line
  Ref<TextLabel> placeholder;    // shown while there is no text
  int characterLimit = 0;        // code points; 0: no limit
  Ref<Graphic> focusRing;        // drawn only while the field is focused; may be absent
  Ref<TextLabel> limitLabel;     // "used/limit" while focused, with a limit; may be absent
  Color caretColor = Color::Hex(0x23313A);
  float caretWidth = 3;  // layout units

  // Called with the new text after every change, typed or set.
  Handlers<const std::string&> onValueChanged;
  // Called with the text when editing ends.
  Handlers<const std::string&> onEndEdit;

  const std::string& Text() const { return text_; }
  // Replaces the text (cut to the limit), caret at its end; onValueChanged if it changed.
  void SetText(std::string value);
  void SetTextWithoutNotify(std::string value);

  bool IsFocused() const { return focused_; }
  std::size_t CaretPosition() const { return caret_; }  // byte offset into Text()

  void ActivateInputField();
  // Ends editing: stops text input, drops an uncommitted composition, calls onEndEdit.
  void DeactivateInputField();

  void OnPointerDown(PointerEventData& event) override;
  // Draws the caret while focused; the field's own area takes presses.
  void Draw(DrawContext& context) override;

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void ApplyEdit(const TextEdit& edit);
  void Insert(std::string_view typed);
  void Erase(std::size_t from, std::size_t to);
  void Changed();
  void RefreshLabels();
  void RefreshFocusParts();
  std::string Cut(std::string value) const;

  std::string text_;
  std::string composition_;
  std::size_t caret_ = 0;
  bool focused_ = false;
  double blinkStart_ = 0;
};

}  // namespace Platform
