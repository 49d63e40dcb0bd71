// Small signal-processing toolkit for the sound generator: noise, filters, resonant modes, a
// Schroeder-style reverb, envelopes and buffer helpers. Everything is deterministic: the only
// source of randomness is Random, always constructed from a fixed seed.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace sg {

inline constexpr int kRate = 44100;
inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 2.0 * kPi;

using Mono = std::vector<float>;

struct Stereo {
  Mono left;
  Mono right;

  Stereo() = default;
  explicit Stereo(std::size_t frames) : left(frames, 0.0f), right(frames, 0.0f) {}
  std::size_t frames() const { return left.size(); }
};

inline std::size_t Samples(double seconds) {
  return static_cast<std::size_t>(std::llround(seconds * kRate));
}

inline double MidiToHz(double midi) {
  return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

inline double DbToGain(double db) {
  return std::pow(10.0, db / 20.0);
}

// xorshift64*: tiny, fast and identical on every platform, unlike the standard distributions.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed != 0 ? seed : 0x9E3779B97F4A7C15ull) {}

  std::uint64_t Next() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return state_ * 2685821657736338717ull;
  }
  // Uniform in [0, 1).
  double Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
  // Uniform in [-1, 1).
  double Bipolar() { return 2.0 * Uniform() - 1.0; }
  double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
  std::size_t Index(std::size_t count) {
    return std::min(count - 1, static_cast<std::size_t>(Uniform() * static_cast<double>(count)));
  }

 private:
  std::uint64_t state_;
};

// Second-order filter in transposed direct form II, coefficients from the RBJ audio-EQ cookbook.
class Biquad {
 public:
  static Biquad Lowpass(double freq, double q) {
    Biquad f;
    f.SetLowpass(freq, q);
    return f;
  }
  static Biquad Highpass(double freq, double q) {
    Biquad f;
    f.SetHighpass(freq, q);
    return f;
  }
  static Biquad Bandpass(double freq, double q) {
    Biquad f;
    f.SetBandpass(freq, q);
    return f;
  }

  void SetLowpass(double freq, double q) {
    const Prep p = Prepare(freq, q);
    Set((1.0 - p.cosw) / 2.0, 1.0 - p.cosw, (1.0 - p.cosw) / 2.0, p.a0, p.cosw, p.alpha);
  }
  void SetHighpass(double freq, double q) {
    const Prep p = Prepare(freq, q);
    Set((1.0 + p.cosw) / 2.0, -(1.0 + p.cosw), (1.0 + p.cosw) / 2.0, p.a0, p.cosw, p.alpha);
  }
  // Unity gain at the centre frequency.
  void SetBandpass(double freq, double q) {
    const Prep p = Prepare(freq, q);
    Set(p.alpha, 0.0, -p.alpha, p.a0, p.cosw, p.alpha);
  }

  double Process(double x) {
    const double y = b0_ * x + z1_;
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return y;
  }

 private:
  struct Prep {
    double cosw;
    double alpha;
    double a0;
  };
  static Prep Prepare(double freq, double q) {
    const double w = kTwoPi * std::clamp(freq, 10.0, 0.45 * kRate) / kRate;
    const double alpha = std::sin(w) / (2.0 * q);
    return {std::cos(w), alpha, 1.0 + alpha};
  }
  void Set(double b0, double b1, double b2, double a0, double cosw, double alpha) {
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = -2.0 * cosw / a0;
    a2_ = (1.0 - alpha) / a0;
  }

  double b0_ = 1.0, b1_ = 0.0, b2_ = 0.0, a1_ = 0.0, a2_ = 0.0;
  double z1_ = 0.0, z2_ = 0.0;
};

// One-pole lowpass: cheap smoothing for excitations and reflections.
class OnePole {
 public:
  explicit OnePole(double freq) : k_(1.0 - std::exp(-kTwoPi * freq / kRate)) {}
  double Process(double x) {
    y_ += k_ * (x - y_);
    return y_;
  }

 private:
  double k_;
  double y_ = 0.0;
};

// A single resonant mode of a vibrating body: a two-pole resonator whose impulse response is a
// sine of the given frequency and amplitude that falls by 1/e every `decay` seconds. Driving a few
// of these with a short pulse is how wood and card are struck here.
class Mode {
 public:
  Mode(double freq, double decay, double amplitude) {
    const double w = kTwoPi * freq / kRate;
    const double r = std::exp(-1.0 / (decay * kRate));
    c1_ = 2.0 * r * std::cos(w);
    c2_ = r * r;
    gain_ = amplitude * std::sin(w);
  }
  double Process(double x) {
    const double y = c1_ * y1_ - c2_ * y2_ + gain_ * x;
    y2_ = y1_;
    y1_ = y;
    return y;
  }

 private:
  double c1_ = 0.0, c2_ = 0.0, gain_ = 0.0;
  double y1_ = 0.0, y2_ = 0.0;
};

// Half-sine contact pulse of `width` seconds starting at `start`: the force of a soft strike.
// Its spectrum rolls off above about 1.5 / width, so a wider pulse is a softer mallet.
inline double ContactPulse(double t, double start, double width) {
  const double u = (t - start) / width;
  return (u >= 0.0 && u < 1.0) ? std::sin(kPi * u) : 0.0;
}

// Raised-cosine rise from 0 to 1 over `length` seconds.
inline double Rise(double t, double length) {
  if (t <= 0.0) return 0.0;
  if (t >= length) return 1.0;
  return 0.5 - 0.5 * std::cos(kPi * t / length);
}

// 1 until `start`, then a raised-cosine fall to 0 over `length` seconds.
inline double Fall(double t, double start, double length) {
  return 1.0 - Rise(t - start, length);
}

// Schroeder-Moorer reverb in the Freeverb layout: eight damped combs in parallel, four allpasses
// in series, the right channel's delays slightly longer for width. `size` scales every delay,
// `feedback` sets the tail length and `damping` how fast its highs die (warmth).
class Reverb {
 public:
  Reverb(double size, double feedback, double damping, double preDelaySeconds)
      : feedback_(feedback), damping_(damping) {
    static constexpr std::array<int, 8> kCombs = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    static constexpr std::array<int, 4> kAllpasses = {556, 441, 341, 225};
    static constexpr int kSpread = 23;
    for (std::size_t i = 0; i < kCombs.size(); ++i) {
      combs_[0][i].Resize(Scaled(kCombs[i], size));
      combs_[1][i].Resize(Scaled(kCombs[i] + kSpread, size));
    }
    for (std::size_t i = 0; i < kAllpasses.size(); ++i) {
      allpasses_[0][i].Resize(Scaled(kAllpasses[i], size));
      allpasses_[1][i].Resize(Scaled(kAllpasses[i] + kSpread, size));
    }
    preDelay_.Resize(std::max<std::size_t>(1, Samples(preDelaySeconds)));
  }

  // Feeds one stereo frame in and returns the wet signal only.
  void Process(double inLeft, double inRight, double& outLeft, double& outRight) {
    const double input = preDelay_.Exchange(0.5 * (inLeft + inRight)) * 0.03;
    double out[2] = {0.0, 0.0};
    for (int ch = 0; ch < 2; ++ch) {
      double sum = 0.0;
      for (Comb& comb : combs_[ch])
        sum += comb.Process(input, feedback_, damping_);
      for (Allpass& allpass : allpasses_[ch])
        sum = allpass.Process(sum);
      out[ch] = sum;
    }
    outLeft = out[0];
    outRight = out[1];
  }

 private:
  static std::size_t Scaled(int samples, double size) {
    return std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(samples * size)));
  }

  struct Delay {
    std::vector<double> buffer;
    std::size_t index = 0;
    void Resize(std::size_t n) { buffer.assign(n, 0.0); }
    // Returns the oldest sample and stores the newest in its place.
    double Exchange(double x) {
      const double y = buffer[index];
      buffer[index] = x;
      index = (index + 1) % buffer.size();
      return y;
    }
  };
  struct Comb {
    Delay line;
    double store = 0.0;
    void Resize(std::size_t n) { line.Resize(n); }
    double Process(double x, double feedback, double damping) {
      const double y = line.buffer[line.index];
      store = y * (1.0 - damping) + store * damping;
      line.Exchange(x + store * feedback);
      return y;
    }
  };
  struct Allpass {
    Delay line;
    void Resize(std::size_t n) { line.Resize(n); }
    double Process(double x) {
      const double delayed = line.buffer[line.index];
      line.Exchange(x + delayed * 0.5);
      return delayed - x;
    }
  };

  double feedback_;
  double damping_;
  Delay preDelay_;
  std::array<std::array<Comb, 8>, 2> combs_;
  std::array<std::array<Allpass, 4>, 2> allpasses_;
};

// Constant-power pan: -1 is hard left, +1 hard right.
inline void PanGains(double pan, double& left, double& right) {
  const double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * kPi / 4.0;
  left = std::cos(angle);
  right = std::sin(angle);
}

// Adds `source` into `target` from frame `offset` on, panned; frames past the end wrap around to
// the start when `wrap` is set (so a loop's last notes ring on into its first bars).
inline void MixInto(Stereo& target, const Mono& source, std::size_t offset, double gain, double pan,
                    bool wrap = false) {
  double gl = 0.0;
  double gr = 0.0;
  PanGains(pan, gl, gr);
  const std::size_t n = target.frames();
  for (std::size_t i = 0; i < source.size(); ++i) {
    std::size_t at = offset + i;
    if (at >= n) {
      if (!wrap) break;
      at %= n;
    }
    target.left[at] += static_cast<float>(source[i] * gain * gl);
    target.right[at] += static_cast<float>(source[i] * gain * gr);
  }
}

inline double Peak(const Mono& x) {
  double p = 0.0;
  for (float v : x)
    p = std::max(p, static_cast<double>(std::fabs(v)));
  return p;
}
inline double Peak(const Stereo& x) {
  return std::max(Peak(x.left), Peak(x.right));
}

inline double Rms(const Mono& x) {
  double sum = 0.0;
  for (float v : x)
    sum += static_cast<double>(v) * v;
  return x.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(x.size()));
}
inline double Rms(const Stereo& x) {
  const double l = Rms(x.left);
  const double r = Rms(x.right);
  return std::sqrt(0.5 * (l * l + r * r));
}

inline void Scale(Mono& x, double gain) {
  for (float& v : x)
    v = static_cast<float>(v * gain);
}
inline void Scale(Stereo& x, double gain) {
  Scale(x.left, gain);
  Scale(x.right, gain);
}

inline double ToDb(double gain) {
  return gain > 0.0 ? 20.0 * std::log10(gain) : -999.0;
}

}  // namespace sg

namespace sg {

// Runs `send` through `reverb` and adds the result to `mix`, scaled so that the wet signal's RMS
// is `wetToDry` times the RMS of `mix` as it was. Scaling by measured level keeps the balance the
// same whatever the reverb's internal gain.
//
// With `periodic` set, `send` is taken as one period of an endless loop: it is fed through once
// to fill the reverb with the loop's own tail, and the second pass is kept, so the wet signal
// wraps seamlessly from the loop's end into its start.
inline void AddReverb(Stereo& mix, const Stereo& send, Reverb& reverb, double wetToDry,
                      bool periodic = false) {
  if (periodic) {
    double l = 0.0;
    double r = 0.0;
    for (std::size_t i = 0; i < send.frames(); ++i)
      reverb.Process(send.left[i], send.right[i], l, r);
  }
  Stereo wet(send.frames());
  for (std::size_t i = 0; i < send.frames(); ++i) {
    double l = 0.0;
    double r = 0.0;
    reverb.Process(send.left[i], send.right[i], l, r);
    wet.left[i] = static_cast<float>(l);
    wet.right[i] = static_cast<float>(r);
  }
  const double wetRms = Rms(wet);
  if (wetRms <= 0.0) return;
  const double gain = wetToDry * Rms(mix) / wetRms;
  for (std::size_t i = 0; i < mix.frames(); ++i) {
    mix.left[i] += static_cast<float>(wet.left[i] * gain);
    mix.right[i] += static_cast<float>(wet.right[i] * gain);
  }
}

// Applies a raised-cosine fade to the last `seconds` of a buffer so it ends on silence.
inline void FadeOutEnd(Mono& x, double seconds) {
  const std::size_t n = std::min(x.size(), Samples(seconds));
  for (std::size_t i = 0; i < n; ++i) {
    const double u = static_cast<double>(i + 1) / static_cast<double>(n);
    x[x.size() - n + i] = static_cast<float>(x[x.size() - n + i] * (0.5 + 0.5 * std::cos(kPi * u)));
  }
}
inline void FadeOutEnd(Stereo& x, double seconds) {
  FadeOutEnd(x.left, seconds);
  FadeOutEnd(x.right, seconds);
}

}  // namespace sg
