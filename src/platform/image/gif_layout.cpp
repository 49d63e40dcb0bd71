#include "platform/image/gif_layout.h"

#include <algorithm>
#include <array>

namespace Platform {
namespace {

using Bytes = std::span<const std::uint8_t>;

std::uint32_t Le16(Bytes b, std::size_t at) {
  return b[at] | (b[at + 1] << 8);
}

std::size_t ColourTableBytes(std::uint8_t packed) {
  return packed & 0x80 ? std::size_t{3} << ((packed & 7) + 1) : 0;
}

// The decoder's largest code size, and the stack it expands a code into.
constexpr int kMaxCodeBits = 12;
constexpr int kTableSize = 1 << kMaxCodeBits;
constexpr std::size_t kStackSize = 2 * kTableSize;

// The decoder's code reader and LZW expansion, step for step, keeping only what decides its
// path: the links between table entries and how many entries one code pushes on its stack. The
// pixel values it would write are left out.
class CodeWalk {
 public:
  CodeWalk(Bytes bytes, std::size_t pos, int codeSize) : bytes_(bytes), pos_(pos) {
    setCodeSize_ = codeSize;
    clearCode_ = 1 << codeSize;
    endCode_ = clearCode_ + 1;
    Reset();
  }

  // The pixels the next code gives (the decoder hands them out one at a time until its stack
  // is empty, and reads a code only then), or 0 where the decoder stops: the codes end, are
  // broken, or would push past the end of its stack (`Overrun`).
  std::size_t NextCode() {
    if (fresh_) {
      fresh_ = false;
      do {
        firstCode_ = oldCode_ = ReadCode();
      } while (firstCode_ == clearCode_);
      return firstCode_ >= 0 ? 1 : 0;
    }
    const int incoming = ReadCode();
    if (incoming < 0 || incoming == endCode_) return 0;
    if (incoming == clearCode_) {
      links_.fill(0);
      Reset();
      firstCode_ = oldCode_ = ReadCode();
      return firstCode_ >= 0 ? 1 : 0;
    }
    std::size_t pushed = 0;
    int code = incoming;
    if (code >= maxCode_) {
      ++pushed;
      code = oldCode_;
    }
    while (code >= clearCode_) {
      if (code >= kTableSize) return 0;
      if (++pushed > kStackSize) return Overran();
      if (code == links_[static_cast<std::size_t>(code)]) return 0;
      code = links_[static_cast<std::size_t>(code)];
    }
    if (code < 0) return 0;
    if (++pushed > kStackSize) return Overran();
    if (maxCode_ < kTableSize) {
      links_[static_cast<std::size_t>(maxCode_)] = oldCode_;
      ++maxCode_;
      if (maxCode_ >= maxCodeSize_ && maxCodeSize_ < kTableSize) {
        maxCodeSize_ *= 2;
        ++codeBits_;
      }
    }
    oldCode_ = incoming;
    return pushed;
  }

  bool Overrun() const { return overrun_; }

 private:
  void Reset() {
    codeBits_ = setCodeSize_ + 1;
    maxCodeSize_ = 2 * clearCode_;
    maxCode_ = clearCode_ + 2;
  }

  std::size_t Overran() {
    overrun_ = true;
    return 0;
  }

  // One data sub-block into the buffer after its two carried bytes; its length, or -1 where
  // the bytes end.
  int ReadBlock() {
    if (pos_ >= bytes_.size()) return -1;
    const std::size_t count = bytes_[pos_++];
    if (count > bytes_.size() - pos_) return -1;
    std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(pos_), count, buffer_.begin() + 2);
    pos_ += count;
    return static_cast<int>(count);
  }

  int ReadCode() {
    if (bit_ + codeBits_ >= lastBit_) {
      if (done_) return -1;
      buffer_[0] = buffer_[lastByte_ >= 2 ? lastByte_ - 2 : 0];
      buffer_[1] = buffer_[lastByte_ >= 1 ? lastByte_ - 1 : 0];
      int count = ReadBlock();
      if (count <= 0) {
        count = 0;
        done_ = true;
      }
      lastByte_ = static_cast<std::size_t>(2 + count);
      bit_ = (bit_ - lastBit_) + 16;
      lastBit_ = (2 + count) * 8;
    }
    // At most 12 bits from bit 0 to 7 of a byte: three bytes hold them (the buffer is longer
    // than any bit position plus three bytes).
    const auto at = static_cast<std::size_t>(bit_ / 8);
    const std::uint32_t window = buffer_[at] | (buffer_[at + 1] << 8) | (buffer_[at + 2] << 16);
    const int code = static_cast<int>((window >> (bit_ % 8)) & ((1u << codeBits_) - 1));
    bit_ += codeBits_;
    return code;
  }

  Bytes bytes_;
  std::size_t pos_;
  std::array<std::uint8_t, 280> buffer_{};
  int bit_ = 0, lastBit_ = 0;
  std::size_t lastByte_ = 0;
  bool done_ = false;
  bool fresh_ = true;
  int setCodeSize_ = 0, codeBits_ = 0, clearCode_ = 0, endCode_ = 0;
  int maxCode_ = 0, maxCodeSize_ = 0;
  int firstCode_ = 0, oldCode_ = 0;
  std::array<int, kTableSize> links_{};
  bool overrun_ = false;
};

}  // namespace

std::optional<GifLayout> ReadGifLayout(Bytes b) {
  if (b.size() < 13) return std::nullopt;
  GifLayout layout;
  layout.width = Le16(b, 6);
  layout.height = Le16(b, 8);
  std::size_t pos = 13 + ColourTableBytes(b[10]);
  // Data sub-blocks up to the empty one that ends them; false when the bytes end first.
  const auto skipSubBlocks = [&] {
    while (pos < b.size() && b[pos] != 0)
      pos += std::size_t{b[pos]} + 1;
    ++pos;
    return pos <= b.size();
  };
  bool frame = false;
  while (pos < b.size()) {
    const std::uint8_t block = b[pos];
    if (block == 0x3B) break;  // the trailer
    if (block == 0x21) {       // an extension: introducer and label, then sub-blocks
      const bool control = pos + 1 < b.size() && b[pos + 1] == 0xF9;
      pos += 2;
      // The decoder reads a graphic control extension's first sub-block whatever its length,
      // an empty one too, before it looks for the empty one that ends them.
      if (control && pos < b.size()) pos += std::size_t{b[pos]} + 1;
      if (!skipSubBlocks()) break;
      continue;
    }
    if (block != 0x2C) {
      ++pos;
      continue;
    }
    if (pos + 10 > b.size()) break;  // the descriptor is cut short
    const std::uint32_t left = Le16(b, pos + 1), top = Le16(b, pos + 3);
    const std::uint32_t width = Le16(b, pos + 5), height = Le16(b, pos + 7);
    if (width == 0 || height == 0) return std::nullopt;
    layout.width = std::max(layout.width, left + width);
    layout.height = std::max(layout.height, top + height);
    pos += 10 + ColourTableBytes(b[pos + 9]);
    if (!frame) {
      frame = true;
      layout.frameWidth = width;
      layout.frameHeight = height;
      layout.codesAt = pos;
    }
    if (pos >= b.size()) break;
    // The decoder passes over a frame whose code size is above 12; the format's pixels have at
    // most 8 bits, so an encoder writes 2 to 8.
    const std::uint8_t codeSize = b[pos++];
    if (codeSize < 2 || codeSize > 8) return std::nullopt;
    if (!skipSubBlocks()) break;
  }
  if (!frame) return std::nullopt;
  return layout;
}

bool GifCodesExpandSafely(Bytes bytes, const GifLayout& layout) {
  if (layout.codesAt >= bytes.size()) return false;
  // The frame's data must end within the bytes.
  std::size_t end = layout.codesAt + 1;
  while (end < bytes.size() && bytes[end] != 0)
    end += std::size_t{bytes[end]} + 1;
  if (end >= bytes.size()) return false;
  CodeWalk walk(bytes, layout.codesAt + 1, bytes[layout.codesAt]);
  // The decoder stops once the frame is full.
  const std::uint64_t pixels = std::uint64_t{layout.frameWidth} * layout.frameHeight;
  for (std::uint64_t done = 0; done < pixels;) {
    const std::size_t more = walk.NextCode();
    if (more == 0) break;
    done += more;
  }
  return !walk.Overrun();
}

}  // namespace Platform
