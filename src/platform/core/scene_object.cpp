/*
 * Keeps the scene tree's ownership and its side lists in step. A parent owns its children, while
 * parent_ is a plain back link that must change together with the child's place in the list.
 * Moving an object takes it out of the old list and inserts it into the new one, and reordering
 * among siblings uses the same path. Attaching a component sets its owner and sorts it into the
 * lists of graphics and layout controllers before the engine hears of it.
 */
#include "platform/core/scene_object.h"

#include <algorithm>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/graphic.h"
#include "platform/core/layout_controller.h"
#include "platform/core/panel_group.h"
#include "platform/core/render_cache.h"

namespace Platform {

SceneObject::SceneObject(Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)), rect_(*this) {}

SceneObject::~SceneObject() {
  // Children and components go first; the engine has already run their destroy hooks.
  children_.clear();
  // Members are destroyed in reverse order of declaration, which would take the components before
  // the children; the explicit clears turn that round.
  components_.clear();
}

bool SceneObject::ActiveInHierarchy() const {
  for (const SceneObject* o = this; o != nullptr; o = o->parent_)
    if (!o->active_ || o->destroyed_) return false;
  return true;
}

bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
  for (const SceneObject* o = parent_; o != nullptr; o = o->parent_)
    if (o == &ancestor) return true;
  return false;
}

SceneObject& SceneObject::AddChild(std::string name) {
  PLATFORM_CHECK(!destroyed_, "adding a child to a destroyed object");
  auto child = std::make_unique<SceneObject>(*engine_, std::move(name));
  child->parent_ = this;
  // The object stays where it is on the heap when its pointer moves into the list, so this
  // reference remains valid.
  SceneObject& ref = *child;
  children_.push_back(std::move(child));
  return ref;
}

std::unique_ptr<SceneObject> SceneObject::DetachFromParent() {
  PLATFORM_CHECK(parent_ != nullptr, "detaching a root object");
  auto& siblings = parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(),
                         [this](const auto& c) { return c.get() == this; });
  PLATFORM_CHECK(it != siblings.end(), "object missing from its parent's children");
  // Ownership is taken out before the erase, which would otherwise delete this very object. The
  // caller must keep the returned pointer for the object to live on.
  std::unique_ptr<SceneObject> self = std::move(*it);
  siblings.erase(it);
  parent_ = nullptr;
  return self;
}

void SceneObject::SetParent(SceneObject& parent, int index) {
  // Both checks come before the detach, so a refused move leaves the tree as it was. A cycle would
  // make the walks up through parent_ endless.
  PLATFORM_CHECK(&parent != this && !parent.IsChildOf(*this), "parenting an object under itself");
  PLATFORM_CHECK(!destroyed_ && !parent.destroyed_, "reparenting a destroyed object");
  std::unique_ptr<SceneObject> self = DetachFromParent();
  auto& siblings = parent.children_;
  // Counted after detaching, so under the same parent the index refers to the list without this
  // object: in A, B, C, moving A to 2 gives B, C, A. A negative or too large index means the end.
  const int count = static_cast<int>(siblings.size());
  const int at = (index < 0 || index > count) ? count : index;
  siblings.insert(siblings.begin() + at, std::move(self));
  parent_ = &parent;
}

int SceneObject::SiblingIndex() const {
  if (parent_ == nullptr) return 0;
  const auto& siblings = parent_->children_;
  for (std::size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return static_cast<int>(i);
  return -1;
}

void SceneObject::SetSiblingIndex(int index) {
  if (parent_ == nullptr) return;
  SetParent(*parent_, index);
}

bool SceneObject::DrawsShaped(const Component& component) {
  return dynamic_cast<const PanelGroup*>(&component) != nullptr ||
         dynamic_cast<const RenderCache*>(&component) != nullptr;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
  PLATFORM_CHECK(!destroyed_, "adding a component to a destroyed object");
  component->owner_ = this;
  // The casts are done once here, so that walks over graphics or layouts need none. These lists
  // hold plain pointers; components_ keeps the ownership.
  if (auto* graphic = dynamic_cast<Graphic*>(component.get())) graphics_.push_back(graphic);
  if (auto* layout = dynamic_cast<LayoutController*>(component.get())) layouts_.push_back(layout);
  if (DrawsShaped(*component)) ++drawShapers_;
  Component& ref = *component;
  components_.push_back(std::move(component));
  engine_->OnComponentAttached(ref);
}

}  // namespace Platform
