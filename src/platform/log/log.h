// The platform log: three levels, written to stderr, and readable by tests through LogCapture.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Platform {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
  LogLevel level;
  std::string message;
};

namespace Log {
void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);
void Write(LogLevel level, std::string_view message);
// Quiet stops the stderr copy (benchmarks, the monkey test); captures still see every line.
void SetQuiet(bool quiet);
}  // namespace Log

// Records every line logged while it lives (innermost capture wins). Not thread-safe: the log is
// written from the main thread only.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogEntry>& Entries() const { return entries_; }
  std::vector<std::string> Messages(LogLevel level) const;
  bool Contains(LogLevel level, std::string_view text) const;
  int Count(LogLevel level) const;
  void Clear() { entries_.clear(); }

 private:
  friend void Log::Write(LogLevel, std::string_view);
  std::vector<LogEntry> entries_;
  LogCapture* outer_;
};

}  // namespace Platform
