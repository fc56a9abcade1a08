// Score parsing and the mix-down of a song's parts.
#include "sound/Song.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace assetgen::sound {
namespace {

// Turns text scores into a finished stereo mix. Each part is parsed into notes timed in beats,
// rendered note by note into its own mono voice, then panned into the shared mix. The mix is
// padded or wrapped to the song's length before the room and the final clean-up are applied. Any
// parse error drops the whole song.
struct Note {
    double beat;
    double beats;
    std::vector<double> pitches; // MIDI numbers; empty for an unpitched hit
    float velocity;
};

// "C4" -> 60; false for anything else.
bool parsePitch(std::string_view text, double& midi)
{
    static constexpr int kSteps[] = { 9, 11, 0, 2, 4, 5, 7 }; // A B C D E F G
    if (text.size() < 2 || text[0] < 'A' || text[0] > 'G')
        return false;
    int step = kSteps[text[0] - 'A'];
    std::size_t at = 1;
    if (text[at] == '#' || text[at] == 'b') {
        step += text[at] == '#' ? 1 : -1;
        ++at;
    }
    // Exactly one digit must remain. The size test comes first, so "C#" is refused before its
    // missing digit is read.
    if (at + 1 != text.size() || !std::isdigit(static_cast<unsigned char>(text[at])))
        return false;
    // "F#5" gives 12 * (5 + 1) + 6 = 78, and "Cb4" gives 60 - 1 = 59.
    midi = 12 * (text[at] - '0' + 1) + step;
    return true;
}

// `length` is both input and output: it keeps its value when the token has no ":BEATS", so in
// "C4:0.5 E4" both notes last half a beat.
bool parseToken(std::string token, double& length, Note& note)
{
    const auto colon = token.find(':');
    if (colon != std::string::npos) {
        std::istringstream in(token.substr(colon + 1));
        // Requiring the end of the text refuses leftovers such as "1.5x".
        if (!(in >> length) || !in.eof() || length <= 0)
            return false;
        token.resize(colon);
    }
    note.beats = length;
    note.velocity = 0.8f;
    if (!token.empty() && (token.back() == '!' || token.back() == '.')) {
        note.velocity = token.back() == '!' ? 1.0f : 0.55f;
        token.pop_back();
    }
    if (token == "r" || token == "x")
        return true;
    std::size_t start = 0;
    while (start <= token.size()) {
        // "C4+E4+G4" splits at 2 and 5 into three pitches. A trailing '+' leaves an empty last
        // piece, which parsePitch refuses, as it does an empty token.
        const auto plus = std::min(token.find('+', start), token.size());
        double midi = 0;
        if (!parsePitch(std::string_view(token).substr(start, plus - start), midi))
            return false;
        note.pitches.push_back(midi);
        start = plus + 1;
    }
    return true;
}

bool parseScore(const SongPart& part, double beatsPerBar, std::vector<Note>& notes, std::string& error)
{
    std::istringstream in(part.score);
    std::string token;
    double beat = part.startBeat, length = 1, barStart = part.startBeat;
    int bar = 1;
    while (in >> token) {
        if (token == "|") {
            // The tolerance absorbs rounding from lengths such as 0.333. Notes after the last '|'
            // are not checked, and a score may not open with '|'.
            if (std::abs(beat - barStart - beatsPerBar) > 1e-9) {
                error = "bar " + std::to_string(bar) + " lasts " + std::to_string(beat - barStart) + " beats";
                return false;
            }
            barStart = beat;
            ++bar;
            continue;
        }
        Note note { beat, 0, {}, 0 };
        if (!parseToken(token, length, note)) {
            error = "bad score token '" + token + "'";
            return false;
        }
        // Pitches start with a capital, so a leading 'r' can only be a rest; it adds no note but
        // still moves the beat on.
        if (token[0] != 'r')
            notes.push_back(note);
        beat += length;
    }
    return true;
}

void panInto(Audio& out, const Mono& part, float pan, float gain)
{
    // Equal-power panning, scaled so the centre is unity: pan 0 gives both sides 1, pan -1 gives
    // 1.41 and 0.
    const double angle = (pan + 1) * kPi / 4;
    const float left = gain * float(std::cos(angle)) * float(std::sqrt(2.0));
    const float right = gain * float(std::sin(angle)) * float(std::sqrt(2.0));
    const std::size_t size = std::max(out.frames(), part.size());
    out.left.resize(size, 0.0f);
    out.right.resize(size, 0.0f);
    for (std::size_t i = 0; i < part.size(); ++i) {
        out.left[i] += left * part[i];
        out.right[i] += right * part[i];
    }
}

} // namespace

std::string repeat(const std::string& pattern, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += pattern + " ";
    return out;
}

Audio renderSong(const Song& song, std::string& error)
{
    const double beatSeconds = 60.0 / song.bpm;
    // One generator runs through all parts in order, so adding or moving a part can change the
    // random detail of those after it.
    Random random(song.seed);
    Audio mix;
    for (const auto& part : song.parts) {
        std::vector<Note> notes;
        if (!parseScore(part, song.beatsPerBar, notes, error))
            return {};
        Mono voice;
        for (const auto& note : notes) {
            // At 100 bpm a beat is 0.6 s, so a 2-beat note with legato 0.9 is held for 1.08 s.
            const double at = note.beat * beatSeconds, held = note.beats * beatSeconds * part.legato;
            if (note.pitches.empty())
                playNote(part.instrument, voice, at, 440, held, note.velocity, random);
            for (double pitch : note.pitches)
                playNote(part.instrument, voice, at, midiToHz(pitch), held, note.velocity, random);
        }
        panInto(mix, voice, part.pan, part.gain);
    }
    const std::size_t length = framesOf(song.beats * beatSeconds);
    // Only ever lengthens, so notes ringing past the last beat are kept.
    mix.left.resize(std::max(mix.frames(), length), 0.0f);
    mix.right.resize(mix.left.size(), 0.0f);
    // Must come before the room, which takes the loop length from the buffer it is given.
    if (song.loop) {
        wrapTail(mix.left, length);
        wrapTail(mix.right, length);
    }
    Audio out = addRoom(mix, song.room, song.loop);
    // A loop gets no fade, as that would leave a dip at its seam.
    if (!song.loop) {
        fadeOutEnd(out.left, 0.3);
        fadeOutEnd(out.right, 0.3);
    }
    removeRumble(out.left, song.loop);
    removeRumble(out.right, song.loop);
    return out;
}

} // namespace assetgen::sound
