// What the game needs to know of the physical screen beyond its size in pixels: how large a
// pixel is, and which strips along the edges the system covers (a notch, rounded corners, a
// home bar). Set once by the platform's start-up (and again when the page or window changes).
#pragma once

namespace Platform::ScreenMetrics {

// Screen pixels per point: a CSS pixel in a browser (the device pixel ratio), a window unit on
// the desktop. A point is 1/96 inch as a browser counts it.
float PixelsPerPoint();
void SetPixelsPerPoint(float pixels);
// A length in millimetres as screen pixels, at 96 points to the inch.
float MillimetresToPixels(float millimetres);

// Screen pixels along each edge where no control or board may go.
struct Insets {
  float left = 0;
  float right = 0;
  float top = 0;
  float bottom = 0;
  bool operator==(const Insets&) const = default;
};
Insets SafeInsets();
void SetSafeInsets(Insets insets);

}  // namespace Platform::ScreenMetrics
