#include "utilities/data/save_writer.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include "support/file_size_limit.h"
#include "utilities/data/data_manager.h"
#include "utilities/data/save_folder.h"
#include "utilities/data/save_format.h"

namespace Utilities::Data {
namespace {

using namespace std::chrono_literals;
using Scenes::Game::PuzzleSize;
using Testing::TestPicture;

class SaveWriterTest : public Testing::SaveFolderTest {
 protected:
  std::shared_ptr<const LocalData> WithVolume(float volume) {
    LocalData data;
    data.settings.musicVolume = volume;
    return data.Snapshot();
  }
  float StoredVolume() const { return SaveFormat::ReadFile(SavePath()).settings.musicVolume; }
};

// A write to disk that takes a while, so that changes pile up behind it.
struct SlowDisk {
  std::atomic<int> started{0};
  void operator()(const LocalData& data, const std::filesystem::path& path) {
    ++started;
    std::this_thread::sleep_for(30ms);
    SaveWriter::WriteToDisk(data, path);
  }
};

TEST_F(SaveWriterTest, ASliderDraggedEndsWithTheNewestOnDiskInAFewWrites) {
  SlowDisk disk;
  SaveWriter writer([&](const LocalData& d, const std::filesystem::path& p) { disk(d, p); });
  for (int i = 1; i <= 50; ++i)
    writer.Submit(WithVolume(i / 50.0f), SavePath(), 0, SaveWriter::Pace::AfterAPause);
  writer.WaitUntilIdle();
  EXPECT_EQ(StoredVolume(), 1.0f);
  EXPECT_LE(writer.WritesDone(), 3u);
  EXPECT_GE(writer.WritesDone(), 1u);
}

TEST_F(SaveWriterTest, QuittingDuringAWriteStillLeavesTheNewestState) {
  SlowDisk disk;
  {
    SaveWriter writer([&](const LocalData& d, const std::filesystem::path& p) { disk(d, p); });
    writer.Submit(WithVolume(0.1f), SavePath());
    // On the main loop the write happens within a frame's share, before the next changes.
    while (disk.started == 0)
      if (Platform::Work::Current().RunsOnThreads())
        std::this_thread::sleep_for(1ms);
      else
        Platform::Work::Current().RunSlices(std::chrono::microseconds(200'000));
    writer.Submit(WithVolume(0.2f), SavePath());
    writer.Submit(WithVolume(0.3f), SavePath());
  }  // the writer's end is the game's quit
  EXPECT_EQ(StoredVolume(), 0.3f);
  EXPECT_EQ(disk.started, 2);
}

// A press is on its way to the disk at once: a slider dragged right after it does not hold it
// back until the slider pauses.
TEST_F(SaveWriterTest, APressIsWrittenWithoutWaitingForAPause) {
  // Writes are counted as they start: a loaded disk may take long to flush one.
  std::atomic<int> started{0};
  SaveWriter writer([&](const LocalData& d, const std::filesystem::path& p) {
    ++started;
    SaveWriter::WriteToDisk(d, p);
  });
  writer.Submit(WithVolume(0.5f), SavePath());
  // Shorter than the longest a stream may wait, so that only a press written at once starts.
  const auto end = std::chrono::steady_clock::now() + SaveWriter::kLongestDelay * 3 / 4;
  int startedDuringTheDrag = 0;
  while (std::chrono::steady_clock::now() < end) {
    writer.Submit(WithVolume(0.5f), SavePath(), 0, SaveWriter::Pace::AfterAPause);
    if (!Platform::Work::Current().RunsOnThreads())
      Platform::Work::Current().RunSlices(std::chrono::microseconds(5'000));
    std::this_thread::sleep_for(10ms);
    startedDuringTheDrag = started;
  }
  EXPECT_GE(startedDuringTheDrag, 1);
}

using TestSupport::FileSizeLimit;

TEST_F(SaveWriterTest, AFailedWriteIsReportedOnceTheOldFileStaysAndTheNextChangeRetries) {
  DataManager manager;
  manager.Initialize();
  manager.SetMusicVolume(0.25f);
  manager.WaitForSaves();
  const auto before = SaveBytes();
  {
    FileSizeLimit full(before.size() + 1000);
    auto p = std::make_shared<PuzzleData>();
    p->Set("large", PuzzleSize::L, *TestPicture(300, 200), true);
    manager.CreatePuzzle(p);
    manager.WaitForSaves();
  }
  const auto failure = manager.TakeSaveFailure();
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->kind, SaveWriter::FailureKind::NoSpace);
  EXPECT_FALSE(manager.TakeSaveFailure()) << "a failure is reported once";
  EXPECT_EQ(SaveBytes(), before);
  EXPECT_EQ(StoredVolume(), 0.25f);
  EXPECT_TRUE(OtherFiles().empty()) << "the failed write's temporary file was left behind";

  manager.SetMusicVolume(0.5f);  // the next change writes everything, the new puzzle too
  manager.WaitForSaves();
  EXPECT_FALSE(manager.TakeSaveFailure());
  const LocalData stored = SaveFormat::ReadFile(SavePath());
  EXPECT_EQ(stored.puzzles.size(), 1u);
  EXPECT_EQ(stored.settings.musicVolume, 0.5f);
}

TEST_F(SaveWriterTest, FailuresAreToldApartByTheirCause) {
  const struct {
    int code;
    SaveWriter::FailureKind kind;
  } cases[] = {{ENOSPC, SaveWriter::FailureKind::NoSpace},
               {EDQUOT, SaveWriter::FailureKind::NoSpace},
               {EROFS, SaveWriter::FailureKind::ReadOnly},
               {EACCES, SaveWriter::FailureKind::ReadOnly},
               {EIO, SaveWriter::FailureKind::Other}};
  for (const auto& c : cases)
    EXPECT_EQ(SaveWriter::Classify(SaveFile::FileError("x", c.code)), c.kind) << c.code;
  EXPECT_EQ(SaveWriter::Classify(Platform::SystemError("Not enough space on device -> 90 mb.")),
            SaveWriter::FailureKind::Other);
}

// A run killed at any moment of a burst of saves leaves a file that loads, and the next run
// clears what the killed one left half-written.
TEST_F(SaveWriterTest, KillingTheProcessDuringABurstLeavesALoadableFile) {
  for (int delayMs : {40, 90, 170}) {
    SCOPED_TRACE(delayMs);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      DataManager manager;
      manager.Initialize();
      const auto picture = TestPicture(120, 80);
      for (int i = 0;; ++i) {
        auto p = std::make_shared<PuzzleData>();
        p->Set("burst " + std::to_string(i), PuzzleSize::S, *picture, true);
        manager.CreatePuzzle(p);
        manager.SetMusicVolume(static_cast<float>(i % 100) / 100.0f);
        // Writes one after another, so that the kill most likely lands in the middle of one.
        if (i % 2 == 1) manager.WaitForSaves();
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    if (!SaveExists()) continue;  // killed before its first write
    LocalData read;
    EXPECT_NO_THROW(read.Load());
    DataManager next;
    next.Initialize();
    for (const auto& file : OtherFiles())
      ADD_FAILURE() << "left behind: " << file;
  }
}

}  // namespace
}  // namespace Utilities::Data
