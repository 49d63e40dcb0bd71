// The save-file cases that the interoperability tests write and check on both sides; they mirror
// the cases of SaveInterop.cs value for value.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "utilities/data/local_data.h"

namespace Interop {

// The cases whose graph is a LocalData.
const std::vector<std::string>& CaseNames();

// The 30 x 20 PNG that every picture of the cases holds.
std::filesystem::path PicturePath();
std::vector<std::uint8_t> PictureBytes();

// The case's records; an unknown name is an invalid-argument error.
Utilities::Data::LocalData MakeCase(const std::string& name);

// One line per stored value ("path=value"), in the format SaveInterop.cs prints, so that two
// graphs compare line by line. Records shared between currentPuzzle and the list show as such.
std::vector<std::string> Describe(const Utilities::Data::LocalData& data);

// The differences between two descriptions, at most `limit` of them.
std::vector<std::string> Compare(const std::vector<std::string>& expected,
                                 const std::vector<std::string>& actual, std::size_t limit = 10);

}  // namespace Interop
