// Reading and writing preferences.json. A missing file gives the defaults; a file that cannot
// be read, or one written by a newer version, gives the defaults too and is renamed aside, so
// the next write never destroys it. Writes replace the file atomically.
#pragma once

#include <filesystem>

#include "utilities/preferences/preferences.h"

namespace Utilities::Preferences::PreferencesFile {

inline constexpr const char* kFileName = "preferences.json";

std::filesystem::path PathIn(const std::filesystem::path& folder);

// Never throws: every failure is logged and answered with the defaults.
Preferences Load(const std::filesystem::path& path);
// A file-system failure is a Platform::SystemError; the old file is then untouched.
void Store(const std::filesystem::path& path, const Preferences& preferences);

}  // namespace Utilities::Preferences::PreferencesFile
