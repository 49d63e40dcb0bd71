/*
 * Runs an external dialog program and turns its output into one answer for the pick's handler.
 * PickImage finds the program and Spawn starts it with its standard output on a pipe; Poll drains
 * that pipe and asks whether the child has exited, and Finish then reads the rest, judges the exit
 * status and calls the handler. Spawn sets child_ and output_ together and Finish or Cancel clears
 * both, so child_ alone tells whether a dialog is open. A dialog that could not start is answered
 * through answerPending_, so the handler still runs from Poll and not inside PickImage.
 */
#include "platform/gallery/desktop_gallery.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/log/log.h"

extern char** environ;

namespace Platform::Gallery {
namespace {

bool IsExecutable(const std::string& path) {
  return !path.empty() && ::access(path.c_str(), X_OK) == 0;
}

// The environment of the dialog: ours, with GSettings kept in memory (silences GTK's warnings
// about a missing settings daemon on bare desktops).
std::vector<std::string> DialogEnvironment() {
  std::vector<std::string> env;
  bool hasBackend = false;
  for (char** e = environ; e != nullptr && *e != nullptr; ++e) {
    env.emplace_back(*e);
    if (env.back().rfind("GSETTINGS_BACKEND=", 0) == 0) hasBackend = true;
  }
  // A backend already named in our environment is kept, so the name never gets a second entry
  // here.
  if (!hasBackend) env.emplace_back("GSETTINGS_BACKEND=memory");
  return env;
}

// The pointers aim into `strings`, which must outlive their use and stay unchanged meanwhile. The
// closing null marks the end of the array for posix_spawn.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings)
    pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

std::string FindProgram(const std::string& program) {
  if (program.find('/') != std::string::npos) return IsExecutable(program) ? program : "";
  const char* path = std::getenv("PATH");
  std::string folders = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
  std::size_t start = 0;
  // The test is <= so that an empty last entry counts, which PATH takes as the current folder:
  // "/usr/bin:" has size 9, the second round starts at 9, finds an empty folder and tries "./"
  // plus the program. Without another ':', find gives npos and min turns it into the end of the
  // string.
  while (start <= folders.size()) {
    const std::size_t end = std::min(folders.find(':', start), folders.size());
    const std::string folder = folders.substr(start, end - start);
    const std::string candidate = (folder.empty() ? "." : folder) + "/" + program;
    if (IsExecutable(candidate)) return candidate;
    start = end + 1;
  }
  return "";
}

DesktopGalleryPicker::DesktopGalleryPicker(std::string program) : program_(std::move(program)) {}

DesktopGalleryPicker::~DesktopGalleryPicker() {
  Cancel();
}

std::vector<std::string> DesktopGalleryPicker::Patterns(const std::string& mimeType) {
  static const std::vector<std::pair<std::string, std::vector<std::string>>> kTypes = {
      {"image/png", {"png"}},   {"image/jpeg", {"jpg", "jpeg", "jpe", "jfif"}},
      {"image/gif", {"gif"}},   {"image/bmp", {"bmp"}},
      {"image/webp", {"webp"}}, {"image/qoi", {"qoi"}},
      {"image/x-tga", {"tga"}},
  };
  std::vector<std::string> patterns;
  for (const auto& [type, extensions] : kTypes) {
    if (mimeType != type && mimeType != "image/*") continue;
    for (const std::string& extension : extensions) {
      std::string upper = extension;
      // toupper is undefined for negative values other than EOF, hence the step through unsigned
      // char.
      for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      // Both cases are listed so that PHOTO.PNG is matched as well as photo.png by a filter that
      // tells them apart.
      patterns.push_back("*." + extension);
      patterns.push_back("*." + upper);
    }
  }
  return patterns.empty() ? Patterns("image/*") : patterns;
}

std::vector<std::string> DesktopGalleryPicker::DialogArguments(const std::string& title,
                                                               const std::string& mimeType) {
  // For "image/png" the argument becomes "--file-filter=Pictures | *.png *.PNG": a label, a bar,
  // then patterns parted by spaces.
  std::string filter = "Pictures |";
  for (const std::string& pattern : Patterns(mimeType))
    filter += " " + pattern;
  return {"--file-selection", "--title=" + title, "--file-filter=" + filter};
}

std::string DesktopGalleryPicker::Unavailable() const {
  if (!FindProgram(program_).empty()) return {};
  return "No file dialog (" + program_ + " is missing): drop a picture on the window.";
}

Permission DesktopGalleryPicker::PickImage(PickHandler handler, const std::string& title,
                                           const std::string& mimeType) {
  // Stored before the test below, so a request made while a dialog is open or an answer is due
  // takes over that answer.
  handler_ = std::move(handler);
  if (IsOpen() || answerPending_) return Permission::Granted;
  const std::string program = FindProgram(program_);
  if (program.empty() || !Spawn(program, DialogArguments(title, mimeType))) {
    if (program.empty()) Log::Warning("No file dialog: " + program_ + " was not found");
    // Granted is still returned, so the caller can count on an answer: the next Poll gives
    // nullopt.
    answerPending_ = true;
  }
  return Permission::Granted;
}

bool DesktopGalleryPicker::Spawn(const std::string& program,
                                 const std::vector<std::string>& arguments) {
  int fds[2];
  // Close-on-exec keeps both pipe ends out of the dialog; the copy that dup2 makes as descriptor 1
  // does not inherit the flag and stays open there.
  if (::pipe2(fds, O_CLOEXEC) != 0) {
    Log::Warning(std::string("No file dialog: ") + std::strerror(errno));
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  // By convention argv[0] is the program itself; the dialog's own arguments follow.
  std::vector<std::string> argv{program};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  std::vector<std::string> env = DialogEnvironment();
  std::vector<char*> argvPointers = Pointers(argv);
  std::vector<char*> envPointers = Pointers(env);
  pid_t pid = -1;
  const int error = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argvPointers.data(),
                                  envPointers.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  // posix_spawn returns its error number instead of setting errno. Our copy of the write end is
  // closed by now in either case, since the pipe would never report its end while we held it open.
  if (error != 0) {
    ::close(fds[0]);
    Log::Warning("Could not start the file dialog " + program + ": " + std::strerror(error));
    return false;
  }
  ::fcntl(fds[0], F_SETFL, ::fcntl(fds[0], F_GETFL) | O_NONBLOCK);
  child_ = pid;
  output_ = fds[0];
  received_.clear();
  return true;
}

// Appends what the pipe holds to received_. While the dialog runs the descriptor is non-blocking,
// so this stops at EAGAIN; Finish makes it blocking first, so there it reads on to the end.
void DesktopGalleryPicker::ReadAvailable() {
  char buffer[4096];
  while (output_ >= 0) {
    const ssize_t n = ::read(output_, buffer, sizeof buffer);
    if (n > 0) {
      received_.append(buffer, static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      break;  // no more for now (EAGAIN), or the end (0)
    }
  }
}

void DesktopGalleryPicker::CloseOutput() {
  if (output_ >= 0) ::close(output_);
  output_ = -1;
}

void DesktopGalleryPicker::Poll() {
  if (answerPending_) {
    answerPending_ = false;
    PickHandler handler = std::exchange(handler_, nullptr);
    if (handler) handler(std::nullopt);
    return;
  }
  if (!IsOpen()) return;
  ReadAvailable();  // keeps the pipe from filling while the dialog runs
  int status = 0;
  const pid_t done = ::waitpid(child_, &status, WNOHANG);
  // Zero means the dialog is still running. Any other success has reaped the child, so its pid
  // must not be waited for again.
  if (done == 0) return;
  if (done < 0 && errno == EINTR) return;
  Finish(done == child_ ? status : -1);
}

void DesktopGalleryPicker::Finish(int status) {
  // The child has exited: whatever it wrote is in the pipe now.
  if (output_ >= 0) ::fcntl(output_, F_SETFL, ::fcntl(output_, F_GETFL) & ~O_NONBLOCK);
  ReadAvailable();
  CloseOutput();
  child_ = -1;
  std::optional<std::string> path;
  // A status of -1 stands for a child that waitpid could not report, so the sign is tested before
  // the status macros are used.
  if (status >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
    std::string answer = std::move(received_);
    // Only one newline is removed, the one that ends the output; a file name may itself end in
    // another.
    if (!answer.empty() && answer.back() == '\n') answer.pop_back();
    if (!answer.empty()) path = std::move(answer);
  } else if (!(status >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 1)) {
    // 1 is a cancel; anything else is a dialog that could not show (no display, crash).
    const std::string how = status < 0 ? "was lost"
                            : WIFSIGNALED(status)
                                ? "was ended by signal " + std::to_string(WTERMSIG(status))
                                : "exited with status " + std::to_string(WEXITSTATUS(status));
    Log::Warning("The file dialog " + how + " without an answer");
  }
  received_.clear();
  // child_ and handler_ are already cleared when the handler runs, so it may ask for another
  // picture at once.
  PickHandler handler = std::exchange(handler_, nullptr);
  if (handler) handler(std::move(path));
}

void DesktopGalleryPicker::Cancel() {
  // Dropped first, so a cancelled pick gives no answer even when one was already due.
  handler_ = nullptr;
  answerPending_ = false;
  if (!IsOpen()) return;
  ::kill(child_, SIGTERM);
  int status = 0;
  bool reaped = false;
  // The dialog gets about 100 ms (50 waits of 2 ms) to end on SIGTERM. After that SIGKILL, which
  // cannot be ignored, makes the blocking wait short, and the child is reaped rather than left as
  // a zombie.
  for (int i = 0; i < 50 && !reaped; ++i) {
    if (::waitpid(child_, &status, WNOHANG) != 0) {
      reaped = true;
    } else {
      ::usleep(2000);
    }
  }
  if (!reaped) {
    ::kill(child_, SIGKILL);
    ::waitpid(child_, &status, 0);
  }
  child_ = -1;
  CloseOutput();
  received_.clear();
}

}  // namespace Platform::Gallery
