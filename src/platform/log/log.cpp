/*
 * Sends each message to the innermost live LogCapture or, when there is none and quiet is off, to
 * stderr. Captures form a stack through outer_: constructing one makes it current and destroying
 * it brings back the one before, so they must be destroyed in reverse order of construction.
 */
#include "platform/log/log.h"

#include <cstdio>
#include <mutex>

namespace Platform {
namespace {
LogCapture* g_capture = nullptr;
bool g_quiet = false;
// Workers (the save writer) log too: one line at a time, whichever thread writes it.
std::mutex g_mutex;

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  // Reached only by a value outside the three named levels.
  return "?";
}
}  // namespace

namespace Log {
void Write(LogLevel level, std::string_view message) {
  std::lock_guard lock(g_mutex);
  if (g_capture != nullptr) g_capture->entries_.push_back({level, std::string(message)});
  if (!g_quiet && g_capture == nullptr) {
    // The precision limits the print to the view's length, since a string_view need not end in a
    // zero byte.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()),
                 message.data());
  }
}
void Info(std::string_view message) {
  Write(LogLevel::Info, message);
}
void Warning(std::string_view message) {
  Write(LogLevel::Warning, message);
}
void Error(std::string_view message) {
  Write(LogLevel::Error, message);
}
void SetQuiet(bool quiet) {
  g_quiet = quiet;
}
}  // namespace Log

LogCapture::LogCapture() : outer_(g_capture) {
  g_capture = this;
}
LogCapture::~LogCapture() {
  g_capture = outer_;
}

std::vector<std::string> LogCapture::Messages(LogLevel level) const {
  std::vector<std::string> out;
  for (const auto& e : entries_)
    if (e.level == level) out.push_back(e.message);
  return out;
}

// An empty text matches the first entry of the level, as find then returns 0.
bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  for (const auto& e : entries_)
    if (e.level == level && e.message.find(text) != std::string::npos) return true;
  return false;
}

int LogCapture::Count(LogLevel level) const {
  int n = 0;
  for (const auto& e : entries_)
    n += e.level == level ? 1 : 0;
  return n;
}

}  // namespace Platform
