// A template is a factory: it builds a fresh object tree under a parent and returns its main
// component (or object). Instantiating opens a creation scope, so the new components' creation
// hooks run only after the factory has assigned every field.
#pragma once

#include <functional>
#include <utility>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/errors/contract.h"

namespace Platform {

template <class T>
class Template {
 public:
  using Factory = std::function<T&(SceneObject& parent)>;

  Template() = default;
  Template(Factory factory) : factory_(std::move(factory)) {}

  // Builds a new instance as the last child of `parent`; its creation hooks have run on return.
  T& Instantiate(SceneObject& parent) const {
    PLATFORM_CHECK(static_cast<bool>(factory_), "instantiating an empty template");
    Engine::CreationScope scope(parent.GetEngine());
    return factory_(parent);
  }

  explicit operator bool() const { return static_cast<bool>(factory_); }

 private:
  Factory factory_;
};

}  // namespace Platform
