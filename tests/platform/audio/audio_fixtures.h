// Small audio fixtures: steady test tones written as WAV files, and a meter on SDL_mixer's
// final output (the post-mix stream, which is exactly what the device plays).
#pragma once

#include <SDL_mixer.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/audio_device.h"

namespace TestSupport {

// A 441 Hz sine (exactly 100 samples a period at 44.1 kHz, so any window of whole periods has
// the same RMS) at `amplitude` of full scale, 16-bit stereo.
inline std::filesystem::path WriteTone(const std::filesystem::path& path, double seconds,
                                       double amplitude = 0.5) {
  constexpr int kRate = Platform::AudioDevice::kFrequency;
  const auto frames = static_cast<std::uint32_t>(seconds * kRate);
  std::vector<std::int16_t> samples;
  samples.reserve(frames * 2);
  for (std::uint32_t i = 0; i < frames; ++i) {
    const auto s = static_cast<std::int16_t>(
        std::lround(amplitude * 32767.0 * std::sin(2 * std::numbers::pi * 441.0 * i / kRate)));
    samples.push_back(s);
    samples.push_back(s);
  }
  const std::uint32_t dataBytes = frames * 4;
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  u32(36 + dataBytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(2);
  u32(kRate);
  u32(kRate * 4);
  u16(4);
  u16(16);
  out.write("data", 4);
  u32(dataBytes);
  out.write(reinterpret_cast<const char*>(samples.data()), dataBytes);
  return path;
}

// A temporary folder removed with the fixture.
class TempFolder {
 public:
  TempFolder() : path_(NextPath()) { std::filesystem::create_directories(path_); }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& Path() const { return path_; }

 private:
  static std::filesystem::path NextPath() {
    static int counter = 0;
    return std::filesystem::temp_directory_path() /
           ("tessellary-audio-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
  }

  std::filesystem::path path_;
};

// RMS of the mixed output, as a fraction of full scale, while it is installed.
class OutputMeter {
 public:
  OutputMeter() { Mix_SetPostMix(&OutputMeter::Collect, this); }
  ~OutputMeter() { Mix_SetPostMix(nullptr, nullptr); }
  OutputMeter(const OutputMeter&) = delete;
  OutputMeter& operator=(const OutputMeter&) = delete;

  // Lets a level change reach the output, then measures over `seconds` of real time.
  double MeasureRms(double seconds = 0.2) {
    std::this_thread::sleep_for(std::chrono::milliseconds(80));
    {
      std::lock_guard lock(mutex_);
      sumSquares_ = 0;
      count_ = 0;
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    std::lock_guard lock(mutex_);
    return count_ == 0 ? -1 : std::sqrt(sumSquares_ / static_cast<double>(count_));
  }

 private:
  static void SDLCALL Collect(void* self, Uint8* stream, int length) {
    auto& meter = *static_cast<OutputMeter*>(self);
    const auto* samples = reinterpret_cast<const std::int16_t*>(stream);
    double sum = 0;
    const int count = length / 2;
    for (int i = 0; i < count; ++i) {
      const double s = samples[i] / 32768.0;
      sum += s * s;
    }
    std::lock_guard lock(meter.mutex_);
    meter.sumSquares_ += sum;
    meter.count_ += count;
  }

  std::mutex mutex_;
  double sumSquares_ = 0;
  long count_ = 0;
};

}  // namespace TestSupport
