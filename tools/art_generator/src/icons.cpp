// Line icons: white strokes with round caps and joins on a transparent background.
//
// Designed on a 24-unit grid (48 px design size, 3 px strokes = 1.5 units) and rendered at 4x,
// 192 x 192 with 12 px strokes. A stroke is everything within half its width of a polyline, so
// ends and corners come out round by construction.
#include <numbers>
#include <utility>

#include "art.h"

namespace art {
namespace {

constexpr int kSize = 192;
// Evaluates to 8, so one design unit spans 8 output pixels.
constexpr double kScale = kSize / 24.0;  // pixels per design unit
constexpr double kHalfStroke = 0.75;     // design units
constexpr double kPi = std::numbers::pi;

using Polyline = std::vector<Vec2>;

// `name` becomes the PNG's file stem, and the contact sheet looks icons up by it. `strokes` are
// centre lines in design units; their order has no effect on the image.
struct Icon {
  std::string name;
  std::vector<Polyline> strokes;
};

// Arc points around c, from angle a0 to a1 in radians (y down, so positive turns clockwise).
Polyline Arc(Vec2 c, double r, double a0, double a1) {
  // Chords come out about 1/6 unit long: a full circle of radius 3 gets 113 steps. The minimum of
  // 8 serves short arcs such as the gear's valleys, which would get 5.
  int steps = std::max(8, static_cast<int>(std::abs(a1 - a0) * r * 6));
  Polyline p;
  // Runs to `steps` inclusive so both end points are present and joined paths meet exactly where
  // expected. With a1 < a0 the arc runs anticlockwise, as the bin's lower corners need.
  for (int i = 0; i <= steps; ++i) {
    double t = a0 + (a1 - a0) * i / steps;
    p.push_back({c.x + r * std::cos(t), c.y + r * std::sin(t)});
  }
  return p;
}
Polyline Circle(Vec2 c, double r) {
  return Arc(c, r, 0, 2 * kPi);
}

// Closed outline of a rounded rectangle from (x0, y0) to (x1, y1).
Polyline RoundRect(double x0, double y0, double x1, double y1, double r) {
  // Only the corners are generated, clockwise from the top right. The straight sides are the
  // segments between one arc's end and the next one's start, so r must not exceed half the shorter
  // side.
  Polyline p;
  auto corner = [&](Vec2 c, double a) {
    Polyline q = Arc(c, r, a, a + kPi / 2);
    p.insert(p.end(), q.begin(), q.end());
  };
  corner({x1 - r, y0 + r}, -kPi / 2);
  corner({x1 - r, y1 - r}, 0);
  corner({x0 + r, y1 - r}, kPi / 2);
  corner({x0 + r, y0 + r}, kPi);
  p.push_back(p.front());
  return p;
}

// Consecutive parts are linked by a straight segment, so a one-point part serves as the end of a
// line.
Polyline Join(std::initializer_list<Polyline> parts) {
  Polyline p;
  for (const Polyline& part : parts)
    p.insert(p.end(), part.begin(), part.end());
  return p;
}

// Repeats the first point, since Render does not link the last point back to it. The polyline must
// not be empty.
Polyline Closed(Polyline p) {
  p.push_back(p.front());
  return p;
}

// Angles are in radians, with the first tooth pointing up. Flanks are the segments linking tip and
// valley arcs. Keep rootHalf below half the pitch or the valleys run backwards: 8 teeth give a
// pitch of 0.785, leaving 0.785 - 2 * 0.33 = 0.125 for each valley.
Polyline Gear(Vec2 c, int teeth, double outer, double root, double tipHalf, double rootHalf) {
  Polyline p;
  const double pitch = 2 * kPi / teeth;
  for (int k = 0; k < teeth; ++k) {
    double a = k * pitch - kPi / 2;
    Polyline tip = Arc(c, outer, a - tipHalf, a + tipHalf);
    Polyline valley = Arc(c, root, a + rootHalf, a + pitch - rootHalf);
    p.insert(p.end(), tip.begin(), tip.end());
    p.insert(p.end(), valley.begin(), valley.end());
  }
  p.push_back(p.front());
  return p;
}

std::vector<Icon> Icons() {
  std::vector<Icon> icons;
  icons.push_back({"settings", {Gear({12, 12}, 8, 10, 7.4, 0.2, 0.33), Circle({12, 12}, 3)}});
  icons.push_back({"arrow_left", {{{19, 12}, {5, 12}}, {{11, 18}, {5, 12}, {11, 6}}}});
  icons.push_back({"arrow_right", {{{5, 12}, {19, 12}}, {{13, 6}, {19, 12}, {13, 18}}}});
  icons.push_back({"zoom_in",
                   {Circle({10.5, 10.5}, 7),
                    {{15.5, 15.5}, {20.5, 20.5}},
                    {{10.5, 7.5}, {10.5, 13.5}},
                    {{7.5, 10.5}, {13.5, 10.5}}}});
  icons.push_back(
      {"zoom_out",
       {Circle({10.5, 10.5}, 7), {{15.5, 15.5}, {20.5, 20.5}}, {{7.5, 10.5}, {13.5, 10.5}}}});
  icons.push_back({"delete",
                   {{{3.5, 6}, {20.5, 6}},
                    Join({{{9, 6}},
                          Arc({10.5, 4}, 1.5, kPi, 1.5 * kPi),
                          Arc({13.5, 4}, 1.5, 1.5 * kPi, 2 * kPi),
                          {{15, 6}}}),
                    Join({{{5.5, 6}},
                          Arc({8, 18.5}, 2, kPi * 0.97, kPi / 2),
                          Arc({16, 18.5}, 2, kPi / 2, kPi * 0.03),
                          {{18.5, 6}}}),
                    {{10, 10.5}, {10, 16.5}},
                    {{14, 10.5}, {14, 16.5}}}});
  icons.push_back({"play", {Closed({{7, 4.5}, {19.5, 12}, {7, 19.5}})}});
  icons.push_back(
      {"back",
       {{{9, 14}, {4, 9}, {9, 4}}, Join({{{4, 9}}, Arc({16, 13}, 4, -kPi / 2, 0), {{20, 20}}})}});
  icons.push_back({"close", {{{6, 6}, {18, 18}}, {{18, 6}, {6, 18}}}});
  // Four corners pushed out to the screen's edges.
  icons.push_back({"fullscreen",
                   {{{4, 9}, {4, 4}, {9, 4}},
                    {{15, 4}, {20, 4}, {20, 9}},
                    {{20, 15}, {20, 20}, {15, 20}},
                    {{9, 20}, {4, 20}, {4, 15}}}});
  icons.push_back({"check", {{{20, 6.5}, {9.5, 17}, {4, 11.5}}}});
  icons.push_back(
      {"music", {{{9, 18}, {9, 5}, {21, 3}, {21, 16}}, Circle({6, 18}, 3), Circle({18, 16}, 3)}});
  icons.push_back({"sound",
                   {Closed({{11, 5}, {6, 9}, {2.5, 9}, {2.5, 15}, {6, 15}, {11, 19}}),
                    Arc({12, 12}, 4.5, -kPi / 4, kPi / 4), Arc({12, 12}, 9, -kPi / 4, kPi / 4)}});
  icons.push_back({"timer",
                   {Circle({12, 13.5}, 8),
                    {{12, 13.5}, {12, 9}},
                    {{10, 2.5}, {14, 2.5}},
                    {{12, 2.5}, {12, 5.5}},
                    {{18.2, 6.8}, {19.6, 5.4}}}});
  icons.push_back({"image",
                   {RoundRect(3, 4, 21, 20, 2.5),
                    Circle({8.5, 9}, 1.6),
                    {{3.5, 17.5}, {9, 12}, {13.5, 16.5}, {16, 14}, {20.5, 18.5}}}});
  icons.push_back({"gallery",
                   {RoundRect(7, 7.5, 21, 20.5, 2.2),
                    {{7.5, 18.5}, {11.5, 14.5}, {14.5, 17.5}, {16.5, 15.5}, {20.5, 19.5}},
                    Circle({11.5, 11.3}, 1.3),
                    Join({{{3.5, 17}}, Arc({5.7, 5.7}, 2.2, kPi, 1.5 * kPi), {{17, 3.5}}})}});
  // A board cut into a grid of pieces: more, smaller pieces.
  icons.push_back({"grid",
                   {RoundRect(3, 3, 21, 21, 2.5),
                    {{9, 3.5}, {9, 20.5}},
                    {{15, 3.5}, {15, 20.5}},
                    {{3.5, 9}, {20.5, 9}},
                    {{3.5, 15}, {20.5, 15}}}});
  // A screen whose tray, the strip of pieces along its bottom, takes half of it.
  icons.push_back({"tray",
                   {RoundRect(3, 4, 21, 20, 2.5),
                    {{3.5, 11}, {20.5, 11}},
                    Circle({7.5, 15.5}, 0.9),
                    Circle({12, 15.5}, 0.9),
                    Circle({16.5, 15.5}, 0.9)}});
  // A ball with the short lines of its trail behind it.
  icons.push_back({"motion",
                   {Circle({15.5, 12}, 5),
                    {{3, 8.5}, {7.5, 8.5}},
                    {{2, 12}, {7.5, 12}},
                    {{3, 15.5}, {7.5, 15.5}}}});
  // A painter's palette: a round board with a bite for the thumb and four dabs of paint.
  icons.push_back({"palette",
                   {Closed(Join({Arc({12, 12}, 9, 0.15 * kPi, 1.95 * kPi),
                                 Arc({21.56, 13.51}, 3, 4.487, 2.108)})),
                    Circle({7.5, 9.5}, 1.2), Circle({11.5, 6.5}, 1.2), Circle({16, 8}, 1.2),
                    Circle({8, 14.5}, 1.2)}});
  // A phone shaking: its outline between two short wave marks.
  icons.push_back({"vibration",
                   {RoundRect(8, 3, 16, 21, 2),
                    {{4.5, 8}, {2.5, 10}, {4.5, 12}, {2.5, 14}, {4.5, 16}},
                    {{19.5, 8}, {21.5, 10}, {19.5, 12}, {21.5, 14}, {19.5, 16}}}});
  return icons;
}

Image Render(const Icon& icon) {
  std::vector<std::pair<Vec2, Vec2>> segments;
  for (const Polyline& line : icon.strokes) {
    // The loop below yields no segment for a single point, so it is entered as a zero-length one.
    if (line.size() == 1) segments.push_back({line[0], line[0]});
    for (size_t i = 0; i + 1 < line.size(); ++i)
      segments.push_back({line[i], line[i + 1]});
  }
  Image image(kSize, kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      Vec2 p{(x + 0.5) / kScale, (y + 0.5) / kScale};
      double d = 1e9;
      // Taking the nearest segment merges all strokes into one shape, so crossings do not add up.
      for (const auto& [a, b] : segments)
        d = std::min(d, SegmentDistance(p, a, b));
      // Negative inside the stroke, scaled to pixels: on the centre line it is (0 - 0.75) * 8 =
      // -6. Only alpha is written here.
      image.At(x, y)[3] = Coverage((d - kHalfStroke) * kScale);
    }
  return image;
}

}  // namespace

bool WriteIcons(const std::string& directory) {
  bool ok = true;
  for (const Icon& icon : Icons())
    ok = WritePng(Render(icon), directory + "/" + icon.name + ".png") && ok;
  return ok;
}

}  // namespace art
