/*
 * Draws one plain colour into a kept frame, then begins and presents that frame over and over for
 * the given time and prints how long a round takes. Nothing is drawn inside the timed loop, so the
 * figures show the cost of presenting alone.
 */
#include "present_floor.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/render/display.h"
#include "platform/render/render_target.h"

int RunPresentFloor(int argc, char** argv) {
  int width = 0, height = 0;
  // Both numbers of the size must be read, so "800" alone gets the usage text and status 2.
  if (argc != 4 || std::sscanf(argv[2], "%dx%d", &width, &height) != 2) {
    std::fprintf(stderr, "usage: bench_window floor WxH SECONDS\n");
    return 2;
  }
  const double seconds = std::stod(argv[3]);
  // With vsync on, a present could wait for the screen's refresh and the wait would hide its real
  // cost.
  auto display = Platform::Display::Open({.backend = Platform::VideoBackend::Window,
                                          .width = width,
                                          .height = height,
                                          .vsync = false,
                                          .presentRegions = false});
  Platform::Renderer& renderer = display->GetRenderer();
  Platform::RenderTarget frame;
  if (renderer.BeginKeptFrame(frame) == Platform::Renderer::KeptFrameState::Unavailable) {
    std::fprintf(stderr, "no render target on this renderer\n");
    return 1;
  }
  renderer.Clear(Platform::Color::Hex(0x336699));
  renderer.PresentKeptFrame(frame);
  std::vector<double> ms;
  const auto start = std::chrono::steady_clock::now();
  while (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() <
         seconds) {
    Platform::FrameInput input;
    display->PollEvents(input);
    // The clock starts after the events are polled, which keeps their handling out of the sample.
    const auto t = std::chrono::steady_clock::now();
    renderer.BeginKeptFrame(frame);
    renderer.PresentKeptFrame(frame);
    ms.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count());
  }
  // Sorting lets the percentiles be read by index: of 200 samples, the median is at 100 and p95 at
  // 190.
  std::sort(ms.begin(), ms.end());
  std::printf("floor: %zu frames, median %.2f ms, p95 %.2f ms\n", ms.size(), ms[ms.size() / 2],
              ms[ms.size() * 95 / 100]);
  return 0;
}
