/*
 * Holds queued input in one function-local static FrameInput, which the Queue functions fill and
 * TakeInto empties. Nothing locks it, so calls must not overlap.
 */
#include "platform/input/queued_input.h"

#include <utility>

namespace Platform::QueuedInput {
namespace {

FrameInput& Pending() {
  static FrameInput pending;
  return pending;
}

}  // namespace

void QueueTextEdit(TextEdit edit) {
  Pending().textEdit = std::move(edit);
}

void QueueKey(Key key) {
  Pending().keys.push_back(key);
}

void QueuePointerCancel() {
  Pending().pointerCancelled = true;
}

void TakeInto(FrameInput& input) {
  FrameInput& pending = Pending();
  // With no edit queued, `input` keeps the one it has.
  if (pending.textEdit) input.textEdit = std::move(pending.textEdit);
  input.pointerCancelled = input.pointerCancelled || pending.pointerCancelled;
  input.keys.insert(input.keys.end(), pending.keys.begin(), pending.keys.end());
  // Reset so that the next call delivers nothing twice.
  pending = FrameInput{};
}

}  // namespace Platform::QueuedInput
