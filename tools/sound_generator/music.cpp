#include "music.h"

#include <array>
#include <cstdio>

#include "instruments.h"

namespace sg {
namespace {

constexpr double kBeat = 60.0 / kMusicBpm;
constexpr double kBar = 4.0 * kBeat;
constexpr double kLoopSeconds = kBar * kMusicBars;

struct Chord {
  int bass;
  std::array<int, 4> pad;  // voiced close around middle C so each change moves little
};

constexpr Chord kFmaj7 = {41, {53, 57, 60, 64}};
constexpr Chord kFoverA = {45, {53, 57, 60, 64}};
constexpr Chord kAm7 = {45, {55, 57, 60, 64}};
constexpr Chord kBbmaj9 = {46, {50, 53, 57, 60}};
constexpr Chord kC7sus4 = {48, {53, 55, 58, 60}};
constexpr Chord kCadd9 = {48, {52, 55, 60, 62}};
constexpr Chord kDm7 = {38, {53, 57, 60, 62}};
constexpr Chord kGm7 = {43, {53, 55, 58, 62}};

// Four eight-bar sections: a quiet opening, the theme with a moving harp underneath, a middle
// section where the electric piano sings lower, and the theme's return thinning out. The last bar
// is a suspended dominant, which resolves into the first bar when the loop repeats.
constexpr std::array<Chord, kMusicBars> kProgression = {
    kFmaj7,  kAm7,    kBbmaj9, kC7sus4, kFmaj7,  kDm7,    kGm7, kC7sus4,  // opening
    kFmaj7,  kAm7,    kBbmaj9, kC7sus4, kDm7,    kBbmaj9, kGm7, kCadd9,   // theme
    kDm7,    kBbmaj9, kFoverA, kCadd9,  kDm7,    kBbmaj9, kGm7, kAm7,     // middle
    kBbmaj9, kFoverA, kGm7,    kFmaj7,  kBbmaj9, kAm7,    kGm7, kC7sus4,  // return
};

struct Note {
  int bar;      // 1-based
  double beat;  // onset within the bar
  int midi;
  double beats;  // written length
};

// Melody on the harp (opening, theme and return) and on the electric piano (middle section).
constexpr int kF4 = 65, kG4 = 67, kA4 = 69, kBb4 = 70, kC5 = 72, kD5 = 74, kE5 = 76, kF5 = 77,
              kG5 = 79, kA5 = 81;

constexpr Note kHarpMelody[] = {
    // Opening: a few single notes, mostly space.
    {1, 2.0, kC5, 2.0},
    {2, 0.0, kE5, 2.0},
    {3, 1.0, kD5, 3.0},
    {4, 2.0, kC5, 2.0},
    // The first phrase, ending open on the dominant.
    {5, 0.0, kA4, 1.0},
    {5, 1.0, kC5, 1.0},
    {5, 2.0, kE5, 1.5},
    {5, 3.5, kD5, 0.5},
    {6, 0.0, kC5, 1.5},
    {6, 1.5, kA4, 0.5},
    {6, 2.0, kD5, 2.0},
    {7, 0.0, kBb4, 1.0},
    {7, 1.0, kD5, 1.0},
    {7, 2.0, kF5, 1.5},
    {7, 3.5, kE5, 0.5},
    {8, 0.0, kD5, 1.0},
    {8, 1.0, kC5, 3.0},
    // The theme: the same opening gesture, climbing further this time.
    {9, 0.0, kA4, 1.0},
    {9, 1.0, kC5, 1.0},
    {9, 2.0, kE5, 1.5},
    {9, 3.5, kF5, 0.5},
    {10, 0.0, kG5, 1.5},
    {10, 1.5, kE5, 0.5},
    {10, 2.0, kC5, 2.0},
    {11, 0.0, kD5, 1.0},
    {11, 1.0, kF5, 1.0},
    {11, 2.0, kA5, 2.0},
    {12, 0.0, kG5, 1.0},
    {12, 1.0, kF5, 1.0},
    {12, 2.0, kG5, 2.0},
    {13, 0.0, kF5, 1.5},
    {13, 1.5, kE5, 0.5},
    {13, 2.0, kD5, 2.0},
    {14, 0.0, kD5, 1.0},
    {14, 1.0, kC5, 1.0},
    {14, 2.0, kA4, 2.0},
    {15, 0.0, kBb4, 1.0},
    {15, 1.0, kD5, 1.0},
    {15, 2.0, kG5, 1.5},
    {15, 3.5, kF5, 0.5},
    {16, 0.0, kE5, 3.0},
    {16, 3.0, kD5, 1.0},
    // The return: the theme's contour again, descending to rest.
    {25, 0.0, kF5, 1.5},
    {25, 1.5, kD5, 0.5},
    {25, 2.0, kC5, 2.0},
    {26, 0.0, kC5, 1.0},
    {26, 1.0, kA4, 1.0},
    {26, 2.0, kE5, 2.0},
    {27, 0.0, kD5, 1.5},
    {27, 1.5, kF5, 0.5},
    {27, 2.0, kG5, 2.0},
    {28, 0.0, kE5, 1.0},
    {28, 1.0, kC5, 1.0},
    {28, 2.0, kA4, 2.0},
    {29, 0.0, kD5, 2.0},
    {29, 2.0, kF5, 2.0},
    {30, 0.0, kE5, 3.0},
    {30, 3.0, kC5, 1.0},
    {31, 0.0, kD5, 4.0},
};

constexpr Note kPianoMelody[] = {
    {17, 0.0, kF4, 1.0}, {17, 1.0, kA4, 1.0}, {17, 2.0, kC5, 2.0}, {18, 0.0, kD5, 3.0},
    {18, 3.0, kC5, 1.0}, {19, 0.0, kA4, 2.0}, {19, 2.0, kC5, 1.0}, {19, 3.0, kA4, 1.0},
    {20, 0.0, kG4, 4.0}, {21, 0.0, kF4, 1.0}, {21, 1.0, kA4, 1.0}, {21, 2.0, kD5, 2.0},
    {22, 0.0, kF5, 2.0}, {22, 2.0, kD5, 1.0}, {22, 3.0, kC5, 1.0}, {23, 0.0, kBb4, 2.0},
    {23, 2.0, kD5, 2.0}, {24, 0.0, kC5, 2.0}, {24, 2.0, kE5, 2.0},
};

// Broken-chord figures for the low harp, in eighth-note slots; each entry picks a pad voice
// (0 lowest) and -1 is a rest.
using Figure = std::array<int, 8>;
constexpr Figure kWalking = {0, -1, 2, -1, 3, -1, 2, -1};
constexpr Figure kRolling = {0, 2, 1, 3, 2, 1, -1, -1};
constexpr Figure kFlowing = {-1, 1, 2, 3, -1, 2, 1, -1};
constexpr Figure kRocking = {0, 3, 2, -1, 1, 3, -1, 2};
constexpr Figure kSparse = {0, -1, -1, 2, -1, -1, 3, -1};

double BarStart(int bar) {
  return (bar - 1) * kBar;
}

// Onset frame of a time in the loop, wrapped into it (a note nudged before the start belongs at
// the end).
std::size_t LoopFrame(double seconds) {
  const long long frame = std::llround(seconds * kRate);
  const long long n = static_cast<long long>(kMusicFrames);
  return static_cast<std::size_t>(((frame % n) + n) % n);
}

// Lets a plucked note sound for `hold` seconds and then damps it, as a hand on the string would.
void Damp(Mono& note, double hold, double release) {
  const std::size_t end = std::min(note.size(), Samples(hold + release));
  note.resize(end);
  for (std::size_t i = 0; i < note.size(); ++i) {
    note[i] = static_cast<float>(note[i] * Fall(static_cast<double>(i) / kRate, hold, release));
  }
}

// The pad brightens and darkens twice over the loop, slowly enough to be felt rather than heard.
double PadBrightness(double seconds) {
  return 0.28 + 0.3 * (0.5 - 0.5 * std::cos(kTwoPi * 2.0 * seconds / kLoopSeconds));
}

struct Bus {
  Stereo dry{kMusicFrames};
  Stereo send{kMusicFrames};
};

// Adds a finished stem to the dry mix and the reverb send, and reports its level.
void AddStem(Bus& bus, const Stereo& stem, double send, const char* name) {
  std::fprintf(stderr, "  music stem %-6s RMS %6.1f dBFS\n", name, ToDb(Rms(stem)));
  for (std::size_t i = 0; i < kMusicFrames; ++i) {
    bus.dry.left[i] += stem.left[i];
    bus.dry.right[i] += stem.right[i];
    bus.send.left[i] += static_cast<float>(stem.left[i] * send);
    bus.send.right[i] += static_cast<float>(stem.right[i] * send);
  }
}

void PlayPad(Bus& bus) {
  Random rng(0x9AD0'0001ull);
  Stereo stem(kMusicFrames);
  static constexpr std::array<double, 3> kDetuneCents = {-6.0, 0.0, 6.0};
  static constexpr std::array<double, 3> kSpread = {-0.55, 0.0, 0.55};
  for (int bar = 1; bar <= kMusicBars; ++bar) {
    const Chord& chord = kProgression[bar - 1];
    // Sound a little ahead of the bar line so the slow swell arrives on the beat.
    const double start = BarStart(bar) - 0.15;
    const double level = (bar >= 17 && bar <= 24) ? 0.85 : 1.0;
    for (std::size_t v = 0; v < chord.pad.size(); ++v) {
      for (std::size_t d = 0; d < kDetuneCents.size(); ++d) {
        PadShape shape;
        shape.attack = 1.4;
        shape.hold = kBar + 0.15;
        shape.release = 2.6;
        shape.phase = rng.Uniform();
        shape.driftRate = rng.Range(0.06, 0.16);
        const double freq = MidiToHz(chord.pad[v]) * std::pow(2.0, kDetuneCents[d] / 1200.0);
        const Mono voice =
            PadVoice(freq, shape, [start](double t) { return PadBrightness(start + t); });
        const double pan =
            std::clamp(kSpread[d] + 0.12 * (static_cast<double>(v) - 1.5), -1.0, 1.0);
        MixInto(stem, voice, LoopFrame(start), 0.043 * level, pan, true);
      }
    }
  }
  AddStem(bus, stem, 0.35, "pad");
}

void PlayBass(Bus& bus) {
  Random rng(0xBA55'0002ull);
  Stereo stem(kMusicFrames);
  for (int bar = 1; bar <= kMusicBars; ++bar) {
    const Chord& chord = kProgression[bar - 1];
    const double start = BarStart(bar);
    MixInto(stem, SoftBass(MidiToHz(chord.bass), 0.8, kBar - 0.2), LoopFrame(start), 0.26, 0.0,
            true);
    // Through the theme and the middle, now and then a softer fifth on the fourth beat.
    if (bar >= 9 && bar <= 28 && rng.Uniform() < 0.4) {
      MixInto(stem, SoftBass(MidiToHz(chord.bass + 7), 0.45, 0.6 * kBeat),
              LoopFrame(start + 3.0 * kBeat), 0.26, 0.0, true);
    }
  }
  AddStem(bus, stem, 0.12, "bass");
}

void PlayHarpMelody(Bus& bus) {
  Random rng(0x4A2F'0003ull);
  Stereo stem(kMusicFrames);
  for (const Note& note : kHarpMelody) {
    const double onset = BarStart(note.bar) + note.beat * kBeat + rng.Range(-0.012, 0.012);
    const bool strong = note.beat == 0.0 || note.beat == 2.0;
    const double velocity = (strong ? 0.78 : 0.66) + rng.Range(-0.05, 0.05);
    Mono sound = Pluck(MidiToHz(note.midi), velocity, 2.8, 0.3, rng);
    Damp(sound, note.beats * kBeat + 0.35, 0.5);
    MixInto(stem, sound, LoopFrame(onset), 2.4, 0.15, true);
  }
  AddStem(bus, stem, 0.45, "harp");
}

void PlayPianoMelody(Bus& bus) {
  Random rng(0xE1EC'0004ull);
  Stereo stem(kMusicFrames);
  for (const Note& note : kPianoMelody) {
    const double onset = BarStart(note.bar) + note.beat * kBeat + rng.Range(-0.012, 0.012);
    const double velocity = 0.62 + rng.Range(-0.05, 0.05);
    const Mono sound = ElectricPiano(MidiToHz(note.midi), velocity, note.beats * kBeat + 0.1);
    MixInto(stem, sound, LoopFrame(onset), 0.42, -0.1, true);
  }
  AddStem(bus, stem, 0.4, "piano");
}

void PlayLowHarp(Bus& bus) {
  Random rng(0x10A2'0005ull);
  Stereo stem(kMusicFrames);
  for (int bar = 9; bar <= 30; ++bar) {
    const Chord& chord = kProgression[bar - 1];
    const Figure* figure = nullptr;
    if (bar <= 16) {
      figure = rng.Uniform() < 0.6 ? &kWalking : &kRolling;
    } else if (bar <= 24) {
      figure = rng.Uniform() < 0.5 ? &kFlowing : &kRocking;
    } else {
      figure = rng.Uniform() < 0.5 ? &kSparse : &kWalking;
    }
    for (std::size_t slot = 0; slot < figure->size(); ++slot) {
      const int voice = (*figure)[slot];
      if (voice < 0) continue;
      const double onset =
          BarStart(bar) + 0.5 * static_cast<double>(slot) * kBeat + rng.Range(-0.01, 0.01);
      const double velocity = (slot % 4 == 0 ? 0.5 : 0.4) + rng.Range(-0.06, 0.06);
      Mono sound =
          Pluck(MidiToHz(chord.pad[static_cast<std::size_t>(voice)]), velocity, 1.8, 0.3, rng);
      Damp(sound, 1.2, 0.4);
      MixInto(stem, sound, LoopFrame(onset), 1.1, -0.35, true);
    }
  }
  AddStem(bus, stem, 0.45, "arp");
}

// Runs a filter over a loop twice and keeps the second pass, so its state at the start is the one
// the end leaves behind.
template <typename Filter>
void FilterLoop(Mono& x, Filter filter) {
  for (float v : x)
    filter.Process(v);
  for (float& v : x)
    v = static_cast<float>(filter.Process(v));
}

// Soft ceiling: untouched below `knee`, approaching `ceiling` smoothly above it.
float Limit(float x, double knee, double ceiling) {
  const double a = std::fabs(x);
  if (a <= knee) return x;
  const double range = ceiling - knee;
  const double y = knee + range * std::tanh((a - knee) / range);
  return static_cast<float>(x < 0.0f ? -y : y);
}

}  // namespace

Stereo MakeMusic() {
  Bus bus;
  PlayPad(bus);
  PlayBass(bus);
  PlayHarpMelody(bus);
  PlayPianoMelody(bus);
  PlayLowHarp(bus);

  // A large, dark room: long enough to blur the plucks into the pad, damped so the tail is warm.
  Reverb hall(1.0, 0.86, 0.45, 0.025);
  Stereo mix = bus.dry;
  AddReverb(mix, bus.send, hall, 0.7, true);

  // Clear the sub-bass and keep the top gentle.
  for (Mono* channel : {&mix.left, &mix.right}) {
    FilterLoop(*channel, Biquad::Highpass(35.0, 0.707));
    FilterLoop(*channel, Biquad::Lowpass(8500.0, 0.707));
  }

  Scale(mix, DbToGain(kMusicRmsDb) / Rms(mix));
  const double knee = DbToGain(kMusicCeilingDb - 3.0);
  const double ceiling = DbToGain(kMusicCeilingDb);
  std::size_t limited = 0;
  for (Mono* channel : {&mix.left, &mix.right}) {
    for (float& v : *channel) {
      if (std::fabs(v) > knee) ++limited;
      v = Limit(v, knee, ceiling);
    }
  }
  std::fprintf(stderr, "  music samples above the limiter knee: %zu\n", limited);
  return mix;
}

}  // namespace sg
