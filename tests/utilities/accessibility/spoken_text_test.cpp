#include <gtest/gtest.h>

#include <string>

#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"
#include "platform/ui/toggle.h"
#include "platform/ui/toggle_group.h"
#include "support/engine_fixture.h"
#include "utilities/accessibility/control_words.h"
#include "utilities/accessibility/sentences.h"
#include "utilities/accessibility/spoken_text.h"
#include "utilities/localization/localization_library.h"
#include "utilities/localization/text_key.h"

namespace Utilities::Accessibility {
namespace {

using Localization::Languages;
using Pieces::FaceColour;

// The texts of one language, read from the game's own resources.
Texts TextsOf(Languages language) {
  auto dictionary = std::make_shared<Localization::TextDictionary>(
      Localization::LocalizationLibrary().GetTextDict(language));
  return [dictionary](std::string_view key) { return dictionary->at(std::string(key)); };
}

const FaceColour kBlue{220, 0.5f, false};

TEST(SpokenText, ControlsPiecesAndCellsReadInEnglishAndJapanese) {
  const Texts english = TextsOf(Languages::english);
  const Texts japanese = TextsOf(Languages::japanese);
  // A 6 x 9 board: (0, 1) lies on the top edge, in the picture's top left third.
  const PieceWords edge{0, 1, 6, 9, kBlue};
  const PieceWords corner{5, 8, 6, 9, {0, 0.05f, true}};
  const PieceWords inside{3, 4, 6, 9, {120, 0.45f, false}};
  struct Case {
    std::string got;
    std::string want;
  };
  const Case cases[] = {
      {DescribeControl(english, ControlKind::Button, "Settings", false), "Settings, button"},
      {DescribeControl(english, ControlKind::Switch, "Show timer", true), "Show timer, switch, on"},
      {DescribeControl(english, ControlKind::Switch, "Show timer", false),
       "Show timer, switch, off"},
      {DescribeControl(english, ControlKind::Option, "6", true), "6, option, chosen"},
      {DescribeControl(japanese, ControlKind::Button, "設定", false), "設定、ボタン"},
      {DescribeControl(japanese, ControlKind::Switch, "タイマー", true),
       "タイマー、スイッチ、オン"},
      {JoinClauses(Languages::english, DescribePiece(english, edge),
                   DescribeProgress(english, 12, 54)),
       "Edge piece, mostly blue, top left corner; 12 of 54 placed"},
      {DescribePiece(english, corner), "Corner piece, mostly black, bottom right corner"},
      {DescribePiece(english, inside), "Inside piece, mostly green, centre"},
      {DescribePiece(english, {0, 1, 6, 9, kBlue, 3}),
       "Edge piece, mostly blue, top left corner, turned a quarter left"},
      {DescribePiece(japanese, {0, 1, 6, 9, kBlue, 2}), "端のピース、主に青、左上の角、上下逆さま"},
      {JoinClauses(Languages::japanese, DescribePiece(japanese, edge),
                   DescribeProgress(japanese, 12, 54)),
       "端のピース、主に青、左上の角。54個中12個配置済み"},
      {DescribeCell(english, 0, 3), "Row 1, column 4, empty"},
      {DescribeCell(english, 1, 0, "Corner piece, mostly red, bottom left corner"),
       "Row 2, column 1: Corner piece, mostly red, bottom left corner"},
      {DescribeCell(japanese, 0, 3), "1行目、4列目、空き"},
      {DescribeDrop(english, 1, 2, true), "Placed in row 2, column 3, its home"},
      {DescribeDrop(english, 0, 0, false), "Placed in row 1, column 1, not its home"},
      {DescribeDrop(japanese, 1, 2, true), "2行目、3列目に配置、正しい位置です"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.got, c.want);
}

TEST(SpokenText, ColourWordsFollowHueAndLightness) {
  const Texts english = TextsOf(Languages::english);
  struct Case {
    FaceColour colour;
    const char* word;
  };
  const Case cases[] = {
      {{0, 0.5f, false}, "red"},
      {{355, 0.45f, false}, "red"},
      {{5, 0.8f, false}, "pink"},
      {{30, 0.55f, false}, "orange"},
      {{30, 0.25f, false}, "brown"},
      {{58, 0.6f, false}, "yellow"},
      {{120, 0.4f, false}, "green"},
      {{180, 0.5f, false}, "teal"},
      {{220, 0.5f, false}, "blue"},
      {{270, 0.4f, false}, "purple"},
      {{320, 0.6f, false}, "pink"},
      // Grey faces, and colours too dark or too light for their hue to show.
      {{0, 0.5f, true}, "grey"},
      {{0, 0.1f, true}, "black"},
      {{0, 0.9f, true}, "white"},
      {{220, 0.05f, false}, "black"},
      {{60, 0.96f, false}, "white"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ColourWord(english, c.colour), c.word) << c.colour.hue << " " << c.colour.lightness;
}

// Every language's patterns take their arguments: no mark is left unfilled.
TEST(SpokenText, EveryLanguageFillsEveryMark) {
  for (Languages language : Localization::kAllLanguages) {
    const Texts texts = TextsOf(language);
    const std::string words[] = {
        DescribeControl(texts, ControlKind::Switch, "x", true),
        DescribeControl(texts, ControlKind::Slider, "x", false, 80),
        DescribePiece(texts, {0, 1, 6, 9, kBlue}) + DescribeProgress(texts, 12, 54),
        DescribePiece(texts, {0, 1, 6, 9, kBlue, 1}),
        DescribeCell(texts, 0, 3, "p"),
        DescribeDrop(texts, 1, 2, false),
    };
    for (const std::string& text : words)
      EXPECT_EQ(text.find('{'), std::string::npos) << Localization::LanguageName(language) << text;
  }
}

// Sentences said together run on as each language writes them: a pick and the cell the focus
// moves to, a drop and the cell's new words, and the completion's congratulation (which ends
// with a stop of its own in every language) and its body. No stop doubles. A piece and the
// board's progress are two parts of one sentence, and a text's last sentence ends with its stop.
TEST(SpokenText, SentencesSaidTogetherRunOnInEachLanguage) {
  struct Case {
    Languages language;
    const char* afterSentence;  // what a sentence without a stop of its own runs on with
    const char* afterStop;      // what follows a sentence ending with its own stop
    const char* betweenParts;   // what stands between two parts of one sentence
    const char* stop;           // what ends the last sentence
  };
  const Case cases[] = {
      {Languages::english, ". ", " ", "; ", "."},
      {Languages::chinese, "。", "", "；", "。"},
      {Languages::japanese, "。", "", "。", "。"},
      {Languages::korean, ". ", " ", "; ", "."},
      {Languages::german, ". ", " ", "; ", "."},
      {Languages::french, ". ", " ", "; ", "."},
      {Languages::italian, ". ", " ", "; ", "."},
      {Languages::spanish, ". ", " ", "; ", "."},
      {Languages::brazilian_portuguese, ". ", " ", "; ", "."},
      {Languages::malay, ". ", " ", "; ", "."},
  };
  ASSERT_EQ(std::size(cases), Localization::kAllLanguages.size()) << "a language without its case";
  for (const Case& c : cases) {
    const Texts texts = TextsOf(c.language);
    const std::string name(Localization::LanguageName(c.language));
    const std::string picked = FillIn(texts(Localization::TextKey::READER_PICKED),
                                      {DescribePiece(texts, {0, 1, 6, 9, kBlue})});
    const std::string cell = DescribeCell(texts, 0, 0);
    EXPECT_EQ(JoinSentences(c.language, picked, cell), picked + c.afterSentence + cell) << name;
    const std::string placed = DescribeDrop(texts, 0, 0, true);
    const std::string progress = DescribeProgress(texts, 1, 6);
    const std::string drop = JoinClauses(c.language, placed, progress);
    EXPECT_EQ(drop, placed + c.betweenParts + progress) << name;
    EXPECT_EQ(JoinSentences(c.language, drop, cell), drop + c.afterSentence + cell) << name;
    EXPECT_EQ(Ended(c.language, "12:34"), std::string("12:34") + c.stop) << name;
    const std::string hurray = texts(Localization::TextKey::CONGRATULATIONS);
    const std::string best = texts(Localization::TextKey::CONGRATULATIONS_BEST);
    EXPECT_EQ(JoinSentences(c.language, hurray, best), hurray + c.afterStop + best) << name;
    EXPECT_EQ(Ended(c.language, hurray), hurray) << name;
    // Trailing spaces do not stand between a sentence and its stop; nothing joins to nothing.
    EXPECT_EQ(JoinSentences(c.language, cell + " ", cell), cell + c.afterSentence + cell) << name;
    EXPECT_EQ(JoinSentences(c.language, "", cell), cell) << name;
    EXPECT_EQ(JoinSentences(c.language, cell, ""), cell) << name;
    EXPECT_EQ(JoinClauses(c.language, "", progress), progress) << name;
  }
}

// A screen of a text button, an icon button, a switch in a row beside its label and an option
// of a group.
class ControlWords : public TestSupport::EngineTest {
 protected:
  Platform::SceneObject& Add(Platform::SceneObject& parent, const char* name) {
    return parent.AddChild(name);
  }
  static void Label(Platform::SceneObject& parent, const char* text) {
    parent.AddChild("Label").AddComponent<Platform::TextLabel>().text = text;
  }
  std::string Spoken(const Platform::SceneObject& control) {
    const auto focus = DescribeControlObject(control, TextsOf(Languages::english));
    return focus ? focus->spoken : "(none)";
  }
};

TEST_F(ControlWords, NamesComeFromShownTextTheRowOrTheIcon) {
  Platform::SceneObject& root = engine().SceneRoot();
  Platform::SceneObject& text = Add(root, "StartGameBtn");
  text.AddComponent<Platform::Button>();
  Label(text, "START");  // the caption of "Start", in capitals
  Platform::SceneObject& icon = Add(root, "SettingsButton");
  icon.AddComponent<Platform::Button>();
  Platform::SceneObject& row = Add(root, "TimerRow");
  Label(row, "Show timer");
  Platform::SceneObject& other = Add(row, "OtherButton");
  other.AddComponent<Platform::Button>();
  Label(other, "not this");
  Platform::SceneObject& knob = Add(row, "Switch");
  knob.AddComponent<Platform::Toggle>().SetIsOn(true);
  Platform::SceneObject& sizes = Add(root, "Sizes");
  auto& group = sizes.AddComponent<Platform::ToggleGroup>();
  Platform::SceneObject& size = Add(sizes, "Size0");
  auto& sizeToggle = size.AddComponent<Platform::Toggle>();
  sizeToggle.SetGroup(&group);
  sizeToggle.SetIsOn(true);
  Label(size, "6");
  Platform::SceneObject& preset = Add(root, "Preset3");
  preset.AddComponent<Platform::Button>();
  Platform::SceneObject& musicRow = Add(root, "MusicRow");
  Label(musicRow, "Music");
  Platform::SceneObject& music = Add(musicRow, "Slider");
  music.AddComponent<Platform::Slider>().SetValueWithoutNotify(0.8f);
  Platform::SceneObject& plain = Add(root, "Plain");
  Label(plain, "no control");

  EXPECT_EQ(Spoken(text), "Start, button");
  EXPECT_EQ(Spoken(icon), "Settings, button");
  EXPECT_EQ(Spoken(knob), "Show timer, switch, on");
  EXPECT_EQ(Spoken(size), "6, option, chosen");
  EXPECT_EQ(Spoken(preset), "Picture 3, button");
  EXPECT_EQ(Spoken(music), "Music, slider, 80 %");
  EXPECT_EQ(Spoken(plain), "(none)");
  const auto focus = DescribeControlObject(knob, TextsOf(Languages::english));
  ASSERT_TRUE(focus);
  EXPECT_EQ(focus->role, Platform::ScreenReader::Role::Switch);
  EXPECT_TRUE(focus->checked);
  EXPECT_EQ(focus->name, "Show timer");

  // Described again frame after frame, the switch's words follow its state.
  ControlFocusCache cache;
  const Texts english = TextsOf(Languages::english);
  EXPECT_EQ(cache.Describe(knob, english)->spoken, "Show timer, switch, on");
  knob.GetComponent<Platform::Toggle>()->SetIsOn(false);
  EXPECT_EQ(cache.Describe(knob, english)->spoken, "Show timer, switch, off");
  EXPECT_EQ(cache.Describe(icon, english)->spoken, "Settings, button");
  EXPECT_EQ(cache.Describe(music, english)->spoken, "Music, slider, 80 %");
  music.GetComponent<Platform::Slider>()->SetValueWithoutNotify(0.5f);
  EXPECT_EQ(cache.Describe(music, english)->spoken, "Music, slider, 50 %");
}

}  // namespace
}  // namespace Utilities::Accessibility
