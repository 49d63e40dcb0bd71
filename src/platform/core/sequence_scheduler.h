// Runs the engine's sequences: starts them (first step inside the call), resumes each whose
// wait is over once per frame, and stops them, one at a time or all of an owner's.
#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/sequence.h"
#include "platform/time/time.h"

namespace Platform {

class Component;

class SequenceScheduler {
 public:
  explicit SequenceScheduler(const FrameTime& time);
  ~SequenceScheduler();
  SequenceScheduler(const SequenceScheduler&) = delete;
  SequenceScheduler& operator=(const SequenceScheduler&) = delete;

  // `ownerName` names the owner's object in the log when a later step fails.
  SequenceHandle Start(Component& owner, std::string ownerName, Sequence sequence);
  bool IsRunning(std::uint64_t id) const;
  void Stop(std::uint64_t id);
  // Stops every sequence `owner` started; costs nothing for an owner that has none.
  void StopOwnedBy(const Component& owner);
  std::size_t RunningCount() const;
  const Component* Owner(std::uint64_t id) const;

  // Resumes, in start order, each sequence whose wait is over (never in the frame it began).
  void RunDue();
  // Frees the entries of ended sequences (between frames).
  void Compact();
  // Real seconds from now until the first wait that can end: 0 when one waits for the next
  // frame, `conditionPoll` when one waits for a condition (nothing says when it turns true),
  // infinity when none waits.
  double SecondsUntilDue(double conditionPoll) const;

 private:
  struct Entry;
  std::exception_ptr Resume(Entry& entry, bool propagate);
  void Finish(Entry& entry);
  Entry* Find(std::uint64_t id) const;

  const FrameTime& time_;
  std::vector<std::unique_ptr<Entry>> entries_;
  std::uint64_t nextId_ = 1;
};

}  // namespace Platform
