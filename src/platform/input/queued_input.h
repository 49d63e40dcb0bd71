// Input that reaches the game outside SDL's event queue: what a browser page's own listeners
// see (the text its input holds, a key that ends editing, a touch the system took back). Queued on
// the main thread between frames; the next frame's input takes it (InputState::BeginFrame).
#pragma once

#include "platform/input/frame_input.h"

namespace Platform::QueuedInput {

// The latest edit replaces one not yet taken: each holds the field's whole content.
void QueueTextEdit(TextEdit edit);
void QueueKey(Key key);
void QueuePointerCancel();
// Moves everything queued into `input`, after what it already holds.
void TakeInto(FrameInput& input);

}  // namespace Platform::QueuedInput
