// Where the services hub's news for the player goes: a save that failed, a save file kept aside
// or not opened. The layer that owns the widgets provides it, so the services know no widget.
#pragma once

#include <optional>
#include <string>

namespace Utilities::Manager {

class PlayerNews {
 public:
  virtual ~PlayerNews() = default;
  // False while there is nowhere to show news; what happened to the save file then waits.
  virtual bool CanShow() const = 0;
  // Shows `text`, already in the player's language, for `seconds` or for the usual time.
  virtual void Show(std::string text, std::optional<double> seconds) = 0;
};

}  // namespace Utilities::Manager
