#include "platform/image/pixel_buffer_pool.h"

#include <map>
#include <mutex>
#include <utility>

namespace Platform::PixelBufferPool {
namespace {

struct Pool {
  std::mutex mutex;
  std::multimap<std::size_t, std::vector<Rgba>> byCapacity;
  std::size_t bytes = 0;
};

Pool& ThePool() {
  // Never destroyed: textures freed during exit may still hand buffers back.
  static Pool* pool = new Pool;
  return *pool;
}

}  // namespace

std::vector<Rgba> Take(std::size_t pixels) {
  Pool& pool = ThePool();
  {
    std::lock_guard lock(pool.mutex);
    auto it = pool.byCapacity.lower_bound(pixels);
    if (it != pool.byCapacity.end() && it->first <= pixels + pixels / 4) {
      std::vector<Rgba> buffer = std::move(it->second);
      pool.bytes -= it->first * sizeof(Rgba);
      pool.byCapacity.erase(it);
      buffer.clear();
      return buffer;
    }
  }
  std::vector<Rgba> fresh;
  fresh.reserve(pixels);
  return fresh;
}

void Give(std::vector<Rgba>&& buffer) {
  const std::size_t capacity = buffer.capacity();
  if (capacity == 0 || capacity * sizeof(Rgba) > kMaxBufferBytes) return;
  Pool& pool = ThePool();
  std::lock_guard lock(pool.mutex);
  if (pool.bytes + capacity * sizeof(Rgba) > kMaxPooledBytes) return;
  pool.bytes += capacity * sizeof(Rgba);
  pool.byCapacity.emplace(capacity, std::move(buffer));
}

void Clear() {
  std::multimap<std::size_t, std::vector<Rgba>> freed;
  Pool& pool = ThePool();
  {
    std::lock_guard lock(pool.mutex);
    freed.swap(pool.byCapacity);
    pool.bytes = 0;
  }
}

std::size_t PooledBytes() {
  Pool& pool = ThePool();
  std::lock_guard lock(pool.mutex);
  return pool.bytes;
}

}  // namespace Platform::PixelBufferPool
