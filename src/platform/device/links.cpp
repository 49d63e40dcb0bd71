/*
 * Holds the process-wide link opener, quit callback and two capability flags behind plain
 * functions. OpenURL goes through whichever opener is installed, and Quit runs whichever callback
 * was set last.
 */
#include "platform/device/links.h"

#include <SDL.h>

#include "platform/errors/contract.h"

namespace Platform {

bool SystemLinkOpener::Open(const std::string& url) {
  return SDL_OpenURL(url.c_str()) == 0;
}

namespace Device {
namespace {
// Built on first use, so a system opener exists even if SetLinkOpener was never called.
std::unique_ptr<LinkOpener>& Installed() {
  static std::unique_ptr<LinkOpener> opener = std::make_unique<SystemLinkOpener>();
  return opener;
}
}  // namespace

LinkOpener& Links() {
  return *Installed();
}

void SetLinkOpener(std::unique_ptr<LinkOpener> opener) {
  // The previous opener is destroyed here, so a reference kept from Links() no longer holds.
  Installed() = opener ? std::move(opener) : std::make_unique<SystemLinkOpener>();
}

bool OpenURL(const std::string& url) {
  return Links().Open(url);
}

namespace {
std::function<void()>& QuitHandler() {
  static std::function<void()> quit;
  return quit;
}
}  // namespace

void Quit() {
  // An empty std::function compares equal to nullptr.
  PLATFORM_CHECK(QuitHandler() != nullptr, "no engine is running");
  QuitHandler()();
}

void SetQuitHandler(std::function<void()> quit) {
  QuitHandler() = std::move(quit);
}

namespace {
bool g_canQuit = true;
bool g_offersFullscreen = false;
}  // namespace

bool CanQuit() {
  return g_canQuit;
}

void SetCanQuit(bool canQuit) {
  g_canQuit = canQuit;
}

bool OffersFullscreen() {
  return g_offersFullscreen;
}

void SetOffersFullscreen(bool offers) {
  g_offersFullscreen = offers;
}

}  // namespace Device
}  // namespace Platform
