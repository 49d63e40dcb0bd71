// The menu scene on a headless engine, started on a save made here, with helpers to press its
// controls like a player.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/image/texture.h"
#include "scenes/menu/application.h"
#include "support/game_fixture.h"
#include "utilities/data/data_manager.h"

namespace TestSupport {

class MenuTest : public GameTest {
 protected:
  using PuzzleData = Utilities::Data::PuzzleData;
  using PuzzleSize = Scenes::Game::PuzzleSize;

  struct PuzzleSpec {
    std::string name = "Puzzle";
    PuzzleSize size = PuzzleSize::XS;
    bool background = true;
    int bestTime = 0;
  };

  // A small picture in one colour per puzzle, so entries can be told apart by their preview.
  static std::shared_ptr<Platform::Sprite> Picture(int index, int width = 60, int height = 40) {
    const auto shade = static_cast<std::uint8_t>(20 + 10 * index);
    auto texture = std::make_shared<Platform::Texture>(
        width, height,
        std::vector<Platform::Rgba>(static_cast<std::size_t>(width) * height,
                                    {shade, 90, 200, 255}));
    return Platform::Sprite::Whole(texture);
  }

  // Writes a save with these puzzles, in this order; `current` is the index of the current one.
  static void Save(const std::vector<PuzzleSpec>& puzzles, std::optional<int> current) {
    Utilities::Data::DataManager data;
    data.Initialize();
    for (std::size_t i = 0; i < puzzles.size(); ++i) {
      auto puzzle = std::make_shared<PuzzleData>();
      puzzle->Set(puzzles[i].name, puzzles[i].size, *Picture(static_cast<int>(i)),
                  puzzles[i].background);
      if (puzzles[i].bestTime > 0) {
        puzzle->bestTime = puzzles[i].bestTime;
        puzzle->firstTime = false;
      }
      data.Data().puzzles.push_back(puzzle);
    }
    data.Data().currentPuzzle = current ? data.Data().puzzles.at(*current) : nullptr;
    data.Save();
  }
  static void Save(int count, std::optional<int> current) {
    std::vector<PuzzleSpec> specs(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
      specs[i].name = "Puzzle " + std::to_string(i + 1);
    Save(specs, current);
  }

  // Starts the menu and runs the frame in which it settles on the menu panel.
  void StartMenu() {
    Start("Menu");
    Frame();
  }

  Scenes::Menu::View& view() { return *Scenes::Menu::Application::S->View; }
  Scenes::Menu::UI::Menu& menu() { return *view().Menu; }
  Scenes::Menu::UI::Load& browser() { return *view().Load; }
  Scenes::Menu::UI::Settings& settings() { return *view().Settings; }
  Utilities::Data::DataManager& data() { return *Utilities::Manager::Manager::S->DataManager; }
  void Notify(Scenes::Menu::Notification n, const Utilities::Extensions::NotificationData& d = {}) {
    Scenes::Menu::Application::S->Notify(n, nullptr, d);
  }

  // A tap on the table outside every window.
  void TapOutside() { Tap(Platform::Vector2{6, 6}); }

  // The entries of the page, row by row, as the slots hold them (empty slots as null).
  std::vector<std::vector<Scenes::Menu::UI::LoadElement*>> Slots(int page) {
    std::vector<std::vector<Scenes::Menu::UI::LoadElement*>> rows;
    for (const auto& row : browser().GetPages().at(static_cast<std::size_t>(page))->GetRows()) {
      std::vector<Scenes::Menu::UI::LoadElement*> slots;
      for (const auto& slot : {row->Item1RT, row->Item2RT, row->Item3RT}) {
        Scenes::Menu::UI::LoadElement* element = nullptr;
        for (const auto& child : slot->Children())
          if (!child->IsDestroyed()) element = child->GetComponent<Scenes::Menu::UI::LoadElement>();
        slots.push_back(element);
      }
      rows.push_back(slots);
    }
    return rows;
  }

  // Whether the click sound was started since the effect player's clip was last cleared.
  bool ClickPlayed() {
    auto& sound = *Utilities::Manager::Manager::S->SoundManager;
    return sound.SFXSource->Clip == sound.Library->ButtonClick;
  }
  void ForgetSounds() { Utilities::Manager::Manager::S->SoundManager->SFXSource->Clip = nullptr; }
};

}  // namespace TestSupport
