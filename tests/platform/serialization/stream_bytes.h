// Builds stream bytes by hand for tests of the reader.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Platform::Serialization::Testing {

// Appends records to a growing buffer, each call returning the object so that calls can be
// chained. Nothing is validated, which lets tests build broken streams.
struct StreamBytes {
  std::vector<std::uint8_t> bytes;
  StreamBytes& U8(std::uint8_t v) {
    bytes.push_back(v);
    return *this;
  }
  StreamBytes& I32(std::int32_t v) {
    // Written lowest byte first; going through unsigned keeps the shifts well defined for negative
    // values.
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i)
      bytes.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
    return *this;
  }
  StreamBytes& Str(const std::string& s) {
    std::uint32_t n = static_cast<std::uint32_t>(s.size());
    // Seven bits per byte, lowest first: 300 becomes 0xAC, 0x02. The body runs at least once, so
    // an empty string still gets its zero length.
    do {
      std::uint8_t group = n & 0x7F;
      n >>= 7;
      bytes.push_back(static_cast<std::uint8_t>(group | (n != 0 ? 0x80 : 0)));
    } while (n != 0);
    bytes.insert(bytes.end(), s.begin(), s.end());
    return *this;
  }
  StreamBytes& Header(std::int32_t root = 1) { return U8(0).I32(root).I32(-1).I32(1).I32(0); }
  StreamBytes& Library(std::int32_t id, const std::string& name) {
    return U8(12).I32(id).Str(name);
  }
  StreamBytes& End() { return U8(11); }
};

}  // namespace Platform::Serialization::Testing
