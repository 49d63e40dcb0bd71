#include "platform/device/storage.h"

namespace Platform::Storage {

void Persist(const std::filesystem::path& /*folder*/) {}

}  // namespace Platform::Storage
