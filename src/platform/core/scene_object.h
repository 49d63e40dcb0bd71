// A node of the scene tree: a name, its own active flag, ordered children it owns, the
// components it carries, and its layout rectangle. Created and destroyed through the Engine.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/layout_rect.h"
#include "platform/core/object.h"

namespace Platform {

class Component;
class Engine;
class Graphic;
class LayoutController;

class SceneObject final : public Object {
 public:
  SceneObject(Engine& engine, std::string name);
  ~SceneObject() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // Own flag, and whether this object and every ancestor are active.
  bool ActiveSelf() const { return active_; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active) { active_ = active; }

  SceneObject* Parent() const { return parent_; }
  std::size_t ChildCount() const { return children_.size(); }
  SceneObject& Child(std::size_t index) const { return *children_.at(index); }
  const std::vector<std::unique_ptr<SceneObject>>& Children() const { return children_; }
  // Moves this object under `parent` (as last child, or at `index`), keeping its layout values.
  void SetParent(SceneObject& parent, int index = -1);
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling() { SetSiblingIndex(-1); }
  bool IsChildOf(const SceneObject& ancestor) const;

  // A new child object; its components get their creation hook when the current creation
  // scope ends (see Engine::CreationScope).
  SceneObject& AddChild(std::string name);

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    Attach(std::move(component));
    return ref;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const SceneObject* o = this; o != nullptr; o = o->parent_)
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  const std::vector<Graphic*>& Graphics() const { return graphics_; }
  const std::vector<LayoutController*>& LayoutControllers() const { return layouts_; }
  // Whether a component changes how this object's subtree draws (a PanelGroup's fade, a
  // RenderCache): a frame draws every object twice, and most have neither.
  bool ShapesItsDraw() const { return drawShapers_ > 0; }

  LayoutRect& Rect() { return rect_; }
  const LayoutRect& Rect() const { return rect_; }

  Engine& GetEngine() const { return *engine_; }
  bool IsDestroyed() const { return destroyed_; }

 private:
  friend class Engine;
  void Attach(std::unique_ptr<Component> component);
  std::unique_ptr<SceneObject> DetachFromParent();

  Engine* engine_;
  std::string name_;
  bool active_ = true;
  bool destroyed_ = false;
  SceneObject* parent_ = nullptr;
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<Graphic*> graphics_;
  std::vector<LayoutController*> layouts_;
  int drawShapers_ = 0;  // components for which DrawsShaped holds
  static bool DrawsShaped(const Component& component);
  LayoutRect rect_;
};

}  // namespace Platform
