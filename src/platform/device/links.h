// Opening a link with the system, behind an interface: SDL reports success even when nothing
// could open the link, so tests install a recording opener.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace Platform {

class LinkOpener {
 public:
  virtual ~LinkOpener() = default;
  // Returns false when the system refused; a failure is the caller's to log, never to show.
  virtual bool Open(const std::string& url) = 0;
};

// The system's opener (xdg-open on the desktop, through SDL).
class SystemLinkOpener final : public LinkOpener {
 public:
  bool Open(const std::string& url) override;
};

namespace Device {
LinkOpener& Links();
// Installs another opener (tests); null restores the system's.
void SetLinkOpener(std::unique_ptr<LinkOpener> opener);
bool OpenURL(const std::string& url);
// Ends the app through the engine's quit path at the end of the current frame.
void Quit();
// The quit path Quit takes: the running engine installs its own while it lives (null removes it).
void SetQuitHandler(std::function<void()> quit);
// Whether the app can end itself: a browser page cannot (it can only be left), so nothing offers
// to. The browser's start-up says so; tests change it.
bool CanQuit();
void SetCanQuit(bool canQuit);
// Whether the game offers a switch of its own to fill the screen: a browser page that is not
// installed as an app and whose browser can take it full screen. The page's own tap listener does
// the switching, inside the tap's event, where a browser allows it.
bool OffersFullscreen();
void SetOffersFullscreen(bool offers);
}  // namespace Device

}  // namespace Platform
