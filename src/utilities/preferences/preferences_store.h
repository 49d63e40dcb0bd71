// The run's preferences: read from the data folder on first use and written through on every
// change, like the save. Following the data folder, a run (or a test) that points it elsewhere
// reads that folder's file.
#pragma once

#include <functional>

#include "utilities/preferences/preferences.h"

namespace Utilities::Preferences::PreferencesStore {

const Preferences& Current();
// Applies `change` and writes the file at once when anything changed. A failed write is logged
// and the run goes on with the changed values.
void Change(const std::function<void(Preferences&)>& change);

}  // namespace Utilities::Preferences::PreferencesStore
