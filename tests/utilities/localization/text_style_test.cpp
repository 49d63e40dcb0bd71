/*
 * Checks that a text gets a font and material that suit its language, and that the fonts can
 * really draw the game's texts. A locale override sets the device language, the manager picks the
 * matching script's font and materials from the library, and ApplyStyle puts them on a label. The
 * other tests go straight to the fonts and materials of each script and look up glyphs for the
 * resource texts. The overrides belong to the process, so the fixture clears them after its tests.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>

#include "platform/core/engine.h"
#include "platform/device/assets.h"
#include "platform/device/system_language.h"
#include "platform/errors/errors.h"
#include "platform/text/font_cache.h"
#include "platform/text/upper_case.h"
#include "platform/text/utf8.h"
#include "platform/ui/text_label.h"
#include "utilities/localization/game_text_assets.h"
#include "utilities/localization/languages.h"
#include "utilities/localization/localization_library.h"
#include "utilities/localization/localization_manager.h"
#include "utilities/localization/text_materials.h"

namespace Utilities::Localization {
namespace {

using Platform::SystemLanguage;

class TextStyling : public ::testing::Test {
 protected:
  void TearDown() override {
    Platform::SetSystemLanguageOverride(std::nullopt);
    Platform::SetDeviceLocaleOverride(std::nullopt);
  }
  // Declared before library_, so the engine exists while the library is built and is destroyed
  // after it.
  Platform::Engine engine_;
  LocalizationLibrary library_;
};

TEST_F(TextStyling, PicksTheFontAndMaterialOfTheDeviceLanguagesScript) {
  // The table holds pointers to members, so a row names which field of the library is expected.
  // The field is read from library_ only when the row is checked.
  struct Case {
    const char* locale;
    TextStyle style;
    std::shared_ptr<const Platform::FontAsset> LocalizationLibrary::*font;
    TextMaterials LocalizationLibrary::*materials;
  };
  const Case cases[] = {
      {"ko-KR", TextStyle::Title, &LocalizationLibrary::KoreanSDF,
       &LocalizationLibrary::KoreanMaterials},
      {"ja-JP", TextStyle::Button, &LocalizationLibrary::JapaneseSDF,
       &LocalizationLibrary::JapaneseMaterials},
      {"zh-TW", TextStyle::Regular, &LocalizationLibrary::ChineseSDF,
       &LocalizationLibrary::ChineseMaterials},
      {"de-DE", TextStyle::Title, &LocalizationLibrary::LatinSDF,
       &LocalizationLibrary::LatinMaterials},
      {"ms-MY", TextStyle::Title, &LocalizationLibrary::LatinSDF,
       &LocalizationLibrary::LatinMaterials},
      {"pt-PT", TextStyle::RegularWhite, &LocalizationLibrary::LatinSDF,
       &LocalizationLibrary::LatinMaterials},
  };
  // One manager and one label serve all the rows, so ApplyStyle has to follow the device language
  // at each call. This differs from the manager's Get, which stays with the language of its first
  // call.
  LocalizationManager manager;
  manager.Library = &library_;
  Platform::TextLabel& label = engine_.CreateObject("label").AddComponent<Platform::TextLabel>();
  for (const Case& c : cases) {
    Platform::SetDeviceLocaleOverride(c.locale);
    manager.ApplyStyle(label, c.style);
    EXPECT_EQ(label.font, library_.*c.font) << c.locale;
    EXPECT_EQ(label.material, (library_.*c.materials).Get(c.style)) << c.locale;
  }
}

TEST_F(TextStyling, AnUnknownStyleIsOutOfRange) {
  try {
    // No style has the number 7. It must be refused with an error, not answered with some default
    // material.
    library_.LatinMaterials.Get(static_cast<TextStyle>(7));
    FAIL() << "no error";
  } catch (const Platform::ArgumentOutOfRangeError& e) {
    EXPECT_EQ(e.ParamName(), "style");
    EXPECT_EQ(e.ActualValue(), "7");
  }
}

TEST(GameTextAssets, EachScriptHasItsOwnFaceAndFourMaterials) {
  // Han glyphs differ between the Japanese, Korean and Chinese faces of the one collection.
  struct Case {
    Script script;
    const char* file;
    int index;
  };
  // Three scripts share one collection file, so the file name alone cannot tell them apart. The
  // index does: 0 for Japanese, 1 for Korean, 2 for Chinese.
  const Case cases[] = {{Script::Latin, "Quicksand-Medium.ttf", 0},
                        {Script::Japanese, "NotoSansCJK-Regular.ttc", 0},
                        {Script::Korean, "NotoSansCJK-Regular.ttc", 1},
                        {Script::Chinese, "NotoSansCJK-Regular.ttc", 2}};
  // Filled across the whole loop, since materials must differ between scripts as well as between
  // styles.
  std::set<const Platform::TextMaterial*> materials;
  for (const Case& c : cases) {
    const TextMaterials& set = GameTextMaterials(c.script);
    const Platform::FontFace& face =
        GameFontAsset(c.script)->Face(set.RegularLargeMaterial->weight);
    // Only the end is compared, because the file may come with its folder in front.
    EXPECT_TRUE(face.file.ends_with(c.file)) << face.file;
    EXPECT_EQ(face.index, c.index) << face.file;
    for (TextStyle style :
         {TextStyle::Regular, TextStyle::RegularWhite, TextStyle::Title, TextStyle::Button})
      materials.insert(set.Get(style).get());
    EXPECT_FALSE(GameFontAsset(c.script)->Face(Platform::FontWeight::Bold).syntheticBold)
        << "titles and buttons use a real bold face";
  }
  // Four scripts with four styles each make 16. The set drops repeated pointers, so a material
  // shared by two styles or two scripts would give a smaller number.
  EXPECT_EQ(materials.size(), 16u);
}

// Every text of every language, as written and as a caption (upper-cased), has its own glyph
// in every weight its script's materials use: no text of the game relies on fallback.
TEST(GameTextAssets, EveryResourceTextIsCoveredByItsLanguagesFace) {
  const LocalizationLibrary library;
  struct Case {
    Languages lang;
    const char* locale;
    Script script;
  };
  const Case cases[] = {
      {Languages::english, "en", Script::Latin},
      {Languages::chinese, "zh-CN", Script::Chinese},
      {Languages::japanese, "ja", Script::Japanese},
      {Languages::korean, "ko", Script::Korean},
      {Languages::german, "de", Script::Latin},
      {Languages::french, "fr", Script::Latin},
      {Languages::italian, "it", Script::Latin},
      {Languages::spanish, "es", Script::Latin},
      {Languages::brazilian_portuguese, "pt-BR", Script::Latin},
      {Languages::malay, "ms", Script::Latin},
  };
  // Stops the test when a language is added without a row here, since its texts would otherwise go
  // unchecked.
  ASSERT_EQ(std::size(cases), kAllLanguages.size()) << "a language without its case";
  for (const auto& [lang, locale, script] : cases) {
    const auto font = GameFontAsset(script);
    const TextMaterials& set = GameTextMaterials(script);
    // A set, so that a weight used by several styles is checked once.
    std::set<Platform::FontWeight> weights;
    for (TextStyle style :
         {TextStyle::Regular, TextStyle::RegularWhite, TextStyle::Title, TextStyle::Button})
      weights.insert(set.Get(style)->weight);
    for (const auto& [key, text] : library.GetTextDict(lang)) {
      // Upper-casing can produce letters that the written text does not contain, so both forms are
      // checked. It depends on the locale, which is why each row has one.
      for (const std::string& shown : {text, Platform::ToUpper(text, locale)}) {
        for (Platform::FontWeight weight : weights) {
          TTF_Font* ttf = Platform::FontCache::Use(font->Face(weight), 0);
          // Fatal, since the glyph queries below need an open font.
          ASSERT_NE(ttf, nullptr);
          // Steps by character, not by byte: Decode reports through length how many bytes it read,
          // and i moves on by that.
          for (std::size_t i = 0; i < shown.size();) {
            std::size_t length = 1;
            const char32_t c = Platform::Utf8::Decode(shown, i, length);
            // The layout draws a narrow no-break space as the face's thin space.
            const char32_t drawn = c == 0x202F && !TTF_GlyphIsProvided32(ttf, c) ? 0x2009 : c;
            // Not fatal, so one run lists each missing glyph. The message gives the character as
            // it stands in the text, in hex, even when the thin space was looked up in its place.
            EXPECT_TRUE(TTF_GlyphIsProvided32(ttf, drawn))
                << LanguageName(lang) << " " << key << ": U+" << std::hex
                << static_cast<unsigned>(c) << " in " << font->Face(weight).file;
            i += length;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace Utilities::Localization
