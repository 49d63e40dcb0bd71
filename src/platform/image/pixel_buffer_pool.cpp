#include "platform/image/pixel_buffer_pool.h"

#include <cstdint>
#include <iterator>
#include <map>
#include <mutex>
#include <utility>

namespace Platform::PixelBufferPool {
namespace {

struct Kept {
  std::uint64_t order = 0;  // when it was given: the oldest goes first when the pool is full
  std::vector<Rgba> buffer;
};

struct Pool {
  std::mutex mutex;
  // Buffers of one capacity lie in the order they were given.
  std::multimap<std::size_t, Kept> byCapacity;
  std::size_t bytes = 0;
  std::uint64_t given = 0;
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
      // The last given of that capacity: a reset cuts its slices into the ones it just freed.
      it = std::prev(pool.byCapacity.upper_bound(it->first));
      std::vector<Rgba> buffer = std::move(it->second.buffer);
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
  std::vector<std::vector<Rgba>> freed;  // freed once the lock is let go
  Pool& pool = ThePool();
  std::lock_guard lock(pool.mutex);
  // Buffers of sizes no longer made would otherwise fill the pool for good.
  while (pool.bytes + capacity * sizeof(Rgba) > kMaxPooledBytes) {
    auto oldest = pool.byCapacity.begin();
    for (auto it = pool.byCapacity.begin(); it != pool.byCapacity.end(); ++it)
      if (it->second.order < oldest->second.order) oldest = it;
    pool.bytes -= oldest->first * sizeof(Rgba);
    freed.push_back(std::move(oldest->second.buffer));
    pool.byCapacity.erase(oldest);
  }
  pool.bytes += capacity * sizeof(Rgba);
  pool.byCapacity.emplace(capacity, Kept{pool.given++, std::move(buffer)});
}

void Clear() {
  std::multimap<std::size_t, Kept> freed;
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
