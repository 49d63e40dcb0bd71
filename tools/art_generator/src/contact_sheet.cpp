// A review sheet of every generated asset: the masks cut into a small puzzle over a test
// picture (assembled and pulled apart), the icons and the interface sprites on the table.
#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "art.h"

namespace art {
namespace {

constexpr double kPitch = 0.805;

struct Assets {
  Image border, in, out;
  std::map<std::string, Image> ui;
  std::map<std::string, std::array<int, 4>> slices;  // left, bottom, right, top
};

// A picture with soft shapes, saturated colours and a fine grid that shows any misalignment.
Image TestPicture(int w, int h) {
  Image pic(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      double u = (x + 0.5) / w, v = (y + 0.5) / h;
      Color c{static_cast<float>(0.35 + 0.4 * v), static_cast<float>(0.55 + 0.25 * v), 0.95f, 1};
      double hill = 0.62 + 0.08 * std::sin(u * 9.0) + 0.05 * std::sin(u * 23.0 + 1.0);
      if (v > hill)
        c = {static_cast<float>(0.25 + 0.3 * u), static_cast<float>(0.55 - 0.2 * (v - hill)), 0.25f,
             1};
      double sun = std::hypot(u - 0.72, (v - 0.28) * h / w);
      if (sun < 0.09) c = {1.0f, 0.78f, 0.25f, 1};
      if ((x / 8 + y / 8) % 2 == 0 && u < 0.3 && v > 0.75) c = {0.9f, 0.2f, 0.3f, 1};
      if (x % 40 == 0 || y % 40 == 0) c = {c.r * 0.5f, c.g * 0.5f, c.b * 0.5f, 1};
      pic.Set(x, y, c);
    }
  return pic;
}

// Edge masks of a rows x cols puzzle, each inner edge chosen by a fixed pseudo-random sequence.
// Sides: 0 top, 1 right, 2 bottom, 3 left.
struct Cut {
  int rows, cols;
  std::vector<std::array<const Image*, 4>> sides;
};

Cut MakeCut(const Assets& a, int rows, int cols) {
  Cut cut{rows, cols,
          std::vector<std::array<const Image*, 4>>(rows * cols,
                                                   {&a.border, &a.border, &a.border, &a.border})};
  unsigned state = 12345;
  auto draw = [&] {
    state = state * 1103515245u + 12345u;
    return (state >> 16) & 1;
  };
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      auto& piece = cut.sides[r * cols + c];
      if (c + 1 < cols) {
        bool out = draw();
        piece[1] = out ? &a.out : &a.in;
        cut.sides[r * cols + c + 1][3] = out ? &a.in : &a.out;
      }
      if (r + 1 < rows) {
        bool out = draw();
        piece[2] = out ? &a.out : &a.in;
        cut.sides[(r + 1) * cols + c][0] = out ? &a.in : &a.out;
      }
    }
  return cut;
}

// A top-side mask's alpha at piece point (x, y), y up, turned toward the given side.
float MaskAt(const Image& m, int side, double x, double y) {
  double tx = x, ty = y;
  switch (side) {
    case 1:
      tx = 1 - y, ty = x;
      break;
    case 2:
      tx = 1 - x, ty = 1 - y;
      break;
    case 3:
      tx = y, ty = 1 - x;
      break;
    default:
      break;
  }
  return SampleBilinear(m, tx * m.width, (1 - ty) * m.height, 3);
}

// Alpha of piece (r, c) at piece point (x, y), y up: the product of its four side masks.
float PieceAlpha(const Cut& cut, int r, int c, double x, double y) {
  if (x < 0 || x > 1 || y < 0 || y > 1) return 0.0f;
  const auto& sides = cut.sides[r * cut.cols + c];
  float a = 1;
  for (int s = 0; s < 4; ++s)
    a *= MaskAt(*sides[s], s, x, y);
  return a;
}

// Draws every piece of the cut at `size` pixels, each showing its part of the picture (which
// spans the assembled board), pulled apart by `gap` pixels, at exact fractional positions.
// With `bevel` a piece gets a light edge top-left and a dark edge bottom-right. When `coverage`
// is given, it receives the sum of all pieces' alphas per pixel.
void DrawPieces(Image& canvas, const Image& pic, const Cut& cut, double size, double gap, double x0,
                double y0, bool bevel, std::vector<float>* coverage = nullptr) {
  if (coverage) coverage->assign(static_cast<size_t>(canvas.width) * canvas.height, 0.0f);
  for (int r = 0; r < cut.rows; ++r)
    for (int c = 0; c < cut.cols; ++c) {
      const double px = x0 + c * (kPitch * size + gap), py = y0 + r * (kPitch * size + gap);
      auto alpha = [&](double X, double Y) {
        return PieceAlpha(cut, r, c, (X - px) / size, 1 - (Y - py) / size);
      };
      for (int Y = static_cast<int>(py); Y <= static_cast<int>(py + size) + 1 && Y < canvas.height;
           ++Y)
        for (int X = static_cast<int>(px); X <= static_cast<int>(px + size) + 1 && X < canvas.width;
             ++X) {
          double cx = X + 0.5, cy = Y + 0.5;
          float a = alpha(cx, cy);
          if (a <= 0) continue;
          if (coverage) (*coverage)[static_cast<size_t>(Y) * canvas.width + X] += a;
          // The picture at this point of the board.
          double bx = cx - px + c * kPitch * size, by = cy - py + r * kPitch * size;
          Color col{SampleBilinear(pic, bx, by, 0), SampleBilinear(pic, bx, by, 1),
                    SampleBilinear(pic, bx, by, 2), a};
          if (bevel) {
            float light = a - std::min(a, alpha(cx - 1, cy - 1));
            float dark = a - std::min(a, alpha(cx + 1, cy + 1));
            col.r += (1 - col.r) * 0.5f * light - col.r * 0.45f * dark;
            col.g += (1 - col.g) * 0.5f * light - col.g * 0.45f * dark;
            col.b += (1 - col.b) * 0.5f * light - col.b * 0.45f * dark;
          }
          BlendOver(canvas.At(X, Y), col);
        }
    }
}

// Draws a sprite into a rectangle with nine-slice stretching, tinted.
void DrawSliced(Image& dst, const Image& src, std::array<int, 4> s, int x0, int y0, int w, int h,
                Color tint) {
  const int left = s[0], bottom = s[1], right = s[2], top = s[3];
  auto map = [](int d, int size, int srcSize, int lo, int hi) {
    double t = d + 0.5;
    if (t < lo) return t;
    if (t > size - hi) return srcSize - (size - t);
    double mid = size - lo - hi, srcMid = srcSize - lo - hi;
    return lo + (t - lo) / std::max(mid, 1e-9) * srcMid;
  };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int dx = x0 + x, dy = y0 + y;
      if (dx < 0 || dy < 0 || dx >= dst.width || dy >= dst.height) continue;
      double sx = map(x, w, src.width, left, right), sy = map(y, h, src.height, top, bottom);
      Color c{SampleBilinear(src, sx, sy, 0) * tint.r, SampleBilinear(src, sx, sy, 1) * tint.g,
              SampleBilinear(src, sx, sy, 2) * tint.b, SampleBilinear(src, sx, sy, 3) * tint.a};
      BlendOver(dst.At(dx, dy), c);
    }
}

bool LoadSlices(const std::string& path, std::map<std::string, std::array<int, 4>>& slices) {
  // slices.json is written by this program in a fixed shape: "name": {"left": n, ...}.
  std::ifstream file(path);
  if (!file) return false;
  std::stringstream buffer;
  buffer << file.rdbuf();
  std::string text = buffer.str();
  size_t pos = 0;
  while ((pos = text.find("\": {", pos)) != std::string::npos) {
    size_t start = text.rfind('"', pos - 1) + 1;
    std::string name = text.substr(start, pos - start);
    std::array<int, 4> v{};
    const char* keys[4] = {"\"left\": ", "\"bottom\": ", "\"right\": ", "\"top\": "};
    for (int k = 0; k < 4; ++k) {
      size_t at = text.find(keys[k], pos);
      v[k] = std::atoi(text.c_str() + at + std::strlen(keys[k]));
    }
    slices[name] = v;
    pos += 4;
  }
  return true;
}

}  // namespace

bool WriteContactSheet(const std::string& dir, const std::string& path) {
  Assets a;
  if (!ReadPng(dir + "/pieces/border.png", a.border) || !ReadPng(dir + "/pieces/in.png", a.in) ||
      !ReadPng(dir + "/pieces/out.png", a.out)) {
    std::fprintf(stderr, "contact sheet: cannot read the masks in %s/pieces\n", dir.c_str());
    return false;
  }
  LoadSlices(dir + "/ui/slices.json", a.slices);
  for (const auto& entry : std::filesystem::directory_iterator(dir + "/ui")) {
    if (entry.path().extension() != ".png") continue;
    Image image;
    if (ReadPng(entry.path().string(), image)) a.ui[entry.path().stem().string()] = image;
  }

  const int sheetW = 2400, sheetH = 2300;
  // The table asset repeated across and stretched down, so a seam in its tiling would show.
  Image sheet(sheetW, sheetH, {0, 0, 0, 1});
  if (a.ui.count("table_background")) {
    const Image& table = a.ui["table_background"];
    for (int y = 0; y < sheetH; ++y)
      for (int x = 0; x < sheetW; ++x) {
        const double ty = (y + 0.5) * table.height / sheetH;
        const int tx = x % table.width;
        sheet.Set(x, y,
                  {SampleBilinear(table, tx + 0.5, ty, 0), SampleBilinear(table, tx + 0.5, ty, 1),
                   SampleBilinear(table, tx + 0.5, ty, 2), 1});
      }
    // Step across the wrap against the average step between neighbouring columns.
    double wrap = 0, step = 0;
    for (int y = 0; y < table.height; ++y)
      for (int c = 0; c < 3; ++c) {
        wrap += std::abs(table.At(table.width - 1, y)[c] - table.At(0, y)[c]);
        for (int x = 0; x + 1 < table.width; ++x)
          step += std::abs(table.At(x + 1, y)[c] - table.At(x, y)[c]);
      }
    std::printf(
        "contact sheet: table tiling, mean step across the wrap %.5f, between columns %.5f\n",
        wrap / (3.0 * table.height), step / (3.0 * table.height * (table.width - 1)));
  }

  // Row 1: the three masks over the table, and the knob enlarged.
  int x = 40;
  for (const Image* m : {&a.border, &a.in, &a.out}) {
    Image small = Downsample(*m, 2);
    for (int j = 0; j < small.height; ++j)
      for (int i = 0; i < small.width; ++i)
        BlendOver(sheet.At(x + i, 40 + j), {0.04f, 0.1f, 0.13f, 1});
    DrawOver(sheet, small, x, 40);
    x += 276;
  }
  // The knob of `out` enlarged three times.
  {
    const int zoom = 3, cropW = 300, cropH = 110;
    for (int j = 0; j < cropH * zoom; ++j)
      for (int i = 0; i < cropW * zoom; ++i) {
        double sx = 106 + (i + 0.5) / zoom, sy = (j + 0.5) / zoom;
        float o = SampleBilinear(a.out, sx, sy, 3);
        BlendOver(sheet.At(x + 20 + i, 40 + j), {0.04f, 0.1f, 0.13f, 1});
        BlendOver(sheet.At(x + 20 + i, 40 + j), {0.96f, 0.94f, 0.89f, o});
      }
  }

  // Row 2: a 2 x 3 puzzle, assembled and pulled apart, and a 4 x 6 one at play size.
  const int rows = 2, cols = 3, size = 320;
  const int boardW = static_cast<int>(std::ceil(size * (cols * kPitch + 1 - kPitch)));
  const int boardH = static_cast<int>(std::ceil(size * (rows * kPitch + 1 - kPitch)));
  Image pic = TestPicture(boardW, boardH);
  const Cut cut = MakeCut(a, rows, cols);
  const int by = 400;
  {
    // Assembled on its own canvas first, to measure the coverage: 1 everywhere means no seam.
    Image board(boardW, boardH, {0, 0, 0, 0});
    std::vector<float> sum;
    DrawPieces(board, pic, cut, size, 0, 0, 0, false, &sum);
    double worstSum = 0, worstOver = 0;
    const double exactW = size * (cols * kPitch + 1 - kPitch),
                 exactH = size * (rows * kPitch + 1 - kPitch);
    for (int j = 0; j + 0.5 < exactH; ++j)
      for (int i = 0; i + 0.5 < exactW; ++i) {
        worstSum = std::max(worstSum, std::abs(1.0 - sum[static_cast<size_t>(j) * boardW + i]));
        worstOver = std::max(worstOver, 1.0 - board.Alpha(i, j));
      }
    std::printf(
        "contact sheet: assembled 2 x 3 board, max |coverage sum - 1| %.4f; "
        "drawn one over another, max see-through %.4f\n",
        worstSum, worstOver);
    DrawOver(sheet, board, 40, by);
  }
  DrawPieces(sheet, pic, cut, size, 40, 40 + boardW + 60, by, true);
  {
    const Cut small = MakeCut(a, 4, 6);
    const double s = 100;
    Image pic2 = TestPicture(static_cast<int>(s * (6 * kPitch + 0.195)) + 1,
                             static_cast<int>(s * (4 * kPitch + 0.195)) + 1);
    DrawPieces(sheet, pic2, small, s, 0, 40, by + boardH + 70, true);
    DrawPieces(sheet, pic2, small, s, 10, 640, by + boardH + 70, true);
  }

  // Row 3: icons at 48 and 96 px on the table, and in text colour on a card.
  if (!a.ui.empty()) {
    int ix = 40, iy = 1450;
    const char* icons[] = {"settings", "arrow_left", "arrow_right", "zoom_in", "zoom_out",
                           "delete",   "play",       "back",        "close",   "check",
                           "music",    "sound",      "timer",       "image",   "gallery",
                           "grid",     "tray",       "motion",      "palette", "vibration"};
    for (const char* name : icons) {
      auto it = a.ui.find(name);
      if (it == a.ui.end()) continue;
      Image i96 = Downsample(it->second, 2), i48 = Downsample(it->second, 4);
      DrawOver(sheet, i96, ix, iy, Hex("#F6EFE3"));
      DrawOver(sheet, i48, ix + 24, iy + 110, Hex("#F6EFE3"));
      ix += 112;
    }
    if (a.ui.count("card") && a.ui.count("card_shadow")) {
      int cx = 40, cy = iy + 200, cw = 2320, ch = 170;
      const auto& sh = a.slices["card_shadow"];
      const Image& shadow = a.ui["card_shadow"];
      DrawSliced(sheet, shadow, sh, cx - 36, cy - 36 + 12, cw + 72, ch + 72, {1, 1, 1, 1});
      DrawSliced(sheet, a.ui["card"], a.slices["card"], cx, cy, cw, ch, Hex("#F6EFE3"));
      int jx = cx + 40;
      for (const char* name : icons) {
        auto it = a.ui.find(name);
        if (it == a.ui.end()) continue;
        DrawOver(sheet, Downsample(it->second, 2), jx, cy + 12, Hex("#23313A"));
        jx += 112;
      }
    }
  }

  // Row 4: controls.
  if (a.ui.count("pill")) {
    int y0 = 1900;
    auto sliced = [&](const char* name, int x0, int yy, int w, int h, Color tint) {
      if (a.ui.count(name)) DrawSliced(sheet, a.ui[name], a.slices[name], x0, yy, w, h, tint);
    };
    // Pill button with its darker edge, and pressed (flattened), with the focus ring.
    sliced("pill_edge", 40, y0, 400, 104, Hex("#D98C2B"));
    sliced("pill", 40, y0, 400, 96, Hex("#F2A541"));
    sliced("pill", 480, y0 + 8, 400, 96, Hex("#D98C2B"));
    sliced("ring", 480 - 8, y0 + 8 - 8, 416, 112, Hex("#F2A541"));
    sliced("pill_edge", 920, y0, 300, 104, Hex("#B9AE9C"));
    sliced("pill", 920, y0, 300, 96, Hex("#F6EFE3"));
    // Toggles off and on, slider, chips, busy dots.
    sliced("toggle_track", 1260, y0 + 16, 112, 64, Hex("#5C6B73"));
    sliced("toggle_knob", 1266, y0 + 22, 52, 52, Hex("#F6EFE3"));
    sliced("toggle_track", 1400, y0 + 16, 112, 64, Hex("#F2A541"));
    sliced("toggle_knob", 1454, y0 + 22, 52, 52, Hex("#F6EFE3"));
    sliced("slider_track", 1560, y0 + 38, 400, 20, Hex("#5C6B73"));
    sliced("slider_track", 1560, y0 + 38, 240, 20, Hex("#F2A541"));
    if (a.ui.count("slider_knob")) {
      const Image& k = a.ui["slider_knob"];
      DrawOver(sheet, k, 1800 - k.width / 2, y0 + 48 - k.height / 2, Hex("#F6EFE3"));
    }
    for (int i = 0; i < 7; ++i)
      sliced("chip", 40 + i * 130, y0 + 150, 116, 72,
             i == 2 ? Hex("#F2A541") : Hex("#F6EFE3", 0.9f));
    for (int i = 0; i < 8; ++i) {
      double t = i * 3.14159265 / 4;
      if (a.ui.count("dot")) {
        const Image& d = a.ui["dot"];
        DrawOver(sheet, d, 1040 + static_cast<int>(48 * std::cos(t)) - d.width / 2,
                 y0 + 186 + static_cast<int>(48 * std::sin(t)) - d.height / 2,
                 Hex("#F6EFE3", 0.3f + 0.7f * i / 7));
      }
    }
    sliced("board_well", 1200, y0 + 130, 400, 260, {1, 1, 1, 1});
    sliced("piece_shadow", 1660 - 24, y0 + 140 - 24 + 12, 200 + 48, 200 + 48, {1, 1, 1, 1});
    const Cut one{1, 1, {{&a.in, &a.out, &a.out, &a.in}}};
    DrawPieces(sheet, pic, one, 240, 0, 1640, y0 + 120, true);
  }
  return WritePng(sheet, path);
}

}  // namespace art
