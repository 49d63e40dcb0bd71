// The global uniform random integer source, seedable for reproducible tests and the monkey run.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace Platform::Random {

// Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
int Range(int minInclusive, int maxExclusive);
// Uniform float in [0, 1).
float Value();
void Seed(std::uint64_t seed);
// A fresh seed from the system entropy source (the default at start).
void Reseed();
// Tests script the draws: while set, Range asks `source` (clamping its answer into the range).
// An empty function restores the generator.
void SetSource(std::function<int(int minInclusive, int maxExclusive)> source);

}  // namespace Platform::Random

namespace Platform {
// A random (version 4) GUID: 36 lower-case characters, 8-4-4-4-12 hexadecimal digits.
std::string NewGuid();
}  // namespace Platform
