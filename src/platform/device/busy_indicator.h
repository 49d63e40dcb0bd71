// The platform's busy indicator: a ring of dots turning once a second, drawn above everything
// while it runs.
#pragma once

#include <memory>

#include "platform/math/vector2.h"

namespace Platform {

class Renderer;
class Texture;

class BusyIndicator {
 public:
  enum class Style { Small, Large };

  void SetStyle(Style style) { style_ = style; }
  Style GetStyle() const { return style_; }
  void Start() { running_ = true; }
  void Stop() { running_ = false; }
  bool IsRunning() const { return running_; }

  void Draw(Renderer& renderer, Vector2 screenSize, double realTime);

 private:
  Style style_ = Style::Small;
  bool running_ = false;
  std::shared_ptr<Texture> dot_;
};

}  // namespace Platform
