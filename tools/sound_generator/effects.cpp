#include "effects.h"

#include <array>

#include "instruments.h"

namespace sg {
namespace {

// Area of a half-sine pulse of `width` seconds, in samples: dividing a mode bank's output by it
// makes the mode amplitudes independent of how soft the strike is.
double PulseArea(double width) {
  return width * kRate * 2.0 / kPi;
}

// The table and the room around it: a few quiet, dulled copies within the first 30 ms, which
// place a dry strike on a surface without a reverb tail.
void AddTableReflections(Mono& x) {
  struct Tap {
    double ms;
    double gain;
  };
  static constexpr std::array<Tap, 5> kTaps = {
      {{5.3, 0.20}, {9.7, 0.14}, {16.1, 0.09}, {23.9, 0.06}, {31.0, 0.035}}};
  Mono wet(x.size(), 0.0f);
  for (const Tap& tap : kTaps) {
    const std::size_t d = Samples(tap.ms / 1000.0);
    for (std::size_t i = d; i < x.size(); ++i)
      wet[i] += static_cast<float>(tap.gain * x[i - d]);
  }
  OnePole dull(2500.0);
  for (std::size_t i = 0; i < x.size(); ++i)
    x[i] += static_cast<float>(dull.Process(wet[i]));
}

// Common ending of a short effect: take out the offset a one-sided strike leaves, round off any
// remaining highs, end on silence, set the peak.
void Finish(Mono& x, double lowpass, double fade) {
  Biquad offset = Biquad::Highpass(60.0, 0.707);
  Biquad soften = Biquad::Lowpass(lowpass, 0.707);
  for (float& v : x)
    v = static_cast<float>(soften.Process(offset.Process(v)));
  FadeOutEnd(x, fade);
  Scale(x, DbToGain(kEffectPeakDb) / Peak(x));
}

}  // namespace

Mono MakeButtonClick() {
  // A small hardwood key tapped with a fingertip: free-bar mode ratios (1 : 2.76 : 5.40) with
  // the highs damped fastest, as in wood, plus the low knock of the board beneath it.
  constexpr double kWidth = 0.00035;
  std::array<Mode, 4> modes = {Mode(1040.0, 0.008, 1.0), Mode(2870.0, 0.003, 0.45),
                               Mode(5620.0, 0.0012, 0.12), Mode(310.0, 0.009, 0.55)};
  Random rng(0xB077'0C11ull);
  OnePole grain(3000.0);
  Mono out(Samples(0.09));
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    // The fingertip's contact, with a trace of noise for the grain of the wood.
    const double fibre = grain.Process(rng.Bipolar()) * Rise(t, 0.0002) * std::exp(-t / 0.0015);
    const double force = ContactPulse(t, 0.0, kWidth) + 0.4 * fibre;
    double y = 0.0;
    for (Mode& m : modes)
      y += m.Process(force);
    out[i] = static_cast<float>(y / PulseArea(kWidth) + 0.05 * fibre);
  }
  AddTableReflections(out);
  Finish(out, 7000.0, 0.02);
  return out;
}

Mono MakePieceUp() {
  // Lifting a card piece off felt: a short airy brush whose band rises as the piece leaves the
  // surface, a light tap of its edge that lifts a little in pitch, and a faint low release.
  Random rng(0x0011'F7EDull);
  Biquad brush;
  Biquad brushAgain;
  Biquad brushTop = Biquad::Lowpass(5000.0, 0.707);
  double tapPhase = 0.0;
  double overtonePhase = 0.0;
  Mono out(Samples(0.16));
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    if (i % 16 == 0) {
      const double centre = 650.0 * std::pow(2600.0 / 650.0, std::min(1.0, t / 0.12));
      brush.SetBandpass(centre, 1.3);
      brushAgain.SetBandpass(centre, 1.3);
    }
    const double airEnv = Rise(t, 0.012) * (t < 0.012 ? 1.0 : std::exp(-(t - 0.012) / 0.025));
    const double air = brushTop.Process(brushAgain.Process(brush.Process(rng.Bipolar()))) * airEnv;

    const double tapFreq = 1180.0 * std::pow(2.0, (3.5 / 12.0) * (1.0 - std::exp(-t / 0.03)));
    tapPhase += tapFreq / kRate;
    overtonePhase += 2.76 * tapFreq / kRate;
    const double tap =
        Rise(t, 0.0015) * (std::exp(-t / 0.022) * std::sin(kTwoPi * tapPhase) +
                           0.22 * std::exp(-t / 0.007) * std::sin(kTwoPi * overtonePhase));

    const double release = Rise(t, 0.002) * std::exp(-t / 0.012) * std::sin(kTwoPi * 210.0 * t);
    out[i] = static_cast<float>(3.0 * air + 0.6 * tap + 0.25 * release);
  }
  AddTableReflections(out);
  Finish(out, 8000.0, 0.03);
  return out;
}

Mono MakePieceDown() {
  // A card piece set down on a wooden board through felt: the board's modes struck by a short
  // contact, a thump whose pitch sags as the impact spreads, a crisp edge snap, a dull puff of
  // air pressed out from under the card, and a faint second touch as it settles.
  constexpr double kWidth = 0.0006;
  std::array<Mode, 4> wood = {Mode(520.0, 0.030, 1.0), Mode(1370.0, 0.013, 0.75),
                              Mode(2740.0, 0.0055, 0.3), Mode(4350.0, 0.0025, 0.12)};
  Random rng(0xD0D0'5EA7ull);
  Biquad snapHigh = Biquad::Highpass(1800.0, 0.707);
  Biquad snapLow = Biquad::Lowpass(7000.0, 0.707);
  OnePole puffLow(700.0);
  double bodyPhase = 0.0;
  Mono out(Samples(0.22));
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double force = ContactPulse(t, 0.0, kWidth) + 0.18 * ContactPulse(t, 0.0155, 0.0004);
    double board = 0.0;
    for (Mode& m : wood)
      board += m.Process(force);
    board /= PulseArea(kWidth);

    bodyPhase += (140.0 + 80.0 * std::exp(-t / 0.010)) / kRate;
    const double thump = Rise(t, 0.0008) * std::exp(-t / 0.040) * std::sin(kTwoPi * bodyPhase);

    const double snap =
        snapLow.Process(snapHigh.Process(rng.Bipolar())) * Rise(t, 0.0002) * std::exp(-t / 0.0025);
    const double puff = puffLow.Process(rng.Bipolar()) * Rise(t, 0.001) * std::exp(-t / 0.016);

    out[i] = static_cast<float>(board + 0.35 * thump + 0.9 * snap + 1.2 * puff);
  }
  AddTableReflections(out);
  Finish(out, 9000.0, 0.04);
  return out;
}

Stereo MakePuzzleComplete() {
  // A rising F-major arpeggio on the chime that lands on a spread chord over a warm low tone,
  // two quiet sparkles above it, all in a small warm room. F major is the music's key, so the
  // fanfare sits on top of whatever bar is playing.
  constexpr double kLength = 2.2;
  Random rng(0xF4'F4'2E00ull);
  Stereo dry(Samples(kLength));

  struct Strike {
    double time;
    int midi;
    double velocity;
    double pan;
  };
  static constexpr std::array<Strike, 10> kStrikes = {{
      {0.000, 72, 0.70, -0.30},  // C5
      {0.095, 77, 0.75, -0.10},  // F5
      {0.190, 81, 0.80, 0.10},   // A5
      {0.285, 84, 0.85, 0.30},   // C6
      {0.420, 77, 0.80, -0.35},  // the chord, lightly strummed upwards
      {0.428, 81, 0.80, -0.10},
      {0.436, 84, 0.85, 0.10},
      {0.444, 89, 0.90, 0.35},   // F6
      {0.640, 93, 0.32, 0.45},   // A6 sparkle
      {0.780, 96, 0.26, -0.45},  // C7 sparkle
  }};
  for (const Strike& s : kStrikes) {
    const double length = kLength - s.time;
    MixInto(dry, Chime(MidiToHz(s.midi), s.velocity, length, rng), Samples(s.time), 0.5, s.pan);
  }

  // Warm ground under the final chord: F3, C4 and F4 on the pad's darker side.
  PadShape warm;
  warm.attack = 0.06;
  warm.hold = 0.5;
  warm.release = kLength - 0.42 - 0.5;
  const std::array<int, 3> kGround = {53, 60, 65};
  for (std::size_t k = 0; k < kGround.size(); ++k) {
    warm.phase = 0.25 * static_cast<double>(k);
    const Mono tone = PadVoice(MidiToHz(kGround[k]), warm, [](double) { return 0.25; });
    MixInto(dry, tone, Samples(0.42), 0.16, -0.2 + 0.2 * static_cast<double>(k));
  }

  Reverb room(0.8, 0.78, 0.35, 0.012);
  const Stereo send = dry;
  AddReverb(dry, send, room, 0.45);
  FadeOutEnd(dry, 0.35);
  Scale(dry, DbToGain(kEffectPeakDb) / Peak(dry));
  return dry;
}

}  // namespace sg
