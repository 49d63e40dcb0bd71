/*
 * Holds save-file notices in one mutex-guarded list, which any thread may add to and which a taker
 * empties.
 */
#include "utilities/data/save_file_notices.h"

#include <mutex>
#include <utility>

namespace Utilities::Data {
namespace {

std::mutex& NoticesMutex() {
  static std::mutex mutex;
  return mutex;
}
std::vector<SaveFileNotice>& Pending() {
  static std::vector<SaveFileNotice> notices;
  return notices;
}

}  // namespace

void PostSaveFileNotice(SaveFileNotice notice) {
  std::lock_guard lock(NoticesMutex());
  Pending().push_back(std::move(notice));
}

std::vector<SaveFileNotice> TakeSaveFileNotices() {
  std::lock_guard lock(NoticesMutex());
  // Taking and emptying happen under one lock, so no notice is lost or delivered twice.
  return std::exchange(Pending(), {});
}

}  // namespace Utilities::Data
