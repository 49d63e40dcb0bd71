// art_generator: draws the game's generated image assets.
//
//   art_generator --assets DIR              write DIR/pieces/ and DIR/ui/
//   art_generator --icon DIR                write the application icon into DIR
//   art_generator --verify DIR/pieces       check that the edge masks fit together
//   art_generator --contact-sheet DIR OUT   compose a review sheet of everything in DIR
//   art_generator --crop IN X Y W H ZOOM OUT  enlarge part of a PNG (nearest pixel) for review
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "art.h"

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "--assets" && argc == 3) {
    const std::string assets = argv[2];
    std::filesystem::create_directories(assets + "/pieces");
    std::filesystem::create_directories(assets + "/ui");
    bool ok = art::WriteMasks(assets + "/pieces") && art::WriteIcons(assets + "/ui") &&
              art::WriteSprites(assets + "/ui");
    if (!ok) std::fprintf(stderr, "art_generator: writing the assets failed\n");
    return ok ? 0 : 1;
  }
  if (mode == "--icon" && argc == 3) return art::WriteAppIcons(argv[2]) ? 0 : 1;
  if (mode == "--verify" && argc == 3) return art::VerifyMasks(argv[2]) ? 0 : 1;
  if (mode == "--contact-sheet" && argc == 4)
    return art::WriteContactSheet(argv[2], argv[3]) ? 0 : 1;
  if (mode == "--crop" && argc == 9) {
    art::Image in;
    if (!art::ReadPng(argv[2], in)) return 1;
    const int x0 = std::atoi(argv[3]), y0 = std::atoi(argv[4]), w = std::atoi(argv[5]),
              h = std::atoi(argv[6]), zoom = std::max(1, std::atoi(argv[7]));
    art::Image out(w * zoom, h * zoom, {0, 0, 0, 1});
    for (int y = 0; y < out.height; ++y)
      for (int x = 0; x < out.width; ++x) {
        int sx = std::clamp(x0 + x / zoom, 0, in.width - 1),
            sy = std::clamp(y0 + y / zoom, 0, in.height - 1);
        const float* p = in.At(sx, sy);
        art::BlendOver(out.At(x, y), {p[0], p[1], p[2], p[3]});
      }
    return art::WritePng(out, argv[8]) ? 0 : 1;
  }
  std::fprintf(stderr,
               "usage: art_generator --assets DIR\n"
               "       art_generator --icon DIR\n"
               "       art_generator --verify DIR/pieces\n"
               "       art_generator --contact-sheet DIR OUT.png\n"
               "       art_generator --crop IN.png X Y W H ZOOM OUT.png\n");
  return 2;
}
