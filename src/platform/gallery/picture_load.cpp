#include "platform/gallery/picture_load.h"

#include <chrono>
#include <fstream>
#include <future>
#include <new>
#include <optional>
#include <utility>
#include <vector>

#include "platform/image/image_codec.h"
#include "platform/image/picture_loader.h"
#include "platform/log/log.h"

namespace Platform::Gallery {
namespace {

// What the worker leaves: pixels, or bytes the main thread must decode, or a problem.
struct Outcome {
  std::optional<DecodedImage> image;
  std::vector<std::uint8_t> bytesForMainThread;
  std::string extension;
  LoadProblem problem = LoadProblem::None;
  std::string error;
};

struct Load {
  std::future<Outcome> outcome;
  LoadHandler done;
  PictureLimits limits;
};

std::optional<Load>& Current() {
  static std::optional<Load> load;
  return load;
}

// Loads dropped or replaced before they finished; kept until their worker ends, so that no
// thread outlives what it reads.
std::vector<std::future<Outcome>>& Retired() {
  static std::vector<std::future<Outcome>> retired;
  return retired;
}

void Retire(std::optional<Load>& load) {
  if (load) Retired().push_back(std::move(load->outcome));
  load.reset();
  std::erase_if(Retired(), [](const std::future<Outcome>& f) {
    return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  });
}

Outcome Failure(LoadProblem problem, std::string error) {
  Outcome outcome;
  outcome.problem = problem;
  outcome.error = std::move(error);
  return outcome;
}

Outcome Decode(std::vector<std::uint8_t> bytes, const std::string& extension,
               const PictureLimits& limits) {
  try {
    Outcome outcome;
    outcome.image = LoadPicture(bytes, limits, extension);
    return outcome;
  } catch (const PictureTooLargeError& e) {
    return Failure(LoadProblem::TooLarge, e.what());
  } catch (const ImageDecodeError& e) {
    return Failure(LoadProblem::Undecodable, e.what());
  } catch (const std::bad_alloc&) {
    return Failure(LoadProblem::TooLarge, "Not enough memory to decode the picture");
  }
}

Outcome ReadAndDecode(const std::filesystem::path& path, std::uintmax_t size,
                      const PictureLimits& limits) {
  std::vector<std::uint8_t> bytes;
  try {
    bytes.resize(static_cast<std::size_t>(size));
    std::ifstream file(path, std::ios::binary);
    if (!file ||
        !file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
      return Failure(LoadProblem::Undecodable, "Could not read file \"" + path.string() + "\"");
  } catch (const std::bad_alloc&) {
    return Failure(LoadProblem::TooLarge, "Not enough memory to read " + path.string());
  }
  const std::string extension = path.extension().string();
  if (!DecodesOnAnyThread(bytes, extension)) {
    Outcome outcome;
    outcome.bytesForMainThread = std::move(bytes);
    outcome.extension = extension;
    return outcome;
  }
  return Decode(std::move(bytes), extension, limits);
}

void Deliver(Load load) {
  Outcome outcome = load.outcome.get();
  if (!outcome.image && outcome.problem == LoadProblem::None)
    outcome = Decode(std::move(outcome.bytesForMainThread), outcome.extension, load.limits);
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
  Retire(Current());
  PictureLimits limits;
  // Taken now, on the main thread: the renderer may tell its own later.
  limits.maxSide = maxSize > 0 ? maxSize : LargestTextureSize();
  Load load;
  load.done = std::move(done);
  load.limits = limits;
  if (size > limits.maxFileBytes) {
    std::promise<Outcome> tooLarge;
    tooLarge.set_value(Failure(LoadProblem::TooLarge,
                               "The file \"" + path + "\" holds " + std::to_string(size) +
                                   " bytes, more than " + std::to_string(limits.maxFileBytes)));
    load.outcome = tooLarge.get_future();
  } else {
    load.outcome = std::async(std::launch::async, ReadAndDecode, file, size, limits);
  }
  Current() = std::move(load);
}

void PollPictureLoad() {
  std::optional<Load>& load = Current();
  if (!load || load->outcome.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
  Load finished = std::move(*load);
  load.reset();
  Deliver(std::move(finished));
}

void CancelPictureLoad() {
  Retire(Current());
}

bool PictureLoadPending() {
  return Current().has_value();
}

void FinishPictureLoad() {
  std::optional<Load>& load = Current();
  if (!load) return;
  load->outcome.wait();
  PollPictureLoad();
}

}  // namespace Platform::Gallery
