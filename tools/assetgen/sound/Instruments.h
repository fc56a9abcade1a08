// The voices the tunes and jingles are played with, each rendering one note into a buffer.
#pragma once

#include "sound/Dsp.h"

#include <vector>

namespace assetgen::sound {

enum class Instrument {
    Marimba, // warm mallet, short ring
    Glock, // bright bell bars, long ring
    Harp, // plucked string
    Bass, // round plucked bass
    Pad, // soft detuned strings
    Flute, // breathy sine with vibrato
    Brass, // bright horn for fanfares
    Shaker, // soft noise tick
    Kick, // gentle low drum
};

// One partial of a struck sound: frequency ratio, level and decay time constant (seconds).
struct Partial {
    double ratio;
    double level;
    double tau;
};

// Adds a struck or plucked tone made of exponentially decaying partials (partials above the
// Nyquist limit are skipped). The tone is cut with a short release `hold` seconds after `at`.
void addStruck(Mono& out, double at, double freq, const std::vector<Partial>& partials, double attack, double hold,
    double release = 0.08);

// Adds one note: `length` is how long it is held, in seconds; velocity 0 to 1.
void playNote(Instrument instrument, Mono& out, double at, double freq, double length, float velocity, Random& random);

} // namespace assetgen::sound
