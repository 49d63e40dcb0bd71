// Pixel buffers handed back by freed textures of the kind that is made again and again at the
// same size (a board's slices, cut anew on every reset), for the next texture of that size.
// Fresh memory costs a page fault per 4 KB the first time it is written; a kept buffer does not.
// At most kMaxPooledBytes are kept, the last given: a full pool frees its oldest buffers to keep
// a new one. Buffers are taken by the smallest capacity that fits, the last given first.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/image/texture.h"

namespace Platform::PixelBufferPool {

inline constexpr std::size_t kMaxPooledBytes = std::size_t{96} << 20;
// Larger buffers (a whole picture) are freed, not kept.
inline constexpr std::size_t kMaxBufferBytes = std::size_t{8} << 20;

// An empty buffer with room for `pixels` (a kept one when there is one that is not more than
// a quarter larger, else a fresh reservation).
std::vector<Rgba> Take(std::size_t pixels);
// Keeps `buffer` for a later Take, or leaves it to its owner to free when it is too large or
// the pool is full. Any thread.
void Give(std::vector<Rgba>&& buffer);
// Frees every kept buffer.
void Clear();
std::size_t PooledBytes();

}  // namespace Platform::PixelBufferPool
