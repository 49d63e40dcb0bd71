/*
 * Builds the waits that coroutine sequences suspend on, and the handles that query or stop them. A
 * wait function just fills in a SequenceWait; awaiting it moves that record into the coroutine's
 * promise, where the scheduler reads it. Handles hold an id and go through the current engine, so
 * without one they read as not running.
 */
#include "platform/core/sequence.h"

#include "platform/core/engine.h"

namespace Platform {

bool SequenceHandle::IsRunning() const {
  return id_ != 0 && Engine::HasCurrent() && Engine::Current().IsSequenceRunning(id_);
}

void SequenceHandle::Stop() const {
  if (id_ != 0 && Engine::HasCurrent()) Engine::Current().StopSequence(id_);
}

Sequence& Sequence::operator=(Sequence&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, nullptr);
  }
  return *this;
}

Sequence::~Sequence() {
  if (handle_) handle_.destroy();
}

namespace {
SequenceWait MakeWait(SequenceWait::Kind kind) {
  SequenceWait w;
  w.kind = kind;
  return w;
}
}  // namespace

WaitAwaiter NextFrame() {
  return {MakeWait(SequenceWait::Kind::NextFrame)};
}

WaitAwaiter Seconds(double seconds) {
  SequenceWait w = MakeWait(SequenceWait::Kind::ScaledTime);
  // The deadline is absolute and fixed at this call: at time 10, Seconds(0.5) stores 10.5, and the
  // wait is over once the scaled time reaches that.
  w.until = Engine::Current().Time().time + seconds;
  return {std::move(w)};
}

WaitAwaiter RealSeconds(double seconds) {
  SequenceWait w = MakeWait(SequenceWait::Kind::RealTime);
  w.until = Engine::Current().Time().realtimeSinceStartup + seconds;
  return {std::move(w)};
}

WaitAwaiter Until(std::function<bool()> condition) {
  SequenceWait w = MakeWait(SequenceWait::Kind::Condition);
  w.condition = std::move(condition);
  return {std::move(w)};
}

WaitAwaiter WaitFor(SequenceHandle other) {
  SequenceWait w = MakeWait(SequenceWait::Kind::Sequence);
  w.other = other.Id();
  return {std::move(w)};
}

// Starting the child runs its first step right here, so a child that ends without suspending costs
// the parent no frame. Otherwise the parent records the child's id as its wait, which also lets
// stopping the parent stop the child.
bool Sequence::promise_type::ChildAwaiter::await_suspend(Handle parent) {
  Engine& engine = Engine::Current();
  const Component* owner = engine.SequenceOwner(parent.promise().id);
  PLATFORM_CHECK(owner != nullptr, "a sequence awaited a child outside the scheduler");
  SequenceHandle child_handle =
      engine.StartSequence(const_cast<Component&>(*owner), std::move(child));
  if (!child_handle.IsRunning()) return false;  // finished in its first step: go on at once
  SequenceWait& w = parent.promise().wait;
  w = MakeWait(SequenceWait::Kind::Sequence);
  w.other = child_handle.Id();
  return true;
}

}  // namespace Platform
