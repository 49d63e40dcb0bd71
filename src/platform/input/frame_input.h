// Everything the platform delivers for one frame: pointer events in screen pixels (origin
// bottom-left, y up), text input, keys, dropped files, window changes and the quit request.
// The SDL backend fills it from its event queue; tests script it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/math/vector2.h"

namespace Platform {

// What moves the pointer. A finger hides what it presses; a mouse or a pen does not.
enum class PointerKind { Mouse, Touch };

struct PointerInput {
  enum class Phase { Down, Move, Up };
  Phase phase = Phase::Move;
  Vector2 position;
  // A release the player did not make (the system took the touch back, the screen turned): the
  // press ends, with no click.
  bool cancelled = false;
  PointerKind kind = PointerKind::Mouse;
};

enum class Key {
  Backspace,
  Delete,
  Left,
  Right,
  Up,
  Down,
  Home,
  End,
  Return,
  Escape,
  Tab,
  BackTab,  // Shift+Tab
  Space,
  PageUp,
  PageDown,
  Plus,
  Minus,
  Zero,
  R  // turns the piece in hand
};

// One notch (or a trackpad's fraction of one) of the mouse wheel at a screen point; positive
// away from the player.
struct WheelInput {
  Vector2 position;
  float delta = 0;
};

// The whole content of the focused text field as an editor of the platform's own holds it (a
// browser page's input, which a phone's keyboard and IME write into): the text before the caret,
// the IME's uncommitted text at the caret, and the text after it.
struct TextEdit {
  std::string before;
  std::string composition;
  std::string after;
};

struct FrameInput {
  std::vector<PointerInput> pointer;
  // A second finger while the first is down (for pinching), in the same phases.
  std::vector<PointerInput> secondPointer;
  std::vector<WheelInput> wheel;
  std::vector<std::string> text;     // committed UTF-8 text (typing, IME commits)
  std::string composition;           // the IME's uncommitted text, if any
  std::vector<Key> keys;             // keys pressed this frame
  std::optional<TextEdit> textEdit;  // the platform's editor changed the field (the latest only)
  std::vector<std::string> droppedFiles;
  bool pointerCancelled = false;      // the system took the primary touch back (a touch cancel)
  std::optional<Vector2> screenSize;  // set when the drawable size changed
  bool exposed = false;               // the window's pixels must be drawn again
  bool quit = false;
  // The window lost the focus: the app may be stopped soon.
  bool pause = false;
  // The app goes to the background or is being ended by the system.
  bool suspend = false;
  double waitedSeconds = 0;  // how long the frame loop slept before this frame, on purpose

  // Whether anything in this input can change what the game shows.
  bool HasEvents() const {
    return !pointer.empty() || !secondPointer.empty() || !wheel.empty() || !text.empty() ||
           !composition.empty() || !keys.empty() || textEdit.has_value() || !droppedFiles.empty() ||
           pointerCancelled || screenSize.has_value() || exposed || quit || pause || suspend;
  }

  // Scripting helpers for tests and autoplay.
  FrameInput& Down(Vector2 p, PointerKind kind = PointerKind::Mouse) {
    pointer.push_back({PointerInput::Phase::Down, p, false, kind});
    return *this;
  }
  FrameInput& Move(Vector2 p, PointerKind kind = PointerKind::Mouse) {
    pointer.push_back({PointerInput::Phase::Move, p, false, kind});
    return *this;
  }
  FrameInput& Up(Vector2 p, PointerKind kind = PointerKind::Mouse) {
    pointer.push_back({PointerInput::Phase::Up, p, false, kind});
    return *this;
  }
  FrameInput& Wheel(Vector2 p, float delta) {
    wheel.push_back({p, delta});
    return *this;
  }
};

}  // namespace Platform
