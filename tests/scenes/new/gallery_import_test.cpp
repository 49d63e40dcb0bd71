/*
 * Goes through the ways a picture can reach the "New" scene (the gallery dialog, a dropped file, a
 * preset, a startup picture) and checks which window opens and what is logged or said. The test
 * picker records each request; Answer hands it a path, and the outcome can be checked as soon as
 * it returns. Tests that look at the time in between call the picker's handler themselves and
 * complete the load with FinishPictureLoad.
 */
#include <gtest/gtest.h>

#include <utility>

#include "platform/core/engine.h"
#include "platform/device/busy_indicator.h"
#include "platform/image/picture_files.h"
#include "platform/log/log.h"
#include "platform/work/main_loop_work.h"
#include "platform/work/work.h"
#include "scenes/new/creation_fixture.h"
#include "utilities/ui_kit/notice.h"

namespace {

using Platform::LogLevel;
using Scenes::New::Controller;

class GalleryImport : public TestSupport::CreationTest {
 protected:
  void SetUp() override { Start("New"); }
  void PressGallery() { Tap(view().SelectImage->SelectImageBtn); }
  std::string Notice() { return view().SelectImage->NoticeText(); }
  // Looks the expected wording up by its key, so the tests compare with whatever the current
  // language says and not with one fixed translation.
  static std::string Text(std::string_view key) {
    return Utilities::Manager::Manager::S->LocalizationManager->Get(key);
  }
  Platform::LogCapture log_;
};

TEST_F(GalleryImport, AsksForOnePictureAndACancelLeavesTheChoiceOpen) {
  PressGallery();
  ASSERT_EQ(picker().requests.size(), 1u);
  EXPECT_EQ(picker().requests[0].title, "Select a picture");
  EXPECT_EQ(picker().requests[0].mimeType, "image/*");
  EXPECT_TRUE(log_.Contains(LogLevel::Info, "Permission result: Granted"));
  picker().Answer(std::nullopt);
  EXPECT_EQ(log_.Messages(LogLevel::Info).back(), "Image path: ");
  EXPECT_TRUE(ChoiceOpen());
  EXPECT_FALSE(CropOpen());
  EXPECT_EQ(Notice(), "");
  PressGallery();
  EXPECT_EQ(picker().requests.size(), 2u);
  EXPECT_TRUE(picker().IsOpen());
}

TEST_F(GalleryImport, WithoutPermissionOnlyTheStateIsLogged) {
  picker().permission = Platform::Gallery::Permission::Denied;
  PressGallery();
  EXPECT_TRUE(log_.Contains(LogLevel::Info, "Permission result: Denied"));
  EXPECT_FALSE(picker().IsOpen());
  EXPECT_TRUE(ChoiceOpen());
  EXPECT_EQ(model().ImageToCrop, nullptr);
}

TEST_F(GalleryImport, APictureThatDoesNotOpenLeavesTheChoiceOpenWithOneLineSaid) {
  // The notice field is a localization key, not the text shown. The last case claims 60000 x
  // 60000, which is 3.6 billion pixels, and must be told apart from a file that is no picture at
  // all.
  const struct {
    const char* name;
    std::vector<std::uint8_t> bytes;
    std::string_view notice;
  } cases[] = {
      {"notes.txt",
       {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'},
       Controller::kPictureNotOpened},
      {"empty.png", {}, Controller::kPictureNotOpened},
      {"bomb.png", TestSupport::PngClaiming(60000, 60000), Controller::kPictureTooLarge},
  };
  // The cases share one scene, so each relies on the one before having left the choice open.
  // Differing file names keep their log lines apart.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = WriteFile(c.name, c.bytes);
    PressGallery();
    picker().Answer(path);
    EXPECT_TRUE(log_.Contains(LogLevel::Info, "Image path: " + path));
    EXPECT_TRUE(log_.Contains(LogLevel::Info, "Unable to load texture from " + path));
    EXPECT_TRUE(ChoiceOpen());
    EXPECT_FALSE(CropOpen());
    EXPECT_EQ(model().ImageToCrop, nullptr);
    EXPECT_EQ(Notice(), Text(c.notice));
    // Said in the game's one notice, the card every other message uses.
    ASSERT_TRUE(Utilities::UI::Notice::S);
    EXPECT_TRUE(Utilities::UI::Notice::S->IsShown());
    EXPECT_EQ(Utilities::UI::Notice::S->Text(), Text(c.notice));
  }
  // The line goes after a few seconds.
  Frames(static_cast<int>((Scenes::New::UI::SelectImage::kNoticeSeconds + 0.5) * 60));
  // At 60 frames a second the count above is kNoticeSeconds plus half a second, so the notice's
  // time is up.
  EXPECT_EQ(Notice(), "");
}

TEST_F(GalleryImport, AMissingFileStopsThePickWithTheLoadersError) {
  const std::string path = (files_ / "gone.png").string();
  PressGallery();
  // The exception travels out through Answer, yet by then the path is logged and the notice set.
  // The "Unable to load" line is kept for files that exist but do not open as pictures.
  EXPECT_THROW(picker().Answer(path), Platform::PictureFileError);
  EXPECT_TRUE(log_.Contains(LogLevel::Info, "Image path: " + path));
  EXPECT_FALSE(log_.Contains(LogLevel::Info, "Unable to load texture from " + path));
  EXPECT_TRUE(ChoiceOpen());
  EXPECT_EQ(Notice(), Text(Controller::kPictureNotFound));
}

TEST_F(GalleryImport, APhotoOpensTheCropWindowAtItsFullResolution) {
  PickPicture(3000, 2000);
  ASSERT_TRUE(CropOpen());
  EXPECT_FALSE(ChoiceOpen());
  ASSERT_NE(model().ImageToCrop, nullptr);
  EXPECT_EQ(model().ImageToCrop->rect, (Platform::Rect{0, 0, 3000, 2000}));
  EXPECT_EQ(model().ImageToCrop->pivot, (Platform::Vector2{0.5f, 0.5f}));
  EXPECT_EQ(view().OriginalImage, model().ImageToCrop);
  EXPECT_EQ(view().Image().sprite, model().ImageToCrop);
  // 3000 x 2000 covers the frame, so it shows at one unit per pixel.
  EXPECT_EQ(view().ImageSize(), (Platform::Vector2{3000, 2000}));
}

TEST_F(GalleryImport, ASidewaysJpegArrivesUpright) {
  const auto jpeg =
      TestSupport::WithExifOrientation(TestSupport::JpegBytes(*TestSupport::Quadrants(60, 40)), 6);
  PressGallery();
  picker().Answer(WriteFile("sideways.jpg", jpeg));
  ASSERT_TRUE(CropOpen());
  const auto& texture = *model().ImageToCrop->texture;
  // Orientation 6 asks for a quarter turn clockwise, so the stored 60 x 40 becomes 40 x 60.
  EXPECT_EQ(texture.Width(), 40);
  EXPECT_EQ(texture.Height(), 60);
  // y counts upwards here: of 60 rows, 52 is near the top, and (8, 52) lies well inside the 20 x
  // 30 quadrant. The limits 200 and 60 leave room for JPEG loss, which rules out testing for exact
  // colours.
  EXPECT_GT(texture.GetPixel(8, 52).r, 200);  // the red quadrant now lies top-left
  EXPECT_LT(texture.GetPixel(8, 52).b, 60);
}

TEST_F(GalleryImport, APictureLargerThanTheLargestTextureIsScaledDownToFit) {
  const int before = Platform::LargestTextureSize();
  Platform::SetLargestTextureSize(256);
  PressGallery();
  picker().Answer(WritePng("huge.png", 1000, 500));
  // Put back before the first assertion, since a failing ASSERT_TRUE leaves the test at once and
  // the small limit would stay for later tests in the process.
  Platform::SetLargestTextureSize(before);
  ASSERT_TRUE(CropOpen());
  // The longer side sets the scale: 256 / 1000 = 0.256, and 500 x 0.256 = 128, so the proportions
  // are kept.
  EXPECT_EQ(model().ImageToCrop->rect, (Platform::Rect{0, 0, 256, 128}));
}

TEST_F(GalleryImport, FileNamesWithSpacesQuotesAndOtherScriptsOpen) {
  for (const char* name : {"my holiday \"best\" 'one'.png", "été à Kyōto 京都 $(rm -rf).png"}) {
    SCOPED_TRACE(name);
    engine().LoadSceneNow("New");
    Frame();
    PressGallery();
    picker().Answer(WritePng(name, 900, 600));
    EXPECT_TRUE(CropOpen());
  }
}

TEST_F(GalleryImport, ADroppedFileArrivesAsAPickOnlyWhileTheChoiceIsOpen) {
  Platform::FrameInput drop;
  drop.droppedFiles.push_back(WritePng("dropped.png", 900, 600));
  Frame(drop);
  EXPECT_TRUE(log_.Contains(LogLevel::Info, "Image path: " + drop.droppedFiles[0]));
  Platform::Gallery::FinishPictureLoad();
  ASSERT_TRUE(CropOpen());
  const auto first = model().ImageToCrop;
  Frame(drop);  // framing now: a drop changes nothing
  EXPECT_EQ(model().ImageToCrop, first);
}

TEST_F(GalleryImport, APresetChosenWhileTheDialogIsOpenClosesIt) {
  PressGallery();
  ASSERT_TRUE(picker().IsOpen());
  Tap(view().SelectImage->Preset4->Button);
  EXPECT_FALSE(picker().IsOpen());
  // The preset goes through the same pending load as a picked photo, so it too has to be finished
  // before the parameters open.
  Platform::Gallery::FinishPictureLoad();
  EXPECT_TRUE(ParametersOpen());
}

// Work that runs only when a test finishes it: a load that takes as long as the test wants.
class HeldWork final : public Platform::Work::WorkService {
 public:
  // Only Submit and Finish reach inner_. RunSlices is not forwarded, so passing frames leave a job
  // where it is until Finish is called.
  Platform::Work::JobRef Submit(std::string name, Platform::Work::StepFunction step) override {
    return inner_.Submit(std::move(name), std::move(step));
  }
  void Finish(const Platform::Work::JobRef& job) override { inner_.Finish(job); }
  bool RunsOnThreads() const override { return false; }

 private:
  Platform::Work::MainLoopWork inner_;
};

TEST_F(GalleryImport, APictureStillOpeningAfterAMomentSaysSoWithTheBusyIndicator) {
  auto previous = Platform::Work::SetShared(std::make_shared<HeldWork>());
  const std::string opening = "Opening the picture\u2026";
  for (const bool preset : {false, true}) {
    SCOPED_TRACE(preset ? "a preset" : "a picked photo");
    Start("New");
    if (preset) {
      Tap(view().SelectImage->Preset3->Button);
    } else {
      PressGallery();
      // Calls the handler directly, because Answer would return only with the picture already
      // loaded.
      std::exchange(picker().handler, nullptr)(WritePng("slow.png", 300, 200));
    }
    ASSERT_TRUE(Platform::Gallery::PictureLoadPending());
    Frames(3);  // 50 ms: too soon to say anything
    EXPECT_EQ(view().SelectImage->NoticeText(), "");
    EXPECT_FALSE(engine().Busy().IsRunning());
    // Twelve frames in all, by which the line and the indicator must both have appeared; the wait
    // before them lies between 50 and 200 ms.
    Frames(9);  // 200 ms
    EXPECT_EQ(view().SelectImage->NoticeText(), opening);
    EXPECT_TRUE(engine().Busy().IsRunning());
    Frames(600);  // it stays while the picture opens
    EXPECT_EQ(view().SelectImage->NoticeText(), opening);
    Platform::Gallery::FinishPictureLoad();
    Frame();
    EXPECT_FALSE(engine().Busy().IsRunning());
    EXPECT_EQ(preset ? ParametersOpen() : CropOpen(), true);
    EXPECT_EQ(view().SelectImage->NoticeText(), "");
  }
  Platform::Work::SetShared(std::move(previous));
}

TEST_F(GalleryImport, APickIsDecodedOffTheFrameAndAnsweredOnlyToItsOwnScene) {
  const std::string path = WritePng("photo.png", 1200, 800);
  PressGallery();
  auto handler = std::exchange(picker().handler, nullptr);
  ASSERT_TRUE(handler);
  handler(path);  // returns before the picture is decoded
  EXPECT_TRUE(Platform::Gallery::PictureLoadPending());
  EXPECT_EQ(model().ImageToCrop, nullptr);
  EXPECT_TRUE(ChoiceOpen());
  Platform::Gallery::FinishPictureLoad();
  ASSERT_TRUE(CropOpen());
  EXPECT_EQ(model().ImageToCrop->rect, (Platform::Rect{0, 0, 1200, 800}));

  // A scene left while its picture loads never hears of it.
  engine().LoadSceneNow("New");
  Frame();
  PressGallery();
  handler = std::exchange(picker().handler, nullptr);
  handler(path);
  engine().LoadSceneNow("Menu");
  Frame();
  // Leaving the scene drops its load, so nothing is pending and the finish below has nothing to
  // deliver.
  EXPECT_FALSE(Platform::Gallery::PictureLoadPending());
  Platform::Gallery::FinishPictureLoad();
  Frames(2);
  EXPECT_EQ(engine().ActiveSceneName(), "Menu");
}

// The picture given on the command line is a pick at the scene's first frame.
class StartupPicture : public TestSupport::CreationTest {};

// Uses a fixture of its own because GalleryImport's SetUp already loads the scene, and the startup
// picture must be set before that.
TEST_F(StartupPicture, OpensTheCropWindowOnceAtTheStart) {
  Platform::Gallery::SetStartupPicture(WritePng("opened with.png", 900, 600));
  Start("New");
  Frame();
  Platform::Gallery::FinishPictureLoad();
  EXPECT_TRUE(CropOpen());
  EXPECT_EQ(Platform::Gallery::TakeStartupPicture(), std::nullopt);
}

}  // namespace
