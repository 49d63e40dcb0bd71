/*
 * Feeds argument lists to ParseDesktopOptions and checks the result, which carries both the parsed
 * options and an error text that stays empty on success.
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
    // back() needs a non-empty list, so a case without arguments can't join this table.
    SCOPED_TRACE(c.args.back());
    EXPECT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.picture, c.picture);
    EXPECT_EQ(parsed.options.headless, c.headless);
    // No case names a scene, so the default must survive.
    EXPECT_EQ(parsed.options.scene, "New");
  }
  EXPECT_EQ(ParseDesktopOptions({"--data-dir", "--", "x.png"}).options.dataDir, "--");
}

TEST(DesktopOptions, UnknownOptionsAndASecondPictureAreRefused) {
  // A leading dash makes this an option; the same name after "--" is a picture, as in the table
  // above.
  EXPECT_EQ(ParseDesktopOptions({"-rf.jpg"}).error, "unknown option -rf.jpg");
  EXPECT_EQ(ParseDesktopOptions({"--", "a.png", "b.png"}).error,
            "only one picture can be opened at a time");
  // Only the first "--" ends the options; the second is already a file name.
  EXPECT_EQ(ParseDesktopOptions({"--", "--"}).options.picture, "--");
  EXPECT_EQ(ParseDesktopOptions({"--"}).options.picture, std::nullopt);
}

TEST(DesktopOptions, LangTakesALanguageCodeAndHelpNamesIt) {
  // Either separator is accepted, and the code is kept as typed.
  for (const char* code : {"de", "pt-BR", "zh_Hant_TW", "ms"})
    EXPECT_EQ(ParseDesktopOptions({"--lang", code}).options.language, code);
  EXPECT_EQ(ParseDesktopOptions({}).options.language, std::nullopt);
  EXPECT_EQ(ParseDesktopOptions({"--lang"}).error, "--lang needs a language code");
  // An empty value still counts as given, so it gets this message, not the "needs" one.
  for (const char* bad : {"", "-de", "de-", "de--AT", "../de", "de.UTF-8", "1de"})
    EXPECT_EQ(ParseDesktopOptions({"--lang", bad}).error,
              std::string("--lang takes a language code such as de or pt-BR, not \"") + bad + "\"")
        << bad;
  EXPECT_NE(DesktopUsage("tessellary").find("--lang CODE"), std::string::npos);
}

}  // namespace
}  // namespace Platform
