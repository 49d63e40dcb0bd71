// Edge masks of the piece cutting.
//
// A mask covers a whole piece rectangle, normalised to [0, 1]^2 with y up, and is drawn for the
// top side; the other sides use it rotated. Neighbouring rectangles overlap by 0.195, so the top
// strip y in [0.805, 1] is shared with the bottom strip of the piece above, whose bottom mask is
// the top mask turned 180 degrees about its centre. In this piece's frame the neighbour's mask at
// (x, y) is therefore top(1 - x, 1.805 - y).
//
// The cut line lies in the middle of the strip (y = 0.9025), which maps onto itself under that
// turn, so every edge sits at the same place whichever side has the tab and the cells form a
// regular grid. `out` keeps everything below the cut line plus a knob above it; `in` is defined
// as in(x, y) = 1 - out(1 - x, 1.805 - y): the exact complement of its neighbour's `out`. Both
// are coverage of one signed distance field through a ramp symmetric about 0.5, so the
// complement holds for the anti-aliased edge too, not only for the shape.
#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "art.h"

namespace art {
namespace {

constexpr int kSize = 512;
constexpr double kOverlap = 0.195;
constexpr double kPitch = 1.0 - kOverlap;      // 0.805: offset of the neighbour's rectangle
constexpr double kCut = 1.0 - kOverlap / 2.0;  // 0.9025: the visible cut line
constexpr double kEdgeWidth = 1.5;             // anti-aliasing ramp in pixels at kSize
// The knob's crown stays this far below the rectangle's edge, so its anti-aliased fringe
// (half the ramp) ends inside the image.
constexpr double kCrownMargin = 1.5 / kSize;

// Knob proportions in piece units, measured from the knob's axis (x = 0.5) and from the cut line.
// The knob is as large as the strip allows: its neck starts below the cut line in a shallow
// dip, so the head (about a quarter of the edge wide) can use the whole height above the line.
struct Knob {
  double depth = kOverlap / 2.0 - kCrownMargin;  // crown height above the cut line
  double shoulder = 0.21;                        // where the outline leaves the cut line
  double dipX = 0.080;                           // lowest point of the dip beside the neck
  double dip = 0.046;                            // how far the dip reaches below the cut line
  double neck = 0.055;                           // half width of the neck at its narrowest
  double neckHeight = -0.020;                    // height of the narrowest point
  double head = 0.092;                           // half width of the head at its widest
  double headHeight = 0.032;                     // height of the widest point
};

Vec2 Cubic(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, double t) {
  double s = 1 - t;
  return p0 * (s * s * s) + p1 * (3 * s * s * t) + p2 * (3 * s * t * t) + p3 * (t * t * t);
}

// The cut line with the knob as a dense polyline from far left to far right, in piece units.
std::vector<Vec2> CutOutline(const Knob& k) {
  // Left half of the knob as four cubic pieces with continuous tangents: down from the flat
  // edge into the dip, round up into the neck, the swell from the neck out to the head's widest
  // point, and a quarter ellipse over the crown.
  const double kappa = 0.5523;  // cubic approximation of a quarter circle
  const Vec2 shoulder{-k.shoulder, 0}, low{-k.dipX, -k.dip}, neck{-k.neck, k.neckHeight},
      widest{-k.head, k.headHeight}, crown{0, k.depth};
  const Vec2 curves[4][4] = {
      {shoulder, {-k.shoulder + 0.06, 0}, {-k.dipX - 0.04, -k.dip}, low},
      {low, {-k.dipX + 0.016, -k.dip}, {-k.neck, k.neckHeight - 0.014}, neck},
      {neck, {-k.neck, k.neckHeight + 0.022}, {-k.head, k.headHeight - 0.026}, widest},
      {widest,
       {-k.head, k.headHeight + kappa * (k.depth - k.headHeight)},
       {-kappa * k.head, k.depth},
       crown},
  };
  std::vector<Vec2> half;
  const int steps = 256;
  for (const auto& c : curves)
    for (int i = (half.empty() ? 0 : 1); i <= steps; ++i)
      half.push_back(Cubic(c[0], c[1], c[2], c[3], static_cast<double>(i) / steps));

  std::vector<Vec2> outline;
  outline.push_back({-0.5, kCut});
  for (const Vec2& p : half)
    outline.push_back({0.5 + p.x, kCut + p.y});
  for (size_t i = half.size() - 1; i-- > 0;)
    outline.push_back({0.5 - half[i].x, kCut + half[i].y});
  outline.push_back({1.5, kCut});
  return outline;
}

// Signed distance (piece units, negative inside) to the region `out` keeps: everything below
// the cut outline.
class OutShape {
 public:
  explicit OutShape(const Knob& k) : outline_(CutOutline(k)), reach_(k.shoulder + 0.01) {}

  double Distance(Vec2 p) const {
    // Away from the knob the edge is the straight cut line.
    if (std::abs(p.x - 0.5) > reach_ + std::abs(p.y - kCut)) return p.y - kCut;
    double d = 1e9;
    bool inside = false;
    for (size_t i = 0; i + 1 < outline_.size(); ++i) {
      Vec2 a = outline_[i], b = outline_[i + 1];
      d = std::min(d, SegmentDistance(p, a, b));
      // Crossings of a ray towards +y: the region is below the outline, so an odd count of
      // outline crossings above p means p is inside.
      if ((a.x <= p.x) != (b.x <= p.x)) {
        double y = a.y + (p.x - a.x) / (b.x - a.x) * (b.y - a.y);
        if (y > p.y) inside = !inside;
      }
    }
    return inside ? -d : d;
  }

 private:
  std::vector<Vec2> outline_;
  double reach_;
};

// Pixel (i, j) of a kSize image, row 0 at the top, to piece coordinates with y up.
Vec2 PixelCentre(int i, int j) {
  return {(i + 0.5) / kSize, 1.0 - (j + 0.5) / kSize};
}

Image MaskImage(auto coverage) {
  Image image(kSize, kSize);
  for (int j = 0; j < kSize; ++j)
    for (int i = 0; i < kSize; ++i)
      image.Set(i, j, {1, 1, 1, coverage(PixelCentre(i, j))});
  return image;
}

}  // namespace

bool WriteMasks(const std::string& directory) {
  const OutShape shape{Knob{}};
  // The outline of the puzzle is cut on the same line as the inner edges, so every piece has
  // the same body whatever its place.
  Image border = MaskImage([](Vec2 p) { return Coverage((p.y - kCut) * kSize, kEdgeWidth); });
  Image out = MaskImage([&](Vec2 p) { return Coverage(shape.Distance(p) * kSize, kEdgeWidth); });
  // 1 - Coverage(d) == Coverage(-d): the blank is the neighbour's knob, edge ramp included.
  Image in = MaskImage([&](Vec2 p) {
    return Coverage(-shape.Distance({1.0 - p.x, 1.0 + kPitch - p.y}) * kSize, kEdgeWidth);
  });
  return WritePng(border, directory + "/border.png") && WritePng(out, directory + "/out.png") &&
         WritePng(in, directory + "/in.png");
}

bool VerifyMasks(const std::string& directory) {
  Image border, in, out;
  if (!ReadPng(directory + "/border.png", border) || !ReadPng(directory + "/in.png", in) ||
      !ReadPng(directory + "/out.png", out)) {
    std::fprintf(stderr, "verify: cannot read the masks in %s\n", directory.c_str());
    return false;
  }
  std::set<std::string> failures;
  auto fail = [&](const char* what) { failures.insert(what); };
  for (const Image* m : {&border, &in, &out})
    if (m->width != kSize || m->height != kSize) fail("size");
  if (!failures.empty()) {
    std::printf("  FAIL: a mask is not %d x %d\nmasks: FAILED\n", kSize, kSize);
    return false;
  }

  // Mask alpha at a point of this piece (y up), sampled the way a renderer does.
  auto sample = [](const Image& m, double x, double y) {
    return SampleBilinear(m, x * kSize, (1.0 - y) * kSize, 3);
  };

  // 1. The two pieces sharing the top strip, in both assignments: this piece's top mask plus
  //    the neighbour's bottom mask (the top mask turned 180 degrees, offset by the pitch) must
  //    cover every point exactly once. Sampled on a grid finer than the pixels and not aligned
  //    with them, as the pieces are on screen.
  const double step = 0.37 / kSize;
  struct Pair {
    const char* name;
    const Image& mine;
    const Image& theirs;
  };
  for (const Pair& pair :
       {Pair{"in below, out above", in, out}, Pair{"out below, in above", out, in}}) {
    double worst = 0, gap = 0, overlap = 0, worstAway = 0;
    for (double y = kPitch; y <= 1.0; y += step)
      for (double x = 0; x <= 1.0; x += step) {
        float mine = sample(pair.mine, x, y),
              theirs = sample(pair.theirs, 1.0 - x, 1.0 + kPitch - y);
        double error = mine + theirs - 1.0;
        worst = std::max(worst, std::abs(error));
        gap += std::max(0.0, -error);
        overlap += std::max(0.0, error);
        // Away from the edges the sum must be exact up to 8-bit rounding.
        auto partial = [](float a) { return a > 0.002f && a < 0.998f; };
        if (!partial(mine) && !partial(theirs)) worstAway = std::max(worstAway, std::abs(error));
      }
    // Bilinear sampling of a 1.5 px linear ramp is off by up to 1/6 near its ends, and the two
    // pieces' samples fall at different phases, so inside the edge band the sum may stray by
    // some hundredths; anywhere else it must be exact. Gap and overlap are areas in pixels.
    double area = step * step * kSize * kSize;
    std::printf(
        "  strip, %s: max |sum - 1| = %.4f (%.4f off the edge), gap %.2f px^2, overlap %.2f px^2\n",
        pair.name, worst, worstAway, gap * area, overlap * area);
    if (worst > 0.1) fail("coverage of the shared strip deviates from 1 beyond anti-aliasing");
    if (worstAway > 2.5 / 255) fail("coverage of the shared strip deviates from 1 off the edge");
    if (gap * area > 0.1 * kSize || overlap * area > 0.1 * kSize)
      fail("gap or overlap in the shared strip");
  }

  // 2. Both shapes stay inside the strip: below it both masks keep everything; above the dip's
  //    mirror `in` keeps nothing; the knob never reaches the rectangle's edge; the border is
  //    the plain cut line; and the knob and the blank stay clear of the side strips, where the
  //    side masks cut.
  const double dip = Knob{}.dip;
  double knobTop = 0, blankBottom = 1;
  for (int j = 0; j < kSize; ++j)
    for (int i = 0; i < kSize; ++i) {
      Vec2 p = PixelCentre(i, j);
      float a_in = in.Alpha(i, j), a_out = out.Alpha(i, j);
      if (std::abs(p.y - kCut) > 1.0 / kSize && border.Alpha(i, j) != (p.y < kCut ? 1.0f : 0.0f))
        fail("border is not the straight cut line");
      if (p.y < kPitch && (a_in != 1.0f || a_out != 1.0f)) fail("a mask cuts below the strip");
      if (p.y > kCut + dip + 1.0 / kSize && a_in != 0.0f) fail("in keeps something above the dip");
      if (p.y < kCut - dip - 1.0 / kSize && a_out != 1.0f) fail("out cuts below the dip");
      if (j == 0 && a_out != 0.0f) fail("the knob reaches the rectangle's edge");
      bool side = p.x < kOverlap || p.x > 1.0 - kOverlap;
      if (side && std::abs(p.y - kCut) > 1.0 / kSize &&
          (a_in != (p.y < kCut) || a_out != (p.y < kCut)))
        fail("knob or blank reaches into a side strip");
      if (out.Alpha(i, j) != out.Alpha(kSize - 1 - i, j)) fail("out is not symmetric");
      if (a_out >= 0.5f) knobTop = std::max(knobTop, p.y);
      if (a_in < 0.5f) blankBottom = std::min(blankBottom, p.y);
    }
  std::printf("  knob crown at y = %.4f (depth %.4f of the piece), blank bottom at y = %.4f\n",
              knobTop, knobTop - kCut, blankBottom);

  // 3. The knob is a knob: its head is wider than the narrowest part of the neck below it.
  //    Widths of the knob's rows from the crown down to the bottom of the dip: the run of kept
  //    pixels around the knob's axis (below the cut line the dip separates it from the body).
  std::vector<double> widths;
  for (int j = 0; PixelCentre(0, j).y > kCut - dip + 2.0 / kSize; ++j) {
    double w = 0;
    for (int i = kSize / 2; i < kSize && out.Alpha(i, j) >= 0.5f; ++i)
      w += out.Alpha(i, j);
    for (int i = kSize / 2 - 1; i >= 0 && out.Alpha(i, j) >= 0.5f; --i)
      w += out.Alpha(i, j);
    widths.push_back(w / kSize);
  }
  // The neck is the row whose width is smallest compared with the widest row above it.
  double neck = 1, head = 0, above = 0;
  for (double w : widths) {
    above = std::max(above, w);
    if (w > 0 && above / w > head / neck) neck = w, head = above;
  }
  std::printf("  knob neck width %.4f, head width %.4f\n", neck, head);
  if (!(head > neck * 1.4)) fail("the head is not clearly wider than the neck");

  for (const std::string& f : failures)
    std::printf("  FAIL: %s\n", f.c_str());
  std::printf(failures.empty() ? "masks: OK\n" : "masks: FAILED\n");
  return failures.empty();
}

}  // namespace art
