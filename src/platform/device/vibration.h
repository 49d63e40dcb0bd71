// A short buzz the player feels, where the device has something to buzz with: a phone's
// vibrator in the browser, a game controller's rumble on the desktop. Elsewhere nothing happens
// and Available() says so, so a screen can leave out a switch that would do nothing.
#pragma once

#include <functional>

namespace Platform::Vibration {

// Whether a pulse would be felt.
bool Available();
// A buzz of about `milliseconds`; nothing where no vibrator is.
void Pulse(int milliseconds);

// The desktop looks for a controller that can rumble; a run with no window (a test, a tool)
// never does, and has no vibrator.
void OpenDesktopHaptics();

// Takes the device's place, with a vibrator present (tests); an empty function restores the
// device.
void ReplaceForTests(std::function<void(int milliseconds)> vibrator);

}  // namespace Platform::Vibration
