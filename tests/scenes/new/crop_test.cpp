#include <gtest/gtest.h>

#include <ostream>

#include "platform/device/system_language.h"
#include "scenes/new/creation_fixture.h"
#include "scenes/new/utilities/crop_geometry.h"
#include "utilities/localization/localization_library.h"
#include "utilities/pictures/board_picture.h"

namespace {

using Platform::Vector2;

// Pixel (x, y) of a crop, which is a rectangle of the picture's texture.
Platform::Rgba CropPixel(const Platform::Sprite& crop, int x, int y) {
  return crop.texture->GetPixel(static_cast<int>(crop.rect.x) + x,
                                static_cast<int>(crop.rect.y) + y);
}
namespace Crop = Scenes::New::Utilities;

void ExpectSize(Vector2 actual, Vector2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 0.05f);
  EXPECT_NEAR(actual.y, expected.y, 0.05f);
}

TEST(CropGeometry, FirstFitShowsCoveringPicturesAtPixelSizeAndEnlargesSmallOnesJustEnough) {
  const struct {
    Vector2 pixels, frame, fitted;
  } cases[] = {
      {{2000, 1000}, {800, 800}, {2000, 1000}}, {{400, 300}, {800, 800}, {1066.67f, 800}},
      {{300, 1200}, {800, 800}, {800, 3200}},   {{1000, 700}, {800, 800}, {1142.86f, 800}},
      {{900, 600}, {900, 600}, {900, 600}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pixels.x << "x" << c.pixels.y);
    ExpectSize(Crop::FitUnderFrame(c.pixels, c.frame), c.fitted);
  }
}

TEST(CropGeometry, ReducingStopsWhereThePictureStillCoversTheFrame) {
  const Vector2 pixels{2000, 1000}, frame{800, 800};
  Vector2 size = Crop::FitUnderFrame(pixels, frame);
  auto buttons = Crop::ZoomButtonStates(size, pixels, frame);
  EXPECT_FALSE(buttons.augment);
  EXPECT_TRUE(buttons.reduce);
  for (Vector2 expected : {Vector2{1800, 900}, {1620, 810}, {1600, 800}, {1600, 800}}) {
    size = Crop::MagnifyStep(size, pixels, frame, false);
    ExpectSize(size, expected);
  }
  buttons = Crop::ZoomButtonStates(size, pixels, frame);
  EXPECT_TRUE(buttons.augment);
  EXPECT_FALSE(buttons.reduce);
  // Enlarging comes back up and stops at one unit per pixel.
  for (int i = 0; i < 20; ++i)
    size = Crop::MagnifyStep(size, pixels, frame, true);
  ExpectSize(size, pixels);
}

// Zoomed out as far as it goes, the frame takes the whole picture along the side that limits
// the zoom: not one row or column short through float rounding.
TEST(CropGeometry, AtTheZoomLimitTheCropSpansTheWholeLimitingSide) {
  const Vector2 frames[] = {
      {900, 600}, {1204.5f, 803}, {1371.4286f, 914.2857f}, {1500, 1000}, {1115.3f, 743.5333f}};
  const struct {
    Vector2 pixels;
    std::pair<int, int> crop;
  } cases[] = {{{6000, 4000}, {6000, 4000}},
               {{4000, 6000}, {4000, 2666}},
               {{6000, 3000}, {4500, 3000}},
               {{5999, 4001}, {5999, 3999}}};
  for (const auto& c : cases)
    for (const Vector2 frame : frames) {
      SCOPED_TRACE(testing::Message()
                   << c.pixels.x << "x" << c.pixels.y << " under " << frame.x << "x" << frame.y);
      Vector2 size = Crop::FitUnderFrame(c.pixels, frame);
      for (int i = 0; i < 200 && Crop::ZoomButtonStates(size, c.pixels, frame).reduce; ++i)
        size = Crop::MagnifyStep(size, c.pixels, frame, false);
      const auto crop = Crop::RelativeSize(frame, size, c.pixels);
      EXPECT_EQ(crop, c.crop);
      EXPECT_EQ(Crop::RelativeSize(frame, Crop::FitWhole(c.pixels, frame), c.pixels), c.crop);
    }
}

TEST(CropGeometry, APictureSmallerThanTheFrameCannotBeZoomed) {
  const Vector2 pixels{400, 300}, frame{800, 800};
  const Vector2 size = Crop::FitUnderFrame(pixels, frame);
  const auto buttons = Crop::ZoomButtonStates(size, pixels, frame);
  EXPECT_FALSE(buttons.augment);
  EXPECT_FALSE(buttons.reduce);
}

TEST(CropGeometry, ClampPutsTheNearestEdgeOnTheFrameOnlyWhereTheFrameWouldBeUncovered) {
  const Platform::Rect frame{560, 140, 800, 800};  // edges L 560, B 140, R 1360, T 940
  const Vector2 size{1000, 1000};
  const struct {
    Vector2 centre, clamped;
  } cases[] = {
      {{960, 540}, {960, 540}},     // centred: free
      {{1060, 640}, {1060, 640}},   // edges exactly on the frame: unchanged
      {{3000, 540}, {1060, 540}},   // far right: the left edge on the frame's left
      {{-900, 540}, {860, 540}},    // far left: the right edge on the frame's right
      {{960, 2000}, {960, 640}},    // far up: the bottom edge on the frame's bottom
      {{960, -500}, {960, 440}},    // far down: the top edge on the frame's top
      {{3000, -500}, {1060, 440}},  // both axes at once
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.centre.x << "," << c.centre.y);
    ExpectSize(Crop::ClampCentre(c.centre, size, frame), c.clamped);
  }
}

TEST(CropGeometry, FrameToPixelsIsTruncatedAfterTheRatios) {
  // A 2000-pixel picture shown 1800 wide, the frame's corner 100 right of and 50 above its own.
  const auto [x, y] = Crop::RelativePosition({600, 300}, {500, 250}, {1800, 1800}, {2000, 2000});
  EXPECT_EQ(x, 111);
  EXPECT_EQ(y, 55);
  const auto [w, h] = Crop::RelativeSize({800, 800}, {1800, 1800}, {2000, 2000});
  EXPECT_EQ(w, 888);
  EXPECT_EQ(h, 888);
}

// The crop window on the real scene: a frame of 800 x 800 screen pixels.
class CropWindow : public TestSupport::CreationTest {
 protected:
  void SetUp() override { Start("New"); }
  void Open(int width, int height) {
    PickPicture(width, height, Vector2{800, 800});
    ASSERT_TRUE(CropOpen());
    ASSERT_FALSE(ChoiceOpen());
  }
  Vector2 Centre() { return view().ImageScreenCentre(); }
  Vector2 FrameCentre() { return view().FrameScreenRect().Center(); }
  Platform::Rect Frame() { return view().FrameScreenRect(); }
  Platform::Rect PictureRect() { return view().ImageRT().ScreenBounds(); }
};

TEST_F(CropWindow, FitAndZoomButtonsFollowThePicture) {
  Open(2000, 1000);
  ExpectSize(view().ImageSize(), {2000, 1000});
  EXPECT_FALSE(view().CroppingGrid->AugmentButton->interactable);
  EXPECT_TRUE(view().CroppingGrid->ReduceButton->interactable);
  for (int i = 0; i < 3; ++i)
    Tap(view().CroppingGrid->ReduceButton);
  ExpectSize(view().ImageSize(), {1600, 800});
  EXPECT_TRUE(view().CroppingGrid->AugmentButton->interactable);
  EXPECT_FALSE(view().CroppingGrid->ReduceButton->interactable);
  // A disabled button does nothing.
  Tap(view().CroppingGrid->ReduceButton);
  ExpectSize(view().ImageSize(), {1600, 800});
}

TEST_F(CropWindow, ASmallPictureIsEnlargedToCoverAndItsZoomButtonsDoNothing) {
  Open(400, 300);
  ExpectSize(view().ImageSize(), {1066.67f, 800});
  for (const auto& button :
       {view().CroppingGrid->ReduceButton, view().CroppingGrid->AugmentButton}) {
    EXPECT_FALSE(button->interactable);
    Tap(button);
    ExpectSize(view().ImageSize(), {1066.67f, 800});
  }
}

TEST_F(CropWindow, DragStopsAtTheFrameAndComesBackAtOnce) {
  Open(1200, 1000);
  const Vector2 start = FrameCentre();
  Drag(start, start + Vector2{700, 0});
  EXPECT_NEAR(PictureRect().x, Frame().x, 0.01f);  // the left edges meet
  // The pointer kept its place: moving back moves the picture back by as much at once.
  const float before = Centre().x;
  Drag(start, start - Vector2{50, 0});
  EXPECT_NEAR(Centre().x, before - 50, 0.01f);
}

TEST_F(CropWindow, AZoomStepAfterADragPutsThePictureBackOnTheFrameCentre) {
  Open(2000, 2000);
  Drag(FrameCentre(), FrameCentre() + Vector2{120, -80});
  ASSERT_GT(std::abs(Centre().x - FrameCentre().x), 100);
  Tap(view().CroppingGrid->ReduceButton);
  ExpectSize(Centre(), FrameCentre());
}

TEST_F(CropWindow, TheCropTakesThePixelsUnderTheFrameAtTheSourceResolution) {
  Open(2000, 2000);
  Tap(view().CroppingGrid->ReduceButton);
  ExpectSize(view().ImageSize(), {1800, 1800});
  // Picture moved right 400 and up 450: the frame's corner lies 100 right of and 50 above the
  // picture's.
  Drag(FrameCentre(), FrameCentre() + Vector2{400, 450});
  const Vector2 offset = view().FrameScreenRect().Min() - PictureRect().Min();
  ExpectSize(offset, {100, 50});
  Tap(view().CroppingGrid->ValidateButton);
  ASSERT_TRUE(ParametersOpen());
  const auto& crop = model().ImageCropped;
  // The picture's own pixels, not a copy made on the frame.
  EXPECT_EQ(crop->texture, model().ImageToCrop->texture);
  ASSERT_EQ(crop->rect.width, 888);
  ASSERT_EQ(crop->rect.height, 888);
  EXPECT_EQ(crop->pivot, (Vector2{0.5f, 0.5f}));
  for (auto [x, y] : {std::pair{0, 0}, {887, 887}, {300, 700}})
    EXPECT_EQ(CropPixel(*crop, x, y), LocatorPixel(111 + x, 55 + y)) << x << "," << y;
  EXPECT_EQ(view().Parameters->PreviewImage->sprite, crop);
}

TEST_F(CropWindow, StartStoresTheCropAtItsOwnResolutionAndPlaysAScaledCopy) {
  Open(2000, 2000);
  Tap(view().CroppingGrid->FitButton);
  Tap(view().CroppingGrid->ValidateButton);
  ASSERT_TRUE(ParametersOpen());
  const auto crop = model().ImageCropped;
  ASSERT_EQ(crop->rect.width, 2000);
  view().Parameters->StartGameBtn->onClick.Invoke();
  ASSERT_EQ(data().Puzzles().size(), 1u);
  const auto& puzzle = *data().Puzzles().back();

  // The save keeps every pixel of the crop.
  const auto stored = puzzle.serializedSprite->Get();
  ASSERT_EQ(stored->texture->Width(), 2000);
  ASSERT_EQ(stored->texture->Height(), 2000);
  for (auto [x, y] : {std::pair{0, 0}, {1999, 1999}, {1234, 567}})
    EXPECT_EQ(stored->texture->GetPixel(x, y), LocatorPixel(x, y)) << x << "," << y;

  // The board draws a copy no larger than the screen shows it, made off the frame.
  const auto shown = puzzle.Sprite();
  const Vector2 largest =
      Utilities::Pictures::LargestBoardPicture(engine().ScreenSize(), puzzle.puzzleSize);
  EXPECT_NE(shown->texture, crop->texture);
  EXPECT_EQ(shown->texture->Width(), shown->texture->Height());
  EXPECT_LE(shown->texture->Width(), std::min(largest.x, largest.y));
  EXPECT_LT(shown->texture->Width(), 2000);
}

TEST_F(CropWindow, ConfirmingAtOnceCropsTheCentredPartOfTheFittedPicture) {
  Open(1000, 700);  // enlarged to 1142.9 x 800
  Tap(view().CroppingGrid->ValidateButton);
  const auto& crop = model().ImageCropped;
  ASSERT_EQ(crop->rect.width, 700);
  ASSERT_EQ(crop->rect.height, 700);
  EXPECT_EQ(CropPixel(*crop, 0, 0), LocatorPixel(150, 0));
  EXPECT_EQ(CropPixel(*crop, 699, 699), LocatorPixel(849, 699));
}

TEST_F(CropWindow, ANewScreenSizeLaysTheFrameOutAgainAndFitsThePictureUnderIt) {
  Open(3000, 2000);
  Frame();
  engine().SetScreenSize({2048, 1536});
  Frames(2);
  const Vector2 frame = view().CropFrameRT().Size();
  EXPECT_NEAR(frame.x / frame.y, 1.5f, 0.001f);
  EXPECT_NEAR(frame.x, 2048 * 0.6f, 0.5f);  // the content area's width limits it on 4:3
  ExpectSize(view().ImageSize(), {3000, 2000});
  ExpectSize(Centre(), FrameCentre());
}

// A turned phone keeps the player's framing: the picture's scale, and the picture pixel at the
// frame's centre (a first fit starts over only for a new picture).
TEST_F(CropWindow, ATurnKeepsTheScaleAndThePixelAtTheFrameCentre) {
  engine().SetScreenSize({2340, 1080});
  Open(3000, 2000);
  Tap(view().CroppingGrid->ReduceButton);
  Drag(FrameCentre(), FrameCentre() + Vector2{60, -40});
  const auto pixelAtCentre = [&] {
    const Platform::Rect picture = PictureRect();
    return (FrameCentre() - picture.Min()) * (3000 / picture.width);
  };
  const float width = PictureRect().width;
  const Vector2 pixel = pixelAtCentre();
  engine().SetScreenSize({1080, 2340});
  Frames(2);
  ASSERT_LT(Frame().width, width) << "the picture still covers the upright frame at its size";
  EXPECT_NEAR(PictureRect().width, width, 0.5f);
  EXPECT_NEAR(pixelAtCentre().x, pixel.x, 1);
  EXPECT_NEAR(pixelAtCentre().y, pixel.y, 1);
}

// Phones and tablets either way up: the frame keeps its shape, nothing leaves the screen or
// lies over another control, and an upright screen gives the frame nearly its whole width.
TEST_F(CropWindow, EveryScreenShapeHoldsTheFrameAndTheButtons) {
  Open(3000, 2000);
  const Vector2 sizes[] = {{1080, 2400}, {1536, 2048}, {2340, 1080},
                           {2048, 1536}, {1280, 1024}, {1920, 1080}};
  for (const Vector2 size : sizes) {
    SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
    engine().SetScreenSize(size);
    Frames(2);
    const Platform::Rect frame = Frame();
    EXPECT_NEAR(frame.width / frame.height, 1.5f, 0.01f);
    if (size.y > size.x) {
      EXPECT_GE(frame.width, 0.9f * size.x);
    }
    // The heading names the step above the frame (screen bounds count upwards).
    ASSERT_TRUE(view().HeadingTMP->Owner().ActiveInHierarchy());
    EXPECT_GE(view().HeadingTMP->Rect().ScreenBounds().y, frame.y + frame.height);
    std::vector<std::pair<std::string, Platform::Rect>> placed = {{"frame", frame}};
    const auto& grid = *view().CroppingGrid;
    for (const auto& [name, button] : {std::pair{"fit", grid.FitButton},
                                       {"reduce", grid.ReduceButton},
                                       {"confirm", grid.ValidateButton},
                                       {"augment", grid.AugmentButton}}) {
      const Platform::Rect r = button->Owner().Rect().ScreenBounds();
      EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= size.x && r.y + r.height <= size.y)
          << name << " leaves the screen";
      for (const auto& [other, o] : placed)
        EXPECT_FALSE(r.x < o.x + o.width && o.x < r.x + r.width && r.y < o.y + o.height &&
                     o.y < r.y + r.height)
            << name << " lies over the " << other;
      placed.emplace_back(name, r);
    }
  }
}

}  // namespace

namespace {

class CropZoom : public CropWindow {
 protected:
  void Step(const Platform::FrameInput& input) { TestSupport::GameTest::Frame(input); }
};

TEST_F(CropZoom, FitShowsTheWholePhotoAndItsCropIsTheWholePhoto) {
  Open(2400, 1200);  // under an 800 x 800 frame: height-limited at 1600 x 800
  Tap(view().CroppingGrid->FitButton);
  ExpectSize(view().ImageSize(), {1600, 800});
  EXPECT_FALSE(view().CroppingGrid->ReduceButton->interactable);
  EXPECT_TRUE(view().CroppingGrid->AugmentButton->interactable);
  Tap(view().CroppingGrid->ValidateButton);
  ASSERT_TRUE(ParametersOpen());
  EXPECT_EQ(model().ImageCropped->rect.width, 1200);
  EXPECT_EQ(model().ImageCropped->rect.height, 1200);
}

TEST_F(CropZoom, TheWheelAndAPinchZoomInStepsWithinTheLimits) {
  Open(2000, 2000);
  Platform::FrameInput out;
  out.Wheel(FrameCentre(), -1);
  Step(out);
  ExpectSize(view().ImageSize(), {1800, 1800});
  Platform::FrameInput in;
  in.Wheel(FrameCentre(), 3);  // a fast spin is still one step per event, and stops at 1:1
  Step(in);
  Step(in);
  ExpectSize(view().ImageSize(), {2000, 2000});

  // Fingers 100 apart closing to 90: one step out; apart to 115 from there: one step in.
  const Vector2 c = FrameCentre();
  auto fingers = [&](Platform::PointerInput::Phase phase, float apart) {
    Platform::FrameInput input;
    input.pointer.push_back({phase, c - Vector2{apart / 2, 0}});
    input.secondPointer.push_back({phase, c + Vector2{apart / 2, 0}});
    Step(input);
  };
  fingers(Platform::PointerInput::Phase::Down, 100);
  fingers(Platform::PointerInput::Phase::Move, 95);
  ExpectSize(view().ImageSize(), {2000, 2000});
  fingers(Platform::PointerInput::Phase::Move, 90);
  ExpectSize(view().ImageSize(), {1800, 1800});
  fingers(Platform::PointerInput::Phase::Move, 100);
  ExpectSize(view().ImageSize(), {1980, 1980});
  fingers(Platform::PointerInput::Phase::Up, 100);
}

}  // namespace

namespace {

using Platform::SystemLanguage;

// The fit button is wide enough for its caption in every language: the caption is drawn at
// (nearly) the size of the confirm button's beside it, not shrunk to fit.
struct CaptionLanguage {
  SystemLanguage language;
  const char* name;
  // Test names and messages show the language's name, not the value's bytes.
  friend void PrintTo(const CaptionLanguage& value, std::ostream* out) { *out << value.name; }
};

class CropCaptions : public TestSupport::CreationTest,
                     public testing::WithParamInterface<CaptionLanguage> {
 protected:
  ~CropCaptions() override { Platform::SetSystemLanguageOverride(std::nullopt); }
  Utilities::Localization::LocalizationLibrary library_;
};

TEST_P(CropCaptions, FitIsDrawnAtTheSizeOfConfirm) {
  Platform::SetSystemLanguageOverride(GetParam().language);
  engine().LoadSceneNow("New");
  Utilities::Manager::Manager::S->LocalizationManager->Library = &library_;
  Start("New");
  PickPicture(3000, 2000);
  Frames(2);
  const auto& grid = *view().CroppingGrid;
  EXPECT_GE(grid.FitTMP->FittedFontSize(), 0.9f * grid.ValidateTMP->FittedFontSize())
      << grid.FitTMP->text << " beside " << grid.ValidateTMP->text;
}

INSTANTIATE_TEST_SUITE_P(Languages, CropCaptions,
                         testing::Values(CaptionLanguage{SystemLanguage::English, "English"},
                                         CaptionLanguage{SystemLanguage::German, "German"},
                                         CaptionLanguage{SystemLanguage::French, "French"},
                                         CaptionLanguage{SystemLanguage::Italian, "Italian"},
                                         CaptionLanguage{SystemLanguage::Spanish, "Spanish"},
                                         CaptionLanguage{SystemLanguage::Portuguese, "Portuguese"},
                                         CaptionLanguage{SystemLanguage::Japanese, "Japanese"},
                                         CaptionLanguage{SystemLanguage::Korean, "Korean"},
                                         CaptionLanguage{SystemLanguage::Chinese, "Chinese"}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
