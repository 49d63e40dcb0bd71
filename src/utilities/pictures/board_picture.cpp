/*
 * Works out how large a board's picture can get and scales the crop to that size in short steps on
 * the work service. The constructor submits the job, each step shrinks or ghosts blocks of rows
 * until its time is up, and Take waits for the end and hands the picture over. The job and its
 * owner share one State, which the owner reads only after finishing the job.
 */
#include "utilities/pictures/board_picture.h"

#include <algorithm>
#include <cmath>

#include "platform/image/box_shrink.h"
#include "platform/image/image_codec.h"
#include "utilities/pieces/ghost_picture.h"

namespace Utilities::Pictures {

// A row of n pieces is n * (1 - 0.195) + 0.195 pieces long, because neighbours overlap. On a 1080
// x 1920 screen a piece is 216, so ten across make 8.245 pieces, or 1781 after rounding up, which
// beats the width of 1080; ten down make the same 1781, so the height stays 1920.
Platform::Vector2 LargestBoardPicture(Platform::Vector2 screen, Scenes::Game::PuzzleSize size) {
  const auto [rows, columns] = Scenes::Game::PuzzleSizeExtensions::GetShape(size);
  const float piece = kDeepestZoomPieceShare * std::min(screen.x, screen.y);
  const auto across = [](int pieces) {
    return static_cast<float>(pieces) * (1 - kPieceOverlap) + kPieceOverlap;
  };
  return {std::ceil(std::max(screen.x, piece * across(columns))),
          std::ceil(std::max(screen.y, piece * across(rows)))};
}

namespace {
constexpr int kRowsPerLook = 16;  // rows between two looks at the clock
}  // namespace

struct BoardPictureJob::State {
  std::shared_ptr<const Platform::Texture> crop;
  std::unique_ptr<Platform::BoxShrink> shrink;
  int firstRow = 0;  // the crop's rows of its texture, top-down
  int endRow = 0;
  int row = 0;  // the next row to shrink, then to ghost
  std::shared_ptr<Platform::Texture> picture;
  std::shared_ptr<Platform::Texture> ghost;

  // One step: rows until `until`; true once picture and ghost are whole.
  bool Advance(Platform::Work::SteadyClock::time_point until) {
    // The clock is read only after a block of rows, so a step whose time has already passed still
    // makes progress.
    while (!picture) {
      const int end = std::min(endRow, row + kRowsPerLook);
      const auto pixels = crop->Data();
      const auto width = static_cast<std::size_t>(crop->Width());
      for (; row < end; ++row)
        shrink->AddRow(row, pixels.subspan(row * width, width));
      if (row == endRow) {
        picture = Platform::ToTexture(shrink->Take());
        shrink.reset();
        crop.reset();
        ghost = Platform::Texture::Create(picture->Width(), picture->Height());
        // From here the counter runs over the scaled picture's rows, no longer the crop's.
        row = 0;
      }
      if (Platform::Work::SteadyClock::now() >= until) return false;
    }
    while (row < picture->Height()) {
      const int end = std::min(picture->Height(), row + kRowsPerLook);
      Scenes::Game::Objects::GhostRows(*picture, *ghost, row, end);
      row = end;
      // The row test comes first so that the last block falls through to true instead of asking
      // for another step.
      if (row < picture->Height() && Platform::Work::SteadyClock::now() >= until) return false;
    }
    return true;
  }
};

BoardPictureJob::BoardPictureJob(std::shared_ptr<Platform::Sprite> crop, Platform::Vector2 largest,
                                 std::shared_ptr<Platform::Work::WorkService> work)
    : state_(std::make_shared<State>()), work_(std::move(work)), crop_(crop), largest_(largest) {
  const Platform::Texture& texture = *crop->texture;
  state_->crop = crop->texture;
  state_->shrink = std::make_unique<Platform::BoxShrink>(texture.Width(), texture.Height(),
                                                         crop->rect, static_cast<int>(largest.x),
                                                         static_cast<int>(largest.y));
  // The rows the shrink takes: the rectangle's, clipped as it clips them.
  const int bottom =
      std::clamp(static_cast<int>(std::lround(crop->rect.y)), 0, texture.Height() - 1);
  const int height =
      std::clamp(static_cast<int>(std::lround(crop->rect.height)), 1, texture.Height() - bottom);
  // The rectangle counts from the bottom but memory rows from the top: in a texture 1000 high, y =
  // 200 and height = 500 give rows 300 up to, not including, 800.
  state_->firstRow = state_->row = texture.Height() - bottom - height;
  state_->endRow = texture.Height() - bottom;
  // The lambda holds its own share of the state and not `this`, so a step still running after the
  // destructor's Cancel has valid data.
  job_ = work_->Submit(
      "board picture", [state = state_](Platform::Work::SteadyClock::time_point until) {
        return state->Advance(until) ? Platform::Work::Next::Done() : Platform::Work::Next::Again();
      });
}

BoardPictureJob::~BoardPictureJob() {
  if (job_) job_->Cancel();
}

bool BoardPictureJob::Ready() const {
  return job_ && job_->Finished();
}

std::shared_ptr<Platform::Sprite> BoardPictureJob::Take() {
  // The job is let go of below, so a second Take gives null and Ready turns false.
  if (!job_) return nullptr;
  work_->Finish(job_);
  const bool done = job_->GetState() == Platform::Work::Job::State::Done;
  job_.reset();
  if (!done || !state_->picture) return nullptr;
  // The ghost is filed under this texture's address and version, so the sprite must carry this
  // very texture, not a copy. It comes before the move, which empties the pointer.
  Scenes::Game::Objects::KeepGhost(*state_->picture, state_->ghost);
  auto picture = Platform::Sprite::Whole(std::move(state_->picture));
  state_.reset();
  return picture;
}

}  // namespace Utilities::Pictures
