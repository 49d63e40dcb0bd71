// The render walk: an object's graphics in component order, then its children in tree order,
// each under its panel groups' alpha. A render cache on an object takes over its children.
#pragma once

#include "platform/math/affine.h"
#include "platform/math/rect.h"

namespace Platform {

class Renderer;
class SceneObject;

void DrawTree(SceneObject& object, const Affine& parentToScreen, const Rect& parentRect,
              float parentAlpha, Renderer& renderer);
// The children of `object`, whose own transform is `toScreen` and rectangle `ownRect`.
void DrawChildren(SceneObject& object, const Affine& toScreen, const Rect& ownRect, float alpha,
                  Renderer& renderer);

}  // namespace Platform
