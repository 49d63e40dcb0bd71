// Device and app facts the game asks of the platform: data folder, memory, version, path join.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Platform::Device {

// The app's persistent data folder (created on first use). Defaults to SDL's per-user folder;
// the desktop option --data-dir and every test point it elsewhere.
std::filesystem::path PersistentDataPath();
void SetPersistentDataPath(std::filesystem::path folder);

std::string PathJoin(const std::filesystem::path& folder, const std::string& name);

// The system memory size in megabytes. Tests pin it with SetSystemMemorySizeOverride.
int SystemMemorySizeMb();
void SetSystemMemorySizeOverride(std::optional<int> megabytes);

// The app's version name, from the build.
std::string AppVersion();

}  // namespace Platform::Device
