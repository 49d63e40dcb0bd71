/*
 * Opens each menu window from its button, checks the heading's text and where heading and close
 * button lie, then closes the window from its corner. Both windows run through the same steps in
 * one scene, so the first must lead back to the panel before the second can be opened.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "scenes/menu/application.h"
#include "scenes/menu/menu_fixture.h"
#include "utilities/ui/window_header.h"

namespace {

using TestSupport::MenuTest;
using Utilities::UI::WindowHeader;

class MenuWindowHeader : public MenuTest {};

// Both menu windows say what they are and close with the button in their corner, back to the
// menu panel, with the click every button plays.
TEST_F(MenuWindowHeader, EachWindowShowsItsHeadingAndItsCloseButtonLeadsBackToTheMenu) {
  Save(2, 0);
  StartMenu();
  const struct {
    const char* heading;
    // Functions put off the lookup until the case runs. The lambdas name a reference as return
    // type, since a deduced one would be a copy.
    std::function<Platform::Button&()> opener;
    std::function<Utilities::UI::Window&()> window;
  } cases[] = {
      {"SETTINGS", [&]() -> Platform::Button& { return *menu().SettingsBtn; },
       [&]() -> Utilities::UI::Window& { return settings(); }},
      {"MY PUZZLES", [&]() -> Platform::Button& { return *menu().LoadBtn; },
       [&]() -> Utilities::UI::Window& { return browser(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.heading);
    Tap(c.opener());
    Utilities::UI::Window& window = c.window();
    ASSERT_FALSE(window.IsClosed());
    auto* header = window.Owner().GetComponent<WindowHeader>();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->HeadingTMP->text, c.heading);
    // The heading lies on the card, above the content.
    const Platform::Rect card = window.MainRT->ScreenBounds();
    const Platform::Rect heading = header->HeadingTMP->Rect().ScreenBounds();
    const Platform::Rect content = window.ContentRT->ScreenBounds();
    // y grows upwards, so y plus height is the top edge. The heading may start one pixel below the
    // content's top: content at 100 with height 500 allows 599.
    EXPECT_LE(heading.y + heading.height, card.y + card.height);
    EXPECT_GE(heading.y, content.y + content.height - 1);
    const Platform::Rect close = header->CloseButton->Rect().ScreenBounds();
    EXPECT_GE(close.width, 48);
    EXPECT_GE(close.y, content.y + content.height - 1);

    // The opening tap has clicked already; clearing it makes the check below count only the close
    // button.
    ForgetSounds();
    Tap(*header->CloseButton);
    Frame();
    EXPECT_TRUE(ClickPlayed());
    EXPECT_TRUE(window.IsClosed());
    EXPECT_TRUE(menu().Owner().ActiveSelf());
  }
}

}  // namespace
