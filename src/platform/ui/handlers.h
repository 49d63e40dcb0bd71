// A list of listeners that a control calls when something happens (a click, a new value).
// Invoking walks a copy, so a listener may add or remove listeners; a failure in one listener
// goes to the caller (the engine logs it for pointer events) and the rest do not run.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace Platform {

template <class... Args>
class Handlers {
 public:
  using Listener = std::function<void(Args...)>;

  void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }
  bool Empty() const { return listeners_.empty(); }

  void Invoke(Args... args) const {
    const std::vector<Listener> snapshot = listeners_;
    for (const Listener& listener : snapshot)
      listener(args...);
  }

 private:
  std::vector<Listener> listeners_;
};

}  // namespace Platform
