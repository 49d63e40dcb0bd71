// Notifications carry loosely typed values; receivers unpack the element they expect.
#pragma once

#include <any>
#include <vector>

#include "platform/errors/errors.h"

namespace Utilities::Extensions {

using NotificationData = std::vector<std::any>;

// Element `index` as a T; an absent element or one of another type is an invalid cast.
template <class T>
T DataAt(const NotificationData& data, std::size_t index = 0) {
  if (index >= data.size()) throw Platform::InvalidCastError();
  if (const T* value = std::any_cast<T>(&data[index])) return *value;
  throw Platform::InvalidCastError();
}

}  // namespace Utilities::Extensions
