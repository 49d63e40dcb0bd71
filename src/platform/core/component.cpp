/*
 * Forwards a component's layout and sequence requests to its owner and that owner's engine.
 */
#include "platform/core/component.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace Platform {

Component::~Component() = default;

LayoutRect& Component::Rect() const {
  return owner_->Rect();
}

bool Component::IsActiveAndEnabled() const {
  // Only this query accepts a missing owner; the other calls here need the component to be
  // attached.
  return enabled_ && !destroyed_ && owner_ != nullptr && owner_->ActiveInHierarchy();
}

SequenceHandle Component::StartSequence(Sequence sequence) {
  return owner_->GetEngine().StartSequence(*this, std::move(sequence));
}

void Component::StopAllSequences() {
  owner_->GetEngine().StopSequencesOf(*this);
}

}  // namespace Platform
