#include "scenes/menu/ui/button_emphasis.h"

#include "utilities/ui_kit/palette.h"

namespace Scenes::Menu::UI {

void ButtonEmphasis::ApplyLayout() {
  if (!WhileHidden || !Face) return;
  namespace Palette = ::Utilities::UI::Kit::Palette;
  const bool primary = !WhileHidden->ActiveSelf();
  const Platform::Color face = primary ? Palette::Amber : Palette::Card;
  Face->color = face;
  // The darker bottom edge, as the kit draws it for either look.
  if (Edge) Edge->color = {face.r * 0.72f, face.g * 0.72f, face.b * 0.72f, face.a};
  if (Outline) Outline->SetDrawEnabled(!primary);
}

}  // namespace Scenes::Menu::UI
