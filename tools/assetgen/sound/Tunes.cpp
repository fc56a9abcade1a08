// The four pieces of music: a calm puzzle loop, a bouncy map loop, a title theme and a
// storybook theme for the intro and the ending.
#include "sound/Tunes.h"

#include "sound/Song.h"

#include <vector>

namespace assetgen::sound::tunes {
namespace {

// One bar of eighth notes over the chord's tones, in the order of `order` (indices into tones).
std::string arpeggioBar(const std::vector<std::string>& tones, const std::string& order)
{
    // Each digit of the order becomes one eighth note of half a beat, so an order of eight digits
    // fills a bar of four beats. With the tones F3 A3 C4 F4 the order "12321232" gives "A3:0.5
    // C4:0.5 F4:0.5 C4:0.5 A3:0.5 C4:0.5 F4:0.5 C4:0.5 | ".
    std::string bar;
    // Subtracting '0' turns the character '2' into index 2. The index is used unchecked, so an
    // order may hold only digits below the number of tones: 0 to 3 for the four-note chords here.
    for (char index : order)
        bar += tones[std::size_t(index - '0')] + ":0.5 ";
    return bar + "| ";
}

// Gives one bar per chord, all in the same order, so a chord held for two bars has to be listed
// twice. The result ends with a bar line and a space, which lets a caller append a hand-written
// last bar directly.
std::string arpeggios(const std::vector<std::vector<std::string>>& chords, const std::string& order)
{
    std::string score;
    for (const auto& chord : chords)
        score += arpeggioBar(chord, order);
    return score;
}

} // namespace

// Thinking music for the stages: marimba over a harp, soft strings and a round bass, in F.
Audio gamestageBg(std::string& error)
{
    Song song;
    song.bpm = 100;
    // Twelve bars of four beats. Chords, scores and repeat counts below all come to twelve bars,
    // so a change of length has to be made in each of them.
    song.beats = 48;
    song.loop = true;
    song.seed = 601;
    // Only the harp is built from this list. The pad and the bass spell out the same harmony by
    // hand, so a changed chord must be changed there too. The last bar has Bb3 on top instead of
    // C4, a seventh that pulls back to the F chord at the start of the loop.
    const std::vector<std::vector<std::string>> chords = {
        { "F3", "A3", "C4", "F4" },
        { "D3", "F3", "A3", "D4" },
        { "Bb2", "D3", "F3", "Bb3" },
        { "C3", "E3", "G3", "C4" },
        { "F3", "A3", "C4", "F4" },
        { "A2", "C3", "E3", "A3" },
        { "Bb2", "D3", "F3", "Bb3" },
        { "C3", "E3", "G3", "C4" },
        { "G2", "Bb2", "D3", "G3" },
        { "A2", "C3", "E3", "A3" },
        { "Bb2", "D3", "F3", "Bb3" },
        { "C3", "E3", "G3", "Bb3" },
    };
    // In a score a number after the colon is a length in beats, "+" joins notes that sound
    // together and "r" is a rest. The first marimba bar adds up as 1 + 0.5 + 0.5 + 1.5 + 0.5 = 4;
    // keep each bar at four beats or the parts drift apart. The harp's order leaves out tone 0,
    // which the bass plays an octave lower at the start of each bar.
    song.parts = {
        { Instrument::Marimba,
            "C5:1 A4:0.5 C5:0.5 F5:1.5 E5:0.5 | D5:1 F5:1 A5:1.5 G5:0.5 | F5:1 D5:0.5 F5:0.5 Bb5:1 A5:0.5 G5:0.5 | "
            "G5:2 E5:1 C5:1 | C5:1 A4:0.5 C5:0.5 F5:1 G5:0.5 A5:0.5 | A5:1 G5:0.5 E5:0.5 C5:2 | "
            "D5:1 F5:0.5 D5:0.5 Bb4:1 D5:1 | C5:3 r:1 | Bb4:1 D5:0.5 G5:0.5 Bb5:1.5 A5:0.5 | G5:1 E5:0.5 C5:0.5 A4:2 | "
            "Bb4:0.5 C5:0.5 D5:0.5 F5:0.5 Bb5:1 A5:0.5 G5:0.5 | G5:2 E5:1 r:1 |",
            0.9f, 0.25f },
        { Instrument::Harp, arpeggios(chords, "12321232"), 0.45f, -0.35f },
        { Instrument::Pad,
            "F3+A3+C4:4 | F3+A3+D4:4 | F3+Bb3+D4:4 | E3+G3+C4:4 | F3+A3+C4:4 | E3+A3+C4:4 | F3+Bb3+D4:4 | E3+G3+C4:4 | "
            "D3+G3+Bb3:4 | E3+A3+C4:4 | F3+Bb3+D4:4 | E3+G3+Bb3+C4:4 |",
            0.5f, 0, 0, 1.0 },
        { Instrument::Bass,
            "F2:2 C3:2 | D2:2 A2:2 | Bb1:2 F2:2 | C2:2 G2:2 | F2:2 C3:2 | A1:2 E2:2 | Bb1:2 F2:2 | C2:2 G2:1 C2:1 | "
            "G1:2 D2:2 | A1:2 E2:2 | Bb1:2 F2:2 | C2:2 E2:1 G2:1 |",
            0.8f, 0 },
        { Instrument::Shaker, repeat("r:0.5 x.:0.5 r:0.5 x:0.5 r:0.5 x.:0.5 r:0.5 x:0.5 |", 12), 0.18f, 0.5f },
    };
    song.room.wet = 0.2f;
    // A failure is reported through the error text, which makeSound tests before it uses the
    // audio.
    return renderSong(song, error);
}

// Walking music for the chapter map: flute tune, marimba arpeggios, a bouncing bass, in C.
Audio mapsceneBg(std::string& error)
{
    Song song;
    song.bpm = 112;
    // Again twelve bars of four beats; at 112 beats a minute the loop lasts about 25.7 seconds.
    song.beats = 48;
    song.loop = true;
    song.seed = 602;
    // The G and F chords are written with B3 and A3 at the bottom, so the lowest tone stays
    // between A3 and C4 and the arpeggio moves by small steps. Their roots come from the bass,
    // which opens those bars on G1 and F1.
    const std::vector<std::vector<std::string>> chords = {
        { "C4", "E4", "G4", "C5" },
        { "B3", "D4", "G4", "B4" },
        { "A3", "C4", "E4", "A4" },
        { "A3", "C4", "F4", "A4" },
        { "C4", "E4", "G4", "C5" },
        { "B3", "D4", "G4", "B4" },
        { "A3", "C4", "F4", "A4" },
        { "B3", "D4", "G4", "B4" },
        { "A3", "C4", "E4", "A4" },
        { "A3", "C4", "F4", "A4" },
        { "C4", "E4", "G4", "C5" },
        { "B3", "D4", "G4", "B4" },
    };
    // The twelfth bar prepares the return to the first: the pad adds F4 to its G chord, and the
    // bass ends on B1, one step below the C2 that opens the loop.
    song.parts = {
        { Instrument::Flute,
            "E5:1 G5:1 C6:1.5 B5:0.5 | D6:1 B5:0.5 G5:0.5 D5:2 | C5:1 E5:0.5 A5:0.5 C6:1 B5:1 | A5:3 r:1 | "
            "G5:1 E5:0.5 G5:0.5 C6:1 E6:1 | D6:1.5 C6:0.5 B5:1 G5:1 | A5:1 C6:1 F5:1 A5:1 | G5:3 r:1 | "
            "E5:1 A5:1 C6:1.5 B5:0.5 | A5:1 F5:0.5 A5:0.5 C6:2 | G5:1 E5:1 C6:1 E6:1 | D6:2 B5:1 G5:1 |",
            0.7f, 0.2f },
        { Instrument::Marimba, arpeggios(chords, "02130213"), 0.45f, -0.4f },
        { Instrument::Bass,
            "C2:1 G2:1 C3:1 G2:1 | G1:1 D2:1 G2:1 D2:1 | A1:1 E2:1 A2:1 E2:1 | F1:1 C2:1 F2:1 C2:1 | "
            "C2:1 G2:1 C3:1 G2:1 | G1:1 D2:1 G2:1 D2:1 | F1:1 C2:1 F2:1 C2:1 | G1:1 D2:1 G2:1 B1:1 | "
            "A1:1 E2:1 A2:1 E2:1 | F1:1 C2:1 F2:1 C2:1 | C2:1 G2:1 C3:1 G2:1 | G1:1 D2:1 G2:1 B1:1 |",
            0.75f, 0, 0, 0.6 },
        { Instrument::Pad,
            "C4+E4+G4:4 | B3+D4+G4:4 | A3+C4+E4:4 | A3+C4+F4:4 | C4+E4+G4:4 | B3+D4+G4:4 | A3+C4+F4:4 | B3+D4+G4:4 | "
            "A3+C4+E4:4 | A3+C4+F4:4 | C4+E4+G4:4 | B3+D4+F4+G4:4 |",
            0.35f, 0, 0, 1.0 },
        { Instrument::Shaker, repeat("x.:0.5 x:0.5 x.:0.5 x:0.5 x.:0.5 x:0.5 x.:0.5 x:0.5 |", 12), 0.16f, 0.45f },
        { Instrument::Kick, repeat("x:2 x.:2 |", 12), 0.35f, 0 },
    };
    song.room.wet = 0.18f;
    return renderSong(song, error);
}

// The title theme: a bell motif over harp and strings in G, ending on a long chord.
Audio gameLogo(std::string& error)
{
    Song song;
    song.bpm = 84;
    // Five bars of four beats, about 14.3 seconds at 84 beats a minute.
    song.beats = 20;
    song.seed = 603;
    // The flute's two bars of rest hold its entry back to the third bar. The harp takes four bars
    // from the chords and a fifth written out by hand, because that bar ends on a full beat: six
    // notes of 0.5 and one of 1 make 4.
    song.parts = {
        { Instrument::Glock,
            "B5:1 D6:1 G6:2 | E6:1 D6:0.5 B5:0.5 G5:2 | C6:1 E6:1 G6:1 E6:1 | F#6:1.5 E6:0.5 D6:1 A5:1 | G6:4 |", 0.5f,
            0.2f },
        { Instrument::Flute, "r:4 | r:4 | E5:2 G5:2 | F#5:2 D5:2 | D5:4 |", 0.45f, -0.2f },
        { Instrument::Harp,
            arpeggios({ { "G3", "B3", "D4", "G4" }, { "E3", "G3", "B3", "E4" }, { "C3", "E3", "G3", "C4" },
                          { "D3", "F#3", "A3", "D4" } },
                "01230123")
                + "G3:0.5 B3:0.5 D4:0.5 G4:0.5 B4:0.5 D5:0.5 G5:1 |",
            0.5f, -0.3f },
        { Instrument::Pad, "G3+B3+D4:4 | G3+B3+E4:4 | G3+C4+E4:4 | F#3+A3+D4:4 | G3+B3+D4+G4:4 |", 0.5f, 0, 0, 1.0 },
        { Instrument::Bass, "G2:4 | E2:4 | C2:4 | D2:4 | G1:4 |", 0.6f, 0 },
    };
    // The two pieces that come to an end set the room's feedback and tail as well as its wet
    // level; the two loops change only the wet level.
    song.room.feedback = 0.82;
    song.room.wet = 0.28f;
    song.room.tail = 2.5;
    return renderSong(song, error);
}

// The story theme for the intro and the ending: a gentle flute tune over harp in D.
Audio journeySuccess(std::string& error)
{
    Song song;
    song.bpm = 80;
    // Nine bars of four beats, 27 seconds at 80 beats a minute.
    song.beats = 36;
    song.seed = 604;
    // Eight chords for nine bars: the harp's last bar is appended by hand below, so that it can
    // climb to D5 and rest there for a full beat.
    const std::vector<std::vector<std::string>> chords = {
        { "D3", "F#3", "A3", "D4" },
        { "C#3", "E3", "A3", "C#4" },
        { "B2", "D3", "F#3", "B3" },
        { "B2", "D3", "G3", "B3" },
        { "D3", "F#3", "A3", "D4" },
        { "C#3", "E3", "A3", "C#4" },
        { "B2", "D3", "G3", "B3" },
        { "C#3", "E3", "A3", "C#4" },
    };
    // The glockenspiel's eight bars of rest take up 32 beats and place its three notes in the
    // final bar. In the eighth bar the pad adds G3 to the A chord, which resolves to the closing D
    // chord.
    song.parts = {
        { Instrument::Flute,
            "F#5:1 A5:1 D6:1.5 C#6:0.5 | B5:1 A5:0.5 E5:0.5 A5:2 | B5:1 D6:1 F#6:1 E6:0.5 D6:0.5 | D6:1 B5:1 G5:2 | "
            "A5:1 F#5:0.5 A5:0.5 D6:1 E6:1 | F#6:1.5 E6:0.5 C#6:1 A5:1 | B5:1 D6:1 G6:1 F#6:0.5 E6:0.5 | "
            "E6:2 C#6:1 E6:1 | D6:4 |",
            0.7f, 0.15f },
        { Instrument::Harp, arpeggios(chords, "01231232") + "D3:0.5 F#3:0.5 A3:0.5 D4:0.5 F#4:0.5 A4:0.5 D5:1 |", 0.55f,
            -0.3f },
        { Instrument::Pad,
            "D3+F#3+A3:4 | C#3+E3+A3:4 | D3+F#3+B3:4 | D3+G3+B3:4 | D3+F#3+A3:4 | C#3+E3+A3:4 | D3+G3+B3:4 | "
            "C#3+E3+G3+A3:4 | D3+F#3+A3+D4:4 |",
            0.45f, 0, 0, 1.0 },
        { Instrument::Bass, "D2:4 | A1:4 | B1:4 | G1:4 | D2:4 | A1:4 | G1:4 | A1:4 | D2:4 |", 0.6f, 0 },
        { Instrument::Glock, "r:4 | r:4 | r:4 | r:4 | r:4 | r:4 | r:4 | r:4 | A5.:1 D6.:1 F#6:2 |", 0.35f, 0.3f },
    };
    song.room.feedback = 0.82;
    song.room.wet = 0.26f;
    song.room.tail = 2.0;
    return renderSong(song, error);
}

} // namespace assetgen::sound::tunes
