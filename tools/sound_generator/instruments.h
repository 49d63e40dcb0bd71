// The instruments the effects and the music are played on. Each renders one note, mono, starting
// at its onset and ending on silence; callers place and pan it.
#pragma once

#include <functional>

#include "dsp.h"

namespace sg {

// Plucked string (Karplus-Strong with a tuned fractional delay), a soft harp or nylon-string
// note. `ring` is the time for the fundamental to fall by 60 dB; `tone` in 0..1 brightens the
// pluck (how hard and close to the bridge it is played).
Mono Pluck(double freq, double velocity, double ring, double tone, Random& rng);

// Two-operator FM at a 1:1 ratio with a falling index: a mellow electric-piano tine whose brief
// bite softens into an almost pure tone. Held for `hold` seconds, then released.
Mono ElectricPiano(double freq, double velocity, double hold);

// A soft mallet on a tuned metal bar (celesta-like): fundamental, octave and a slightly stretched
// double octave, the upper partials dying first, with a faint knock of the mallet.
Mono Chime(double freq, double velocity, double length, Random& rng);

// A round bass note: a sine with a little second and third harmonic so small speakers still
// suggest the pitch.
Mono SoftBass(double freq, double velocity, double hold);

struct PadShape {
  double attack = 1.5;     // seconds to full level
  double hold = 3.0;       // seconds from onset to the start of the release
  double release = 2.5;    // seconds from full level to silence
  double phase = 0.0;      // starting phase, 0..1, so stacked voices do not start in step
  double driftRate = 0.1;  // Hz of a slow level drift that keeps long chords alive
};

// One pad voice: a wavetable oscillator that cross-fades between a dark and a brighter spectrum
// as `brightness(t)` (0..1, t in seconds from the onset) says, under slow attack and release.
Mono PadVoice(double freq, const PadShape& shape, const std::function<double(double)>& brightness);

}  // namespace sg
