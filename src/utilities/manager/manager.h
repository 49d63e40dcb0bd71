// The services hub: lives for the whole run and holds the services every scene uses. The
// first hub created becomes Manager::S, is kept across scene changes and loads the save file;
// copies carried by later scenes destroy their own object as they are created.
#pragma once

#include <memory>

#include "platform/core/component.h"
#include "utilities/data/data_manager.h"
#include "utilities/localization/localization_manager.h"
#include "utilities/manager/player_news.h"
#include "utilities/scene_management/custom_scene_manager.h"
#include "utilities/sound/sound_manager.h"

namespace Utilities::Manager {

class Manager : public Platform::Component {
 public:
  static inline Platform::Ref<Manager> S;

  Platform::Ref<SceneManagement::CustomSceneManager> SceneManager;
  Data::DataManager* DataManager = nullptr;
  Platform::Ref<Sound::SoundManager> SoundManager;
  Localization::LocalizationManager* LocalizationManager = nullptr;
  // Where the news below is shown; without it the game only logs it.
  std::unique_ptr<PlayerNews> News;

  // The hub owns the two services that are plain objects rather than components.
  void Own(std::unique_ptr<Data::DataManager> data,
           std::unique_ptr<Localization::LocalizationManager> localization);

 protected:
  void OnCreate() override;
  // Tells the player (through News) and the log about a save that failed; the game goes on, and
  // the next change saves again. Tells the player, too, about a save file that could not be
  // read (and where it is kept) or opened.
  void OnUpdate() override;

 private:
  std::unique_ptr<Data::DataManager> ownedData_;
  std::unique_ptr<Localization::LocalizationManager> ownedLocalization_;
};

}  // namespace Utilities::Manager
