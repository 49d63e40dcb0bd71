/*
 * Keeps at most one background load, in Current, and carries it from the request to its handler.
 * LoadImageAtPathInBackground checks the file and submits a job whose steps read it and decode it
 * in ReadAndDecode, leaving an Outcome. PollPictureLoad waits until the job reports that it has
 * finished, and Deliver then takes the outcome, decodes on the main thread if the job could not,
 * makes the texture and calls the handler. The job touches only its ReadAndDecode, which the main
 * thread reads once the job is done.
 */
#include "platform/gallery/picture_load.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <new>
#include <optional>
#include <utility>
#include <vector>

#include "platform/image/image_codec.h"
#include "platform/image/picture_loader.h"
#include "platform/log/log.h"
#include "platform/work/work.h"

namespace Platform::Gallery {
namespace {

using Work::Next;

// What the job leaves: pixels, or bytes the main thread must decode, or a problem.
struct Outcome {
  std::optional<DecodedImage> image;
  std::vector<std::uint8_t> bytesForMainThread;
  std::string extension;
  // None together with no image means that bytesForMainThread still has to be decoded.
  LoadProblem problem = LoadProblem::None;
  std::string error;
};

Outcome Failure(LoadProblem problem, std::string error) {
  Outcome outcome;
  outcome.problem = problem;
  outcome.error = std::move(error);
  return outcome;
}

// Runs a piece of a decode; a picture that cannot be decoded becomes the outcome's problem.
template <typename Piece>
std::optional<Outcome> Guard(Piece&& piece) {
  // Returns nullopt when the piece ran through. Exceptions of other types pass on to the caller.
  try {
    piece();
    return std::nullopt;
  } catch (const PictureTooLargeError& e) {
    return Failure(LoadProblem::TooLarge, e.what());
  } catch (const ImageDecodeError& e) {
    return Failure(LoadProblem::Undecodable, e.what());
  } catch (const std::bad_alloc&) {
    return Failure(LoadProblem::TooLarge, "Not enough memory to decode the picture");
  }
}

// The file read a piece at a time, then decoded a few rows at a time.
class ReadAndDecode {
 public:
  ReadAndDecode(std::filesystem::path path, std::uintmax_t size, PictureLimits limits)
      : path_(std::move(path)), size_(static_cast<std::size_t>(size)), limits_(limits) {}
  ReadAndDecode(const ReadAndDecode&) = delete;
  ReadAndDecode& operator=(const ReadAndDecode&) = delete;
  ~ReadAndDecode() { CloseFile(); }

  // Pieces of the file read between two looks at the clock.
  static constexpr std::size_t kReadPiece = 1024 * 1024;

  // Works until there is an outcome or the time is up. The clock is read after each piece, so a
  // call makes progress even when `until` has already passed, and one piece may overrun it.
  Next Step(Work::SteadyClock::time_point until) {
    while (!outcome_) {
      if (!decoder_) {
        ReadSome();
      } else if (auto failed = Guard([&] {
                   if (decoder_->Advance(until)) {
                     Outcome outcome;
                     outcome.image = decoder_->Take();
                     outcome_ = std::move(outcome);
                   }
                 })) {
        outcome_ = std::move(failed);
      }
      if (!outcome_ && Work::SteadyClock::now() >= until) return Next::Again();
    }
    // The decoder's memory is released here, on the job's side, without waiting for the main
    // thread to collect the outcome.
    decoder_.reset();
    return Next::Done();
  }

  // Needs an outcome, so it may be called only after Step returned Done, and once, since the
  // content is moved out.
  Outcome Take() { return std::move(*outcome_); }

 private:
  void ReadSome() {
    try {
      if (file_ < 0) {
        // Room for the whole file at once, so growing by pieces never copies what has been read.
        bytes_.reserve(size_);
        file_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
        if (file_ < 0) return Fail();
      }
      // One read call per piece: a stream's small buffer would make hundreds of calls, and in
      // a browser each call a worker makes waits for a turn of the page's main thread.
      const std::size_t piece = std::min(kReadPiece, size_ - bytes_.size());
      // A file of 2.5 MiB arrives in three calls of ReadSome: 1 MiB, 1 MiB and 0.5 MiB, with `at`
      // marking where each begins.
      const std::size_t at = bytes_.size();
      bytes_.resize(at + piece);
      std::size_t got = 0;
      // read may return fewer bytes than asked, so it repeats until the piece is full.
      while (got < piece) {
        const ssize_t n = ::read(file_, bytes_.data() + at + got, piece - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return Fail();  // an error, or the file shrank since it was measured
        got += static_cast<std::size_t>(n);
      }
    } catch (const std::bad_alloc&) {
      outcome_ = Failure(LoadProblem::TooLarge, "Not enough memory to read " + path_.string());
      return;
    }
    // More is left: file_ stays open and the next call goes on from its position.
    if (bytes_.size() < size_) return;
    CloseFile();
    const std::string extension = path_.extension().string();
    // The bytes move into the outcome, as this job may not decode them; Deliver does it later.
    if (!DecodesOnAnyThread(bytes_, extension)) {
      Outcome outcome;
      outcome.bytesForMainThread = std::move(bytes_);
      outcome.extension = extension;
      outcome_ = std::move(outcome);
      return;
    }
    if (auto failed =
            Guard([&] { decoder_ = std::make_unique<PictureDecoder>(bytes_, limits_, extension); }))
      outcome_ = std::move(failed);
  }

  void CloseFile() {
    if (file_ >= 0) ::close(std::exchange(file_, -1));
  }

  void Fail() {
    CloseFile();
    outcome_ = Failure(LoadProblem::Undecodable, "Could not read file \"" + path_.string() + "\"");
  }

  std::filesystem::path path_;
  // The size measured at the start; bytes past it are not read if the file grows.
  std::size_t size_;
  PictureLimits limits_;
  int file_ = -1;
  std::vector<std::uint8_t> bytes_;
  // Once this exists bytes_ must not change. Members are destroyed in reverse order, so the
  // decoder goes before the bytes it reads.
  std::unique_ptr<PictureDecoder> decoder_;  // reads bytes_: goes first
  std::optional<Outcome> outcome_;
};

struct Load {
  std::shared_ptr<Work::WorkService> work;
  Work::JobRef job;                      // null when the answer was known at once
  std::shared_ptr<ReadAndDecode> state;  // its outcome is read once the job has finished
  std::optional<Outcome> known;
  LoadHandler done;
  PictureLimits limits;
};

std::optional<Load>& Current() {
  static std::optional<Load> load;
  return load;
}

// Dropping the Load does not pull the state from under a running step, because the job's function
// holds its own share of it.
void Forget(std::optional<Load>& load) {
  if (load && load->job) load->job->Cancel();
  load.reset();
}

// Guard returns a value only on failure; without one the piece ran to its end and `decoded` is
// set.
Outcome DecodeOnMainThread(Outcome outcome, const PictureLimits& limits) {
  std::optional<Outcome> decoded;
  if (auto failed = Guard([&] {
        Outcome done;
        done.image = LoadPicture(outcome.bytesForMainThread, limits, outcome.extension);
        decoded = std::move(done);
      }))
    return std::move(*failed);
  return std::move(*decoded);
}

void Deliver(Load load) {
  Outcome outcome;
  // Three sources: an answer known without a job, the result of a job that is Done, or the error
  // of a job that ended otherwise.
  if (load.known) {
    outcome = std::move(*load.known);
  } else if (load.job->GetState() == Work::Job::State::Done) {
    outcome = load.state->Take();
  } else {
    outcome = Failure(LoadProblem::Undecodable, "The picture's load failed: " + load.job->Error());
  }
  // The file was read but its format belongs to the main thread, so this frame pays for the whole
  // decode.
  if (!outcome.image && outcome.problem == LoadProblem::None)
    outcome = DecodeOnMainThread(std::move(outcome), load.limits);
  if (!outcome.error.empty()) Log::Warning(outcome.error);
  std::shared_ptr<Texture> texture = outcome.image ? ToTexture(std::move(*outcome.image)) : nullptr;
  if (load.done) load.done(std::move(texture), outcome.problem);
}

}  // namespace

void LoadImageAtPathInBackground(const std::string& path, int maxSize, LoadHandler done) {
  if (path.empty()) throw PictureFileError("The picture's path is empty");
  std::error_code error;
  const std::filesystem::path file(path);
  if (!std::filesystem::is_regular_file(file, error))
    throw PictureFileError("Could not find file \"" + path + "\"");
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error) throw PictureFileError("Could not read file \"" + path + "\": " + error.message());
  // Comes after the checks that throw, so a bad path leaves the load under way untouched.
  Forget(Current());
  PictureLimits limits;
  // Taken now, on the main thread: the renderer may tell its own later.
  limits.maxSide = maxSize > 0 ? maxSize : LargestTextureSize();
  Load load;
  load.done = std::move(done);
  load.limits = limits;
  // Refused before a byte is read. The answer still waits for the next poll, so the handler never
  // runs inside this call.
  if (size > limits.maxFileBytes) {
    load.known = Failure(LoadProblem::TooLarge, "The file \"" + path + "\" holds " +
                                                    std::to_string(size) + " bytes, more than " +
                                                    std::to_string(limits.maxFileBytes));
  } else {
    load.work = Work::Shared();
    load.state = std::make_shared<ReadAndDecode>(file, size, limits);
    // The lambda copies the shared pointer, keeping the state alive for as long as the job's
    // function exists, even if the Load is forgotten.
    load.job = load.work->Submit(
        "picture load",
        [state = load.state](Work::SteadyClock::time_point until) { return state->Step(until); });
  }
  Current() = std::move(load);
}

void PollPictureLoad() {
  std::optional<Load>& load = Current();
  // A load without a job has its answer already and counts as finished.
  if (!load || (load->job && !load->job->Finished())) return;
  // Moved out and the slot emptied before delivery, so a handler that starts another load does not
  // have it wiped, and PictureLoadPending is false while the handler runs.
  Load finished = std::move(*load);
  load.reset();
  Deliver(std::move(finished));
}

void CancelPictureLoad() {
  Forget(Current());
}

bool PictureLoadPending() {
  return Current().has_value();
}

void FinishPictureLoad() {
  std::optional<Load>& load = Current();
  if (!load) return;
  // A load with a known answer has no job to finish and goes straight to delivery.
  if (load->job) load->work->Finish(load->job);
  PollPictureLoad();
}

}  // namespace Platform::Gallery
