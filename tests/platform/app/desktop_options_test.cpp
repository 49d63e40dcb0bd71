/*
 * Feeds argument lists to ParseDesktopOptions and compares the returned error text and options
 * with expected values. A table holds the command lines that must be accepted, and a second test
 * holds the refusals and the edge cases of the double dash.
 */
#include "platform/app/desktop_options.h"

#include <gtest/gtest.h>

namespace Platform {
namespace {

TEST(DesktopOptions, PicturesAndOptionsAreToldApartAndDoubleDashEndsTheOptions) {
  const struct {
    std::vector<std::string> args;
    std::optional<std::string> picture;
    bool headless;
  } cases[] = {
      {{"photo.jpg"}, "photo.jpg", false},
      {{"--headless", "photo.jpg"}, "photo.jpg", true},
      {{"--", "-rf.jpg"}, "-rf.jpg", false},
      {{"--headless", "--", "--headless"}, "--headless", true},
      {{"-"}, "-", false},
      {{"--data-dir", "--", "x.png"}, "x.png", false},  // "--" here is the folder's name
  };
  for (const auto& c : cases) {
    const ParsedOptions parsed = ParseDesktopOptions(c.args);
    // The trace names a row by its last argument, so every row needs at least one.
    SCOPED_TRACE(c.args.back());
    EXPECT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.picture, c.picture);
    EXPECT_EQ(parsed.options.headless, c.headless);
    EXPECT_EQ(parsed.options.scene, "New");
  }
  EXPECT_EQ(ParseDesktopOptions({"--data-dir", "--", "x.png"}).options.dataDir, "--");
}

TEST(DesktopOptions, UnknownOptionsAndASecondPictureAreRefused) {
  EXPECT_EQ(ParseDesktopOptions({"-rf.jpg"}).error, "unknown option -rf.jpg");
  EXPECT_EQ(ParseDesktopOptions({"--", "a.png", "b.png"}).error,
            "only one picture can be opened at a time");
  // The first double dash ends the options, so the second is an ordinary picture name; a lone one
  // leaves the picture unset.
  EXPECT_EQ(ParseDesktopOptions({"--", "--"}).options.picture, "--");
  EXPECT_EQ(ParseDesktopOptions({"--"}).options.picture, std::nullopt);
}

}  // namespace
}  // namespace Platform
