// A time as every display writes it: "{0}:{1}:{2}" without leading zeros (3725 s is 1:2:5).
#pragma once

#include <string>

#include "utilities/data/puzzle_data.h"

namespace Scenes::Game::UI {

// What a best time that was never set shows: no record is not a zero-second record.
inline constexpr const char* kNoRecordText = "\u2014";

inline std::string TimeText(const ::Utilities::Data::ClockTime& t) {
  return std::to_string(t.hours) + ":" + std::to_string(t.minutes) + ":" +
         std::to_string(t.seconds);
}

}  // namespace Scenes::Game::UI
