// Tunes written as text scores, one line per part, and rendered to stereo with a room.
#pragma once

#include "sound/Dsp.h"
#include "sound/Instruments.h"
#include "sound/Reverb.h"

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen::sound {

// A part's score is a list of tokens "NOTE:BEATS" separated by spaces. NOTE is a pitch such as
// "C4", "F#5" or "Bb3", several joined by '+' for a chord, "x" for an unpitched hit or "r" for
// a rest; ":BEATS" may be left out to repeat the previous length. '|' marks a bar line: the
// notes since the previous one must fill exactly one bar, which catches slips in a score.
// A '!' right after the note accents it and a '.' plays it softly ("C5!:1", "x.:0.5").
struct SongPart {
    Instrument instrument;
    std::string score;
    float gain = 1;
    // -1 left to 1 right.
    float pan = 0;
    // Beat where the score starts.
    double startBeat = 0;
    // Fraction of each note's length that it is held.
    double legato = 0.9;
};

struct Song {
    double bpm = 100;
    // A loop lasts exactly this many beats; a one-shot ends after them plus its ringing tail.
    double beats = 16;
    double beatsPerBar = 4;
    bool loop = false;
    std::vector<SongPart> parts;
    RoomSettings room;
    std::uint64_t seed = 1;
};

// `pattern` written `times` times over, for repeated bars (percussion, arpeggios).
[[nodiscard]] std::string repeat(const std::string& pattern, int times);

// Empty (with `error` naming the bad token or bar) when a score does not parse.
[[nodiscard]] Audio renderSong(const Song& song, std::string& error);

} // namespace assetgen::sound
