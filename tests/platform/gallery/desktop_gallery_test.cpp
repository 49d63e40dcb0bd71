/*
 * Runs the desktop picture picker against a shell script that plays the dialog program, and checks
 * the arguments it receives and the answers that come back. Environment variables tell the script
 * how to behave and where to record its arguments, so they must be set before PickImage starts it.
 * PickImage returns while the dialog is still open, and the tests then call Poll until the
 * callback has delivered a path or none. The last test checks the file patterns without starting a
 * program.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/gallery/desktop_gallery.h"

namespace Platform::Gallery {
namespace {

// A stand-in for the dialog program: writes its arguments one per line to a file and answers
// as FAKE_DIALOG_MODE says.
constexpr const char* kFakeDialog = R"(#!/bin/sh
for a in "$@"; do printf '%s\n' "$a"; done > "$FAKE_DIALOG_ARGS"
case "$FAKE_DIALOG_MODE" in
  pick) printf '%s\n' "$FAKE_DIALOG_ANSWER"; exit 0 ;;
  cancel) exit 1 ;;
  fail) exit 5 ;;
  hang) sleep 30 ;;
esac
)";

class DesktopGallery : public testing::Test {
 protected:
  // The folder must exist before the script is written into it, and the script needs its execute
  // permission before a picker can start it.
  DesktopGallery() {
    std::filesystem::create_directories(folder_);
    std::ofstream(program_) << kFakeDialog;
    std::filesystem::permissions(program_, std::filesystem::perms::owner_all);
    ::setenv("FAKE_DIALOG_ARGS", arguments_.c_str(), 1);
  }
  ~DesktopGallery() override {
    ::unsetenv("FAKE_DIALOG_MODE");
    std::filesystem::remove_all(folder_);
  }

  // Picks with the fake dialog in `mode`; polls like the frame loop until the answer arrives.
  std::optional<std::optional<std::string>> Pick(DesktopGalleryPicker& picker, const char* mode) {
    ::setenv("FAKE_DIALOG_MODE", mode, 1);
    // The outer optional tells whether the callback has run, the inner one whether it brought a
    // path. A cancelled dialog therefore gives a filled outer value holding nullopt, and a timeout
    // an empty outer value.
    std::optional<std::optional<std::string>> answer;
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(picker.PickImage([&](std::optional<std::string> path) { answer = std::move(path); },
                               "Select a picture", "image/*"),
              Permission::Granted);
    // The request returns at once, before the dialog has answered.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(500));
    // At most 500 polls with 10 ms pauses, so about 5 s before a missing answer fails the test
    // instead of hanging it.
    for (int i = 0; i < 500 && !answer; ++i) {
      picker.Poll();
      if (!answer) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return answer;
  }
  std::vector<std::string> ArgumentsSeen() const {
    std::ifstream file(arguments_);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
      lines.push_back(line);
    return lines;
  }

  // Declared before the two paths below because their initializers use it. The process id keeps
  // test runs at the same time apart.
  std::filesystem::path folder_ =
      std::filesystem::temp_directory_path() / ("tessellary-dialog-" + std::to_string(::getpid()));
  // The space in the name checks that the program path is used whole and not split into words.
  std::filesystem::path program_ = folder_ / "fake dialog";
  std::filesystem::path arguments_ = folder_ / "arguments.txt";
};

TEST_F(DesktopGallery, TheDialogGetsItsTitleAndFilterAsArgumentsAndAnswersThePathExactly) {
  // Quotes, a command substitution and non-ASCII letters must come back unchanged, which fails if
  // a shell interprets the path or the text is re-encoded.
  const std::string path = "/home/ann/My \"best\" 'photo' $(echo no) été 京都.jpg";
  ::setenv("FAKE_DIALOG_ANSWER", path.c_str(), 1);
  DesktopGalleryPicker picker(program_.string());
  EXPECT_EQ(picker.Unavailable(), "");
  const auto answer = Pick(picker, "pick");
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(*answer, path);
  EXPECT_FALSE(picker.IsOpen());
  const auto arguments = ArgumentsSeen();
  ASSERT_EQ(arguments.size(), 3u);
  EXPECT_EQ(arguments[0], "--file-selection");
  EXPECT_EQ(arguments[1], "--title=Select a picture");
  // rfind with start position 0 matches at the beginning only, so this is a prefix test.
  EXPECT_EQ(arguments[2].rfind("--file-filter=Pictures | *.png *.PNG *.jpg *.JPG *.jpeg", 0), 0u)
      << arguments[2];
  for (const char* type : {"*.gif", "*.bmp", "*.webp", "*.qoi", "*.tga"})
    EXPECT_NE(arguments[2].find(type), std::string::npos) << type;
}

// The script exits with 1 for cancel and 5 for fail; the caller sees the same empty answer for
// both. One picker serves both rounds, so it must be usable again after an answer.
TEST_F(DesktopGallery, ACancelAndAFailedDialogBothAnswerNone) {
  DesktopGalleryPicker picker(program_.string());
  for (const char* mode : {"cancel", "fail"}) {
    const auto answer = Pick(picker, mode);
    ASSERT_TRUE(answer.has_value()) << mode;
    EXPECT_EQ(*answer, std::nullopt) << mode;
  }
}

// Pick still expects Granted here: a missing program shows up in Unavailable() and as an empty
// answer, not as a refused permission.
TEST_F(DesktopGallery, WithoutTheProgramNoDialogOpensAndThePickAnswersNone) {
  DesktopGalleryPicker picker((folder_ / "no such dialog").string());
  EXPECT_NE(picker.Unavailable(), "");
  const auto answer = Pick(picker, "pick");
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(*answer, std::nullopt);
}

TEST_F(DesktopGallery, CancelClosesAnOpenDialogWithoutAnswering) {
  DesktopGalleryPicker picker(program_.string());
  ::setenv("FAKE_DIALOG_MODE", "hang", 1);
  bool answered = false;
  picker.PickImage([&](std::optional<std::string>) { answered = true; }, "Select a picture",
                   "image/*");
  ASSERT_TRUE(picker.IsOpen());
  // A second request while it is open starts no second dialog.
  picker.PickImage([&](std::optional<std::string>) { answered = true; }, "Select a picture",
                   "image/*");
  const auto started = std::chrono::steady_clock::now();
  picker.Cancel();
  // The script sleeps for 30 s, so finishing within 2 s shows that Cancel does not wait for it to
  // end by itself.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
  EXPECT_FALSE(picker.IsOpen());
  // A late answer would be delivered here; neither request may call back after the cancel.
  picker.Poll();
  EXPECT_FALSE(answered);
}

TEST(DesktopGalleryPatterns, AMimeTypeNamesItsExtensionsInBothCases) {
  EXPECT_EQ(DesktopGalleryPicker::Patterns("image/png"),
            (std::vector<std::string>{"*.png", "*.PNG"}));
  // Ten extensions, each in lower and upper case, make 20 patterns. A type that names no picture
  // format falls back to this full list.
  EXPECT_EQ(DesktopGalleryPicker::Patterns("image/*").size(), 2u * 10);
  EXPECT_EQ(DesktopGalleryPicker::Patterns("text/plain"),
            DesktopGalleryPicker::Patterns("image/*"));
}

}  // namespace
}  // namespace Platform::Gallery
