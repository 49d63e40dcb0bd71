// A GIF's blocks, read before anything is decoded: the canvas its screen and frames need, and
// where the first frame's codes are. SDL_image's GIF decoder trusts a file in two ways that are
// checked here first: it passes over a frame that does not start and reads the bytes after it
// as blocks of their own, and it expands LZW codes through a fixed stack that codes naming
// entries not yet made can run past.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace Platform {

struct GifLayout {
  // The logical screen grown to hold every frame at its place on it.
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  // The first frame, the one the decoder decodes, and where its LZW code size byte is.
  std::uint32_t frameWidth = 0;
  std::uint32_t frameHeight = 0;
  std::size_t codesAt = 0;
};

// The layout of a GIF (signature included); nullopt when it has no frame, or a frame that the
// decoder would pass over (no size, an LZW code size it does not take). Stray bytes between
// blocks are skipped one at a time, as the decoder skips them; bytes that end inside a block
// end the walk.
std::optional<GifLayout> ReadGifLayout(std::span<const std::uint8_t> bytes);

// Whether SDL_image's decoder expands the first frame's codes, as far as it reads them, within
// its stack; false too when that frame's data is cut short, where decoder versions differ.
bool GifCodesExpandSafely(std::span<const std::uint8_t> bytes, const GifLayout& layout);

}  // namespace Platform
