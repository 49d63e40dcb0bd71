// SHA-256 of a byte block, as 64 lower-case hexadecimal digits (FIPS 180-4).
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace SaveTool {

std::string Sha256Hex(std::span<const std::uint8_t> bytes);

}  // namespace SaveTool
