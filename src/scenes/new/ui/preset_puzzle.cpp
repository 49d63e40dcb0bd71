/*
 * Puts the sprite on the image and makes the button send it with Notification::SelectPresetImage.
 */
#include "scenes/new/ui/preset_puzzle.h"

#include "scenes/new/application.h"
#include "utilities/ui_kit/captions.h"

namespace Scenes::New::UI {

void PresetPuzzle::Set() {
  Image->sprite = Sprite;
  Button->AddListener([this] {
    ::Utilities::UI::Kit::PlayClick();
    // Sprite is read at the press, not when the listener is added.
    Application::S->Notify(Notification::SelectPresetImage, nullptr, {Sprite});
  });
}

}  // namespace Scenes::New::UI
