/*
 * Keeps a slot table that turns a slot and generation pair back into an object pointer.
 * Registering lends out a slot with its current generation; invalidating clears the slot, bumps
 * the generation and queues the slot for reuse. Resolving compares generations, so an outdated
 * handle yields nullptr.
 */
#include "platform/core/object.h"

#include <vector>

namespace Platform {
namespace {
struct Slot {
  Object* object = nullptr;
  std::uint32_t generation = 1;
};

struct Table {
  std::vector<Slot> slots{1};  // slot 0 stays empty so a default HandleId never resolves
  std::vector<std::uint32_t> free;
  std::size_t live = 0;
};

Table& TheTable() {
  static Table table;
  return table;
}
}  // namespace

HandleId HandleTable::Register(Object* object) {
  Table& t = TheTable();
  std::uint32_t slot;
  if (!t.free.empty()) {
    slot = t.free.back();
    t.free.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(t.slots.size());
    t.slots.emplace_back();
  }
  t.slots[slot].object = object;
  ++t.live;
  return {slot, t.slots[slot].generation};
}

void HandleTable::Invalidate(HandleId id) {
  Table& t = TheTable();
  if (id.slot == 0 || id.slot >= t.slots.size()) return;
  Slot& s = t.slots[id.slot];
  // Object invalidates once more in its destructor, so a repeated call must end here; otherwise
  // the slot would enter the free list twice and two objects could share it.
  if (s.generation != id.generation) return;  // already invalidated
  s.object = nullptr;
  ++s.generation;
  t.free.push_back(id.slot);
  --t.live;
}

Object* HandleTable::Resolve(HandleId id) {
  const Table& t = TheTable();
  if (id.slot == 0 || id.slot >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[id.slot];
  return s.generation == id.generation ? s.object : nullptr;
}

std::size_t HandleTable::LiveCount() {
  return TheTable().live;
}

}  // namespace Platform
