// The hub tells the player through whatever the layer above hands it, and what happened to the
// save file waits, not lost, while there is nowhere to show it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/engine_fixture.h"
#include "utilities/data/save_file_notices.h"
#include "utilities/localization/text_key.h"
#include "utilities/manager/manager.h"
#include "utilities/manager/services_layout.h"

namespace {

using Utilities::Manager::Manager;

struct Shown {
  std::string text;
  std::optional<double> seconds;
};

// Stands in for the layer that shows messages. The manager takes ownership of this object, so it
// works on references to the test's own variables: the test can switch ready and read shown after
// handing it over.
class RecordingNews final : public Utilities::Manager::PlayerNews {
 public:
  RecordingNews(const bool& ready, std::vector<Shown>& shown) : ready_(ready), shown_(shown) {}
  bool CanShow() const override { return ready_; }
  void Show(std::string text, std::optional<double> seconds) override {
    shown_.push_back({std::move(text), seconds});
  }

 private:
  const bool& ready_;
  std::vector<Shown>& shown_;
};

class HubNews : public TestSupport::EngineTest {
 protected:
  // Called for its effect alone: it takes away notices left by earlier tests, which would
  // otherwise be shown here too and upset the count.
  void SetUp() override { Utilities::Data::TakeSaveFileNotices(); }
};

TEST_F(HubNews, ASaveFileThatCannotBeOpenedIsToldOnceThereIsSomewhereToShowIt) {
  const std::filesystem::path save = DataFolder() / "data.dat";
  // A folder in the save file's place exists but cannot be read as a file. It must be there before
  // the hub starts.
  std::filesystem::create_directory(save);
  bool ready = false;
  std::vector<Shown> shown;
  Manager* manager = nullptr;
  {
    Platform::Engine::CreationScope scope(engine());
    manager = &Utilities::Manager::AddServicesHub(engine().SceneRoot());
    manager->News = std::make_unique<RecordingNews>(ready, shown);
  }
  Frames(3);
  EXPECT_TRUE(shown.empty());
  ready = true;
  Frames(2);
  // Exactly one, so the notice was neither lost nor repeated. Fatal, because shown[0] is read
  // next.
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text,
            manager->LocalizationManager->Get(Utilities::Localization::TextKey::SAVE_NOT_OPENED) +
                "\n" + save.string());
  EXPECT_TRUE(shown[0].seconds.has_value());
}

}  // namespace
