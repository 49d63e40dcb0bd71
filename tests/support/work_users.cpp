/*
 * Counts the jobs each test hands to the shared work service and fails a test that hands over some
 * while its suite is not on a given list. The listener puts a counting wrapper round a fresh
 * default service before each test and takes it away afterwards. The list comes from the
 * environment as a gtest filter, of which only the suite names are used.
 */
#include "support/work_users.h"

#include <atomic>
#include <cstdlib>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "platform/work/work.h"

namespace TestSupport {
namespace {

using Platform::Work::JobRef;
using Platform::Work::StepFunction;
using Platform::Work::WorkService;

// The build's own service, counting the jobs it is given.
class CountingWork : public WorkService {
 public:
  explicit CountingWork(std::shared_ptr<WorkService> inner) : inner_(std::move(inner)) {}
  JobRef Submit(std::string name, StepFunction step) override {
    // Atomic because jobs may be submitted from several threads; relaxed order is enough, as the
    // number guards no other data.
    submitted_.fetch_add(1, std::memory_order_relaxed);
    return inner_->Submit(std::move(name), std::move(step));
  }
  void Finish(const JobRef& job) override { inner_->Finish(job); }
  bool RunsOnThreads() const override { return inner_->RunsOnThreads(); }
  void RunSlices(std::chrono::microseconds budget) override { inner_->RunSlices(budget); }
  std::optional<double> SecondsUntilSlice() const override { return inner_->SecondsUntilSlice(); }
  long Submitted() const { return submitted_.load(std::memory_order_relaxed); }

 private:
  std::shared_ptr<WorkService> inner_;
  std::atomic<long> submitted_{0};
};

// A gtest filter's suite names: "SaveWriterTest.*:Saves/MenuButtons.*" gives both suites.
std::set<std::string> SuitesOf(const std::string& filter) {
  std::set<std::string> suites;
  std::stringstream in(filter);
  // The name ends at the first dot; an entry without one is taken whole, because substr then gets
  // npos as its length.
  for (std::string entry; std::getline(in, entry, ':');)
    if (!entry.empty()) suites.insert(entry.substr(0, entry.find('.')));
  return suites;
}

class WorkUsersListener : public ::testing::EmptyTestEventListener {
 public:
  explicit WorkUsersListener(std::set<std::string> named) : named_(std::move(named)) {}

  void OnTestStart(const ::testing::TestInfo&) override {
    counting_ = std::make_shared<CountingWork>(Platform::Work::MakeDefault());
    previous_ = Platform::Work::SetShared(counting_);
  }

  void OnTestEnd(const ::testing::TestInfo& test) override {
    // A test that set a service of its own has put it back by now; only the counted one counts.
    const long submitted = counting_->Submitted();
    // Comes before the early return below, so the former service goes back in whatever the
    // outcome.
    Platform::Work::SetShared(std::move(previous_));
    counting_.reset();
    if (submitted == 0 || named_.contains(test.test_suite_name())) return;
    ADD_FAILURE() << test.test_suite_name() << "." << test.name() << " hands " << submitted
                  << " jobs to the work service: add \"" << test.test_suite_name()
                  << "\" to a list of tests/platform/work/work_users.cmake";
  }

 private:
  std::set<std::string> named_;
  std::shared_ptr<CountingWork> counting_;
  std::shared_ptr<WorkService> previous_;
};

}  // namespace

::testing::TestEventListener* NewWorkUsersListener() {
  const char* list = std::getenv("TESSELLARY_WORK_USERS");
  // Without the variable there is no list to hold tests to, and the caller gets null in place of a
  // listener.
  if (list == nullptr) return nullptr;
  return new WorkUsersListener(SuitesOf(list));
}

}  // namespace TestSupport
