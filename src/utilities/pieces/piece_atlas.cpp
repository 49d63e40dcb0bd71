#include "utilities/pieces/piece_atlas.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>
#include <thread>

#include "platform/work/work.h"

namespace Scenes::Game::Objects {
namespace {

// Each face keeps a clear pixel on every side inside its cell.
constexpr int kBorder = 1;

enum FaceState : std::uint8_t { kWaiting, kMaking, kMade };

}  // namespace

// What the workers share with the main thread. A face's pixels are written by whoever claims it
// (a worker, or the main thread asking for it first) and read by the main thread only once its
// state says it is made; pages are made by whoever needs one first.
struct PieceAtlas::Shared {
  std::shared_ptr<PieceFaceMaker> maker;
  std::vector<Source> sources;
  Plan plan;
  int cellWidth = 0, cellHeight = 0;
  std::vector<std::shared_ptr<Platform::Texture>> pages;
  std::unique_ptr<std::once_flag[]> pageMade;
  std::unique_ptr<std::atomic<std::uint8_t>[]> state;
  std::atomic<std::size_t> next{0};
  std::atomic<bool> stopped{false};

  int PageWidth() const { return plan.columns * cellWidth; }
  int PageHeight(int page) const {
    return (page == plan.pages - 1 ? plan.lastPageRows : plan.rows) * cellHeight;
  }
  struct Cell {
    int page, x, top;  // the cell's left column and top memory row in its page
  };
  Cell CellOf(std::size_t index) const {
    const int perPage = plan.PerPage();
    const int i = static_cast<int>(index);
    const int inPage = i % perPage;
    return {i / perPage, inPage % plan.columns * cellWidth, inPage / plan.columns * cellHeight};
  }
  Platform::Texture& Page(int page) {
    std::call_once(pageMade[page], [&] {
      // Made clear, so every face's border is clear already.
      pages[page] = Platform::Texture::CreateFilledByBlocks(PageWidth(), PageHeight(page));
    });
    return *pages[page];
  }
  bool Claim(std::size_t index) {
    std::uint8_t expected = kWaiting;
    return state[index].compare_exchange_strong(expected, kMaking, std::memory_order_acq_rel);
  }
  void Make(std::size_t index) {
    const Cell cell = CellOf(index);
    Platform::Texture& page = Page(cell.page);
    const Source& source = sources[index];
    Platform::Rgba* out = page.Data().data() +
                          static_cast<std::ptrdiff_t>(cell.top + kBorder) * page.Width() + cell.x +
                          kBorder;
    maker->MakeInto(*source.slice,
                    {source.masks[0].get(), source.masks[1].get(), source.masks[2].get(),
                     source.masks[3].get()},
                    out, page.Width());
    state[index].store(kMade, std::memory_order_release);
  }
  // Makes faces in order until none is left, the job is stopped or `until` passes; whether
  // any is left.
  bool MakeSome(Platform::Work::SteadyClock::time_point until) {
    for (;;) {
      if (stopped.load(std::memory_order_acquire)) return false;
      const std::size_t index = next.fetch_add(1, std::memory_order_relaxed);
      if (index >= sources.size()) return false;
      if (Claim(index)) Make(index);
      if (Platform::Work::SteadyClock::now() >= until) return true;
    }
  }
};

PieceAtlas::Plan PieceAtlas::PlanFor(int width, int height, std::size_t faces, int largestSide) {
  const int side = std::min(largestSide, kLargestPage);
  Plan plan;
  const int cellWidth = width + 2 * kBorder, cellHeight = height + 2 * kBorder;
  plan.columns = std::max(1, side / cellWidth);
  plan.rows = std::max(1, side / cellHeight);
  const int count = static_cast<int>(faces);
  if (count == 0) return plan;
  plan.columns = std::min(plan.columns, count);
  plan.pages = (count + plan.PerPage() - 1) / plan.PerPage();
  const int inLast = count - (plan.pages - 1) * plan.PerPage();
  plan.lastPageRows = (inLast + plan.columns - 1) / plan.columns;
  return plan;
}

PieceAtlas::PieceAtlas(std::shared_ptr<PieceFaceMaker> maker, std::vector<Source> sources,
                       int largestSide)
    : shared_(std::make_shared<Shared>()), faces_(sources.size()) {
  Shared& shared = *shared_;
  shared.plan = PlanFor(maker->Width(), maker->Height(), sources.size(), largestSide);
  shared.cellWidth = maker->Width() + 2 * kBorder;
  shared.cellHeight = maker->Height() + 2 * kBorder;
  shared.maker = std::move(maker);
  shared.sources = std::move(sources);
  shared.pages.resize(static_cast<std::size_t>(shared.plan.pages));
  shared.pageMade = std::make_unique<std::once_flag[]>(shared.pages.size());
  shared.state = std::make_unique<std::atomic<std::uint8_t>[]>(shared.sources.size());
  for (std::size_t i = 0; i < shared.sources.size(); ++i)
    shared.state[i].store(kWaiting, std::memory_order_relaxed);
  if (shared.sources.empty()) return;

  service_ = Platform::Work::Shared();
  // A face takes a fraction of a millisecond: a few jobs share the board, each taking the next
  // face still waiting.
  const int jobs = service_->RunsOnThreads() ? Platform::Work::kMaxWorkers : 1;
  for (int j = 0; j < jobs; ++j)
    jobs_.push_back(service_->Submit(
        "piece faces", [shared = shared_](Platform::Work::SteadyClock::time_point until) {
          return shared->MakeSome(until) ? Platform::Work::Next::Again()
                                         : Platform::Work::Next::Done();
        }));
}

PieceAtlas::~PieceAtlas() {
  shared_->stopped.store(true, std::memory_order_release);
  for (const auto& job : jobs_) {
    job->Cancel();
    service_->Finish(job);
  }
  // No worker touches the shared state any more; the textures it holds are let go of here, on
  // the main thread, where a texture's GPU copy may be freed.
  shared_->pages.clear();
  shared_->sources.clear();
}

const std::shared_ptr<Platform::Sprite>& PieceAtlas::Face(std::size_t index) {
  std::shared_ptr<Platform::Sprite>& face = faces_.at(index);
  if (face) return face;
  Shared& shared = *shared_;
  if (shared.Claim(index)) {
    shared.Make(index);
  } else {
    // A worker is making it: a fraction of a millisecond.
    while (shared.state[index].load(std::memory_order_acquire) != kMade)
      std::this_thread::yield();
  }
  const Shared::Cell cell = shared.CellOf(index);
  Platform::Texture& page = shared.Page(cell.page);
  page.MarkBlockWritten(cell.x, cell.top, shared.cellWidth, shared.cellHeight);
  const float w = static_cast<float>(shared.maker->Width());
  const float h = static_cast<float>(shared.maker->Height());
  // Texture space counts rows from the bottom.
  const float bottom = static_cast<float>(page.Height() - cell.top - kBorder) - h;
  face = Platform::Sprite::Create(shared.pages[static_cast<std::size_t>(cell.page)],
                                  {static_cast<float>(cell.x + kBorder), bottom, w, h});
  return face;
}

std::size_t PieceAtlas::Size() const {
  return faces_.size();
}

const PieceAtlas::Plan& PieceAtlas::Layout() const {
  return shared_->plan;
}

void PieceAtlas::FinishAll() {
  for (const auto& job : jobs_)
    service_->Finish(job);
  for (std::size_t i = 0; i < faces_.size(); ++i)
    Face(i);
}

}  // namespace Scenes::Game::Objects
