#include "scenes/new/utilities/crop_geometry.h"

namespace Scenes::New::Utilities {

using Platform::Vector2;

Vector2 FitUnderFrame(Vector2 pixels, Vector2 frame) {
  float a = pixels.x, b = pixels.y;
  const float k = b / a;
  if (a < frame.x) {
    a = frame.x;
    b = k * a;
    if (b < frame.y) {
      b = frame.y;
      a = b / k;
    }
  }
  if (b < frame.y) {
    b = frame.y;
    a = b / k;
    if (a < frame.x) {
      a = frame.x;
      b = k * a;
    }
  }
  return {a, b};
}

Vector2 MagnifyStep(Vector2 size, Vector2 pixels, Vector2 frame, bool augment) {
  const float k = size.y / size.x;
  float a = size.x * (augment ? 1 + kMagnifyMultiplier : 1 - kMagnifyMultiplier);
  float b = 0;
  bool widthLimited = true;
  if (a < frame.x) {
    a = frame.x;
  } else if (a > pixels.x) {
    a = pixels.x;
  } else {
    widthLimited = false;
    b = k * a;
  }
  if (widthLimited) {
    b = k * a;
    if (b < frame.y) {
      b = frame.y;
      a = b / k;
    } else if (b > pixels.y) {
      b = pixels.y;
      a = b / k;
    }
  }
  bool heightLimited = true;
  if (b < frame.y) {
    b = frame.y;
    a = b / k;
  } else if (b > pixels.y) {
    b = pixels.y;
    a = b / k;
  } else {
    heightLimited = false;
  }
  if (heightLimited) {
    if (a < frame.x) {
      a = frame.x;
      b = k * a;
    } else if (a > pixels.x) {
      a = pixels.x;
      b = k * a;
    }
  }
  return {a, b};
}

ZoomButtons ZoomButtonStates(Vector2 size, Vector2 pixels, Vector2 frame) {
  return {.augment =
              size.x < pixels.x && size.y<pixels.y, .reduce = size.x> frame.x && size.y > frame.y};
}

Vector2 ClampCentre(Vector2 centre, Vector2 size, const Platform::Rect& frame) {
  const float left = frame.x, bottom = frame.y;
  const float right = frame.x + frame.width, top = frame.y + frame.height;
  float x = centre.x, y = centre.y;
  if (centre.y + size.y / 2 < top) {
    y = centre.y + (top - (centre.y + size.y / 2));
  } else if (centre.y - size.y / 2 > bottom) {
    y = centre.y - ((centre.y - size.y / 2) - bottom);
  }
  if (centre.x + size.x / 2 < right) {
    x = centre.x + (right - (centre.x + size.x / 2));
  } else if (centre.x - size.x / 2 > left) {
    x = centre.x - ((centre.x - size.x / 2) - left);
  }
  return {x, y};
}

std::pair<int, int> RelativePosition(Vector2 frameCorner, Vector2 pictureCorner, Vector2 size,
                                     Vector2 pixels) {
  const Vector2 d = frameCorner - pictureCorner;
  const float rx = pixels.x / size.x, ry = pixels.y / size.y;
  return {static_cast<int>(d.x * rx), static_cast<int>(d.y * ry)};
}

std::pair<int, int> RelativeSize(Vector2 frame, Vector2 size, Vector2 pixels) {
  const float rx = frame.x / size.x, ry = frame.y / size.y;
  return {static_cast<int>(pixels.x * rx), static_cast<int>(pixels.y * ry)};
}

}  // namespace Scenes::New::Utilities
