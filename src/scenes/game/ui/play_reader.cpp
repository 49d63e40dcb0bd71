/*
 * Compares the play screen with what the last frame left and puts the changes into words. ReadDrop
 * runs first: it rebuilds the board's occupancy from the model, announces a piece picked up or let
 * go, and stores the occupancy that ReadFocus then counts for its progress words. ReadFocus
 * describes the play keys' current stop and hands it to the screen reader when its role, checked
 * state or words have changed.
 */
#include "scenes/game/ui/play_reader.h"

#include <algorithm>

#include "platform/device/screen_reader.h"
#include "scenes/game/application.h"
#include "utilities/accessibility/control_words.h"
#include "utilities/accessibility/sentences.h"
#include "utilities/accessibility/spoken_text.h"
#include "utilities/localization/language_detector.h"
#include "utilities/localization/text_key.h"

namespace Scenes::Game::UI {
namespace {
namespace Words = ::Utilities::Accessibility;
using Platform::ScreenReader::Role;
using ::Utilities::Localization::TextKey;

std::string PlacedWords(const Words::Texts& texts, const std::vector<bool>& occupied) {
  return Words::DescribeProgress(
      texts, static_cast<int>(std::count(occupied.begin(), occupied.end(), true)),
      static_cast<int>(occupied.size()));
}

::Utilities::Localization::Languages Language() {
  return ::Utilities::Localization::LanguageDetector::GetSystemLanguage();
}

// Null both for an empty cell and for a row or column outside the puzzle, so callers need no
// bounds check of their own.
Objects::JigsawPiece* InCell(const Model& model, int row, int column) {
  if (row < 0 || row >= static_cast<int>(model.Puzzle.size())) return nullptr;
  const auto& cells = model.Puzzle[row];
  if (column < 0 || column >= static_cast<int>(cells.size())) return nullptr;
  return cells[column].Get();
}
}  // namespace

std::string PlayReader::PieceWords(const Objects::JigsawPiece& piece) {
  const Model& model = *Application::S->Model;
  const auto [row, column] = piece.Position;
  Words::PieceWords words{row, column, model.NumberOfRows, model.NumberOfColumns, {}, piece.Turn};
  const auto& faces = Application::S->View->Game->PiecesHolder->FaceColours();
  // The colours are looked up row by row: with 6 columns, row 2 and column 3 give entry 2 * 6 + 3
  // = 15. If the list is too short for that, the colour stays empty.
  const int index = row * model.NumberOfColumns + column;
  if (index >= 0 && index < static_cast<int>(faces.size())) words.colour = faces[index];
  return Words::DescribePiece(Words::GameTexts(), words);
}

void PlayReader::OnUpdate() {
  ReadDrop();
  ReadFocus();
}

void PlayReader::ReadDrop() {
  const Model& model = *Application::S->Model;
  const Controller& controller = *Application::S->Controller;
  std::vector<bool> occupied(static_cast<std::size_t>(model.NumberOfPieces()), false);
  for (int row = 0; row < model.NumberOfRows; ++row)
    for (int column = 0; column < model.NumberOfColumns; ++column)
      occupied[row * model.NumberOfColumns + column] = InCell(model, row, column) != nullptr;
  // A held piece goes before the active one, so the hand is empty only when the controller reports
  // neither.
  Objects::JigsawPiece* hand =
      controller.HeldPiece() != nullptr ? controller.HeldPiece() : controller.ActivePiece();
  const auto texts = Words::GameTexts();
  // Cells are compared by index, so after a change in the number of pieces the old occupancy means
  // nothing and no drop is announced.
  if (hand_ && hand == nullptr && occupied_.size() == occupied.size()) {
    // The piece left the hand: into the one cell that filled, or back to the tray.
    int filled = -1, count = 0;
    for (std::size_t i = 0; i < occupied.size(); ++i)
      if (occupied[i] && !occupied_[i]) {
        filled = static_cast<int>(i);
        ++count;
      }
    // Two or more cells filling in one frame do not show where the piece went, so neither branch
    // speaks.
    if (count == 1) {
      // Undoes the row-major index: with 6 columns, 15 gives row 2 and column 3.
      const int row = filled / model.NumberOfColumns, column = filled % model.NumberOfColumns;
      const Objects::JigsawPiece* piece = InCell(model, row, column);
      const bool home = piece != nullptr && piece->IsHomeIn(row, column);
      Platform::ScreenReader::Announce(Words::JoinClauses(
          Language(), Words::DescribeDrop(texts, row, column, home), PlacedWords(texts, occupied)));
    } else if (count == 0) {
      Platform::ScreenReader::Announce(texts(TextKey::READER_BACK_IN_TRAY));
    }
  } else if (hand != nullptr && hand != hand_.Get()) {
    // Also reached when one piece replaces another in the hand between two frames; only the new
    // one is announced.
    Platform::ScreenReader::Announce(
        Words::FillIn(texts(TextKey::READER_PICKED), {PieceWords(*hand)}));
  }
  // Stored even when nothing was said, so the next comparison spans a single frame.
  hand_ = hand;
  occupied_ = std::move(occupied);
}

void PlayReader::ReadFocus() {
  std::optional<Platform::ScreenReader::Focus> focus;
  // Without keys, or while the puzzle takes no input, the focus stays empty and the branch after
  // the switch clears what was shown.
  if (Keys && Application::S->Controller->PuzzleIsInteractable()) {
    const Model& model = *Application::S->Model;
    const auto texts = Words::GameTexts();
    switch (Keys->Focus()) {
      case PlayKeys::Stop::Tray:
        if (const Objects::JigsawPiece* piece = Keys->FocusedPiece()) {
          focus.emplace();
          focus->role = Role::Piece;
          focus->name = PieceWords(*piece);
          focus->checked = Application::S->Controller->HeldPiece() == piece;
          focus->spoken =
              Words::JoinClauses(Language(), focus->name, PlacedWords(texts, occupied_));
        }
        break;
      case PlayKeys::Stop::Board: {
        const auto [row, column] = Keys->FocusedCell();
        const Objects::JigsawPiece* piece = InCell(model, row, column);
        focus.emplace();
        focus->role = Role::Cell;
        focus->name = Words::DescribeCell(texts, row, column, piece ? PieceWords(*piece) : "");
        focus->spoken = focus->name;
        break;
      }
      case PlayKeys::Stop::Control:
        if (const Platform::SceneObject* control = Keys->FocusedControl())
          focus = controls_.Describe(*control, texts);
        break;
      case PlayKeys::Stop::None:
        break;
    }
  }
  if (!focus) {
    // Cleared once, on the change from shown to hidden, not on every frame without a focus.
    if (shown_) Platform::ScreenReader::ClearFocus();
    shown_ = false;
    last_.clear();
    return;
  }
  // Role and checked state belong to the key because a piece can become held while its spoken
  // words stay the same.
  const std::string key =
      std::to_string(static_cast<int>(focus->role)) + (focus->checked ? "+" : "-") + focus->spoken;
  if (shown_ && key == last_) return;
  Platform::ScreenReader::ShowFocus(*focus);
  shown_ = true;
  last_ = key;
}

}  // namespace Scenes::Game::UI
