/*
 * Renders single notes as fresh mono buffers at kRate, for callers to mix in place. Pluck
 * recirculates a noise-filled delay line, ElectricPiano modulates a sine's phase, Chime and
 * SoftBass sum sines, and PadVoice cross-fades two tables. Pluck and Chime draw from the caller's
 * Random, so call order and note lengths decide which noise later notes get.
 */
#include "instruments.h"

#include <array>

namespace sg {
namespace {

// One cycle of a sum of harmonics with amplitudes 1 / k^tilt, scaled to unit RMS so that two
// tables of different brightness can be cross-faded without a change of level.
std::vector<float> HarmonicTable(int harmonics, double tilt) {
  constexpr std::size_t kSize = 4096;
  std::vector<double> table(kSize, 0.0);
  double power = 0.0;
  for (int k = 1; k <= harmonics; ++k) {
    const double amp = 1.0 / std::pow(static_cast<double>(k), tilt);
    // A sine of amplitude a has mean square a * a / 2, and over a whole cycle the harmonics'
    // shares simply add.
    power += 0.5 * amp * amp;
    for (std::size_t i = 0; i < kSize; ++i) {
      table[i] += amp * std::sin(kTwoPi * k * static_cast<double>(i) / kSize);
    }
  }
  const double norm = 1.0 / std::sqrt(power);
  std::vector<float> out(kSize + 1);
  for (std::size_t i = 0; i < kSize; ++i)
    out[i] = static_cast<float>(table[i] * norm);
  out[kSize] = out[0];  // guard sample for interpolation
  return out;
}

// `phase` must lie in [0, 1): 0.9999 gives position 4095.59, which blends the last entry with the
// guard, while 1.0 would read beyond it.
double ReadTable(const std::vector<float>& table, double phase) {
  const double pos = phase * static_cast<double>(table.size() - 1);
  const std::size_t i = static_cast<std::size_t>(pos);
  const double frac = pos - static_cast<double>(i);
  return table[i] + frac * (table[i + 1] - table[i]);
}

}  // namespace

Mono Pluck(double freq, double velocity, double ring, double tone, Random& rng) {
  // Loop delay = integer line + 0.5 (the averaging filter) + a fractional allpass part kept in
  // [0.1, 1.1) where the allpass is well behaved.
  const double period = kRate / freq;
  // At 440 Hz the period is 100.23 samples, giving delay 99, frac 0.73 and apCoeff 0.16. The
  // period must be at least 1.6 samples, since the mean and the modulo below divide by delay.
  const std::size_t delay = static_cast<std::size_t>(std::floor(period - 0.6));
  const double frac = period - 0.5 - static_cast<double>(delay);
  const double apCoeff = (1.0 - frac) / (1.0 + frac);
  // The loop makes freq * ring trips in `ring` seconds, so the gains multiply to 0.001 (-60 dB):
  // 440 Hz over 2 s gives about 0.992 per trip.
  const double loopGain = std::pow(0.001, 1.0 / (freq * ring));

  // Excitation: noise smoothed by a one-pole filter (a soft fingertip rather than a pick), with
  // its mean removed so the string carries no offset.
  std::vector<double> line(delay, 0.0);
  OnePole soften(std::min(0.4 * kRate, freq * (1.5 + 10.0 * tone)));
  // The second pass overwrites the first, which only settles the filter from its zero start.
  for (int pass = 0; pass < 2; ++pass) {
    for (double& v : line)
      v = soften.Process(rng.Bipolar());
  }
  double mean = 0.0;
  for (double v : line)
    mean += v;
  mean /= static_cast<double>(delay);
  double peak = 1e-9;
  for (double& v : line) {
    v -= mean;
    peak = std::max(peak, std::fabs(v));
  }
  for (double& v : line)
    v *= velocity / peak;

  Mono out(Samples(ring * 0.8));
  Biquad body = Biquad::Lowpass(std::min(5000.0, freq * 7.0), 0.6);
  std::size_t index = 0;
  double previous = 0.0;
  double apIn = 0.0;
  double apOut = 0.0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double y = line[index];
    const double averaged = 0.5 * (y + previous);
    previous = y;
    // The allpass delays by about frac samples at unchanged level, so pitch is not rounded to
    // whole samples.
    const double shifted = apCoeff * averaged + apIn - apCoeff * apOut;
    apIn = averaged;
    apOut = shifted;
    line[index] = loopGain * shifted;
    index = (index + 1) % delay;
    const double t = static_cast<double>(i) / kRate;
    // The body filter sits outside the loop, so it colours the note without shortening its ring.
    out[i] = static_cast<float>(body.Process(y) * Rise(t, 0.002));
  }
  FadeOutEnd(out, ring * 0.25);
  return out;
}

Mono ElectricPiano(double freq, double velocity, double hold) {
  constexpr double kRelease = 0.9;
  Mono out(Samples(hold + kRelease));
  const double w = kTwoPi * freq / kRate;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    // At velocity 0.8 the index falls from 1.0 towards 0.12: harder notes are brighter as well as
    // louder, and mellow as they ring.
    const double index = velocity * (1.1 * std::exp(-t / 0.28) + 0.15);
    const double phase = w * static_cast<double>(i);
    const double env = Rise(t, 0.004) * std::exp(-t / 2.4) * Fall(t, hold, kRelease);
    out[i] = static_cast<float>(velocity * env * std::sin(phase + index * std::sin(phase)));
  }
  return out;
}

Mono Chime(double freq, double velocity, double length, Random& rng) {
  struct Partial {
    double ratio;
    double amp;
    double decay;
  };
  static constexpr std::array<Partial, 5> kPartials = {{{1.0, 1.0, 1.0},
                                                        {2.0, 0.30, 0.45},
                                                        {3.0, 0.07, 0.25},
                                                        {4.07, 0.14, 0.14},
                                                        {5.95, 0.04, 0.07}}};
  // Higher bars ring for less time.
  const double decayScale = std::clamp(std::sqrt(600.0 / freq), 0.5, 1.5);
  const double brightness = 0.6 + 0.4 * velocity;
  Mono out(Samples(length));
  Biquad knock = Biquad::Bandpass(std::min(8000.0, freq * 2.5), 2.0);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    double y = 0.0;
    for (std::size_t k = 0; k < kPartials.size(); ++k) {
      const Partial& p = kPartials[k];
      // At 2093 Hz the 4.07 partial (8519 Hz) stays and the 5.95 one (12453 Hz) is dropped.
      if (p.ratio * freq > 9000.0) continue;
      const double amp = k == 0 ? p.amp : p.amp * brightness;
      y += amp * std::exp(-t / (p.decay * decayScale)) * std::sin(kTwoPi * p.ratio * freq * t);
    }
    // The noise burst bypasses Rise, which keeps the strike's onset sharp.
    const double mallet = knock.Process(rng.Bipolar()) * std::exp(-t / 0.004) * 0.25;
    out[i] = static_cast<float>(velocity * (Rise(t, 0.0015) * y + mallet));
  }
  FadeOutEnd(out, 0.03);
  return out;
}

Mono SoftBass(double freq, double velocity, double hold) {
  constexpr double kRelease = 0.7;
  Mono out(Samples(hold + kRelease));
  const double w = kTwoPi * freq / kRate;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double phase = w * static_cast<double>(i);
    // The level sinks towards 35% rather than silence, so long notes still carry until Fall ends
    // them.
    const double env = Rise(t, 0.03) * (0.35 + 0.65 * std::exp(-t / 1.2)) * Fall(t, hold, kRelease);
    const double y = std::sin(phase) + 0.30 * std::sin(2.0 * phase) + 0.10 * std::sin(3.0 * phase);
    out[i] = static_cast<float>(velocity * env * y);
  }
  return out;
}

Mono PadVoice(double freq, const PadShape& shape, const std::function<double(double)>& brightness) {
  // Both tables are built on the first call and shared by later ones.
  static const std::vector<float> kDark = HarmonicTable(6, 2.4);
  static const std::vector<float> kBright = HarmonicTable(12, 1.5);
  Mono out(Samples(shape.hold + shape.release));
  const double step = freq / kRate;
  double phase = shape.phase;
  double mix = 0.0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    // Brightness is sampled about every 1.5 ms; the clamp keeps both weights between 0 and 1.
    if (i % 64 == 0) mix = std::clamp(brightness(t), 0.0, 1.0);
    const double env = Rise(t, shape.attack) * Fall(t, shape.hold, shape.release) *
                       (1.0 + 0.07 * std::sin(kTwoPi * shape.driftRate * t + kTwoPi * shape.phase));
    const double y = (1.0 - mix) * ReadTable(kDark, phase) + mix * ReadTable(kBright, phase);
    out[i] = static_cast<float>(env * y);
    phase += step;
    // One subtraction is enough while freq stays below kRate and shape.phase starts in [0, 1).
    if (phase >= 1.0) phase -= 1.0;
  }
  return out;
}

}  // namespace sg
