// The faces of a cut in a few textures, made off the frame.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/image/sprite.h"
#include "platform/work/work_service.h"
#include "utilities/pieces/piece_face_maker.h"

namespace Scenes::Game::Objects {

// The faces of one cut packed into a few atlas pages (each at most the renderer's largest
// texture side, and at most 4096), so a board's pieces draw from a handful of textures. Faces
// are made on the workers as soon as the cut is made, in the order given; one asked for before
// a worker reached it is made at once on the caller. Each face is written once into its own cell
// of a page, with a clear pixel around it so smoothing never reaches a neighbour.
class PieceAtlas {
 public:
  struct Source {
    std::shared_ptr<Platform::Sprite> slice;
    std::array<std::shared_ptr<Platform::Sprite>, 4> masks;
  };
  // How faces of width x height lie on pages of at most `largestSide`.
  struct Plan {
    int columns = 0, rows = 0;  // cells per page, across and down
    int pages = 0;
    int lastPageRows = 0;  // the last page holds only the rows it needs
    int PerPage() const { return columns * rows; }
  };
  static constexpr int kLargestPage = 4096;
  static Plan PlanFor(int width, int height, std::size_t faces, int largestSide);

  // Starts the workers (where the build has none, the main loop's slices make the faces).
  PieceAtlas(std::shared_ptr<PieceFaceMaker> maker, std::vector<Source> sources,
             int largestSide = kLargestPage);
  // Stops the workers; faces handed out stay valid (they hold their pages).
  ~PieceAtlas();
  PieceAtlas(const PieceAtlas&) = delete;
  PieceAtlas& operator=(const PieceAtlas&) = delete;

  // Face `index`, a sprite over its cell; made now when no worker has made it yet. Main thread.
  const std::shared_ptr<Platform::Sprite>& Face(std::size_t index);
  std::size_t Size() const;
  const Plan& Layout() const;
  // Blocks until every face is made (benchmarks, tests).
  void FinishAll();

 private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
  std::shared_ptr<Platform::Work::WorkService> service_;
  std::vector<Platform::Work::JobRef> jobs_;
  std::vector<std::shared_ptr<Platform::Sprite>> faces_;  // handed out, by index
};

}  // namespace Scenes::Game::Objects
