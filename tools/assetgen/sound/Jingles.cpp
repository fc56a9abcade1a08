// The short jingles: bells for signs and hints, the pickup chime and the fanfares.
#include "sound/Song.h"
#include "sound/Tunes.h"

namespace assetgen::sound::tunes {
namespace {

Song jingle(double bpm, double beats, std::uint64_t seed)
{
    Song song;
    song.bpm = bpm;
    song.beats = beats;
    song.seed = seed;
    song.room.tail = 1.0;
    return song;
}

} // namespace

// The exit sign jumps: two bright dings.
Audio dingDing(std::string& error)
{
    Song song = jingle(130, 3, 701);
    song.parts = {
        { Instrument::Glock, "E6:0.5 E6!:2.5", 0.8f, 0 },
        { Instrument::Glock, "B6.:0.5 B6.:2.5", 0.3f, 0.3f },
    };
    return renderSong(song, error);
}

// A hint is showing: a soft bell every 1.2 s, alternating two notes, as a loop.
Audio dingLoop(std::string& error)
{
    Song song = jingle(100, 4, 702);
    song.loop = true;
    song.parts = {
        { Instrument::Glock, "E6:2 B5.:2", 0.7f, 0 },
        { Instrument::Marimba, "E5.:2 B4.:2", 0.3f, 0 },
    };
    return renderSong(song, error);
}

// The fox picks up an item: a quick climbing chime.
Audio getItem(std::string& error)
{
    Song song = jingle(300, 4, 703);
    song.parts = {
        { Instrument::Glock, "C6:0.5 E6:0.5 G6:0.5 C7!:2.5", 0.7f, 0.2f },
        { Instrument::Marimba, "C5:0.5 E5:0.5 G5:0.5 C6:2.5", 0.6f, -0.2f },
    };
    return renderSong(song, error);
}

// A picked-up item reaches the middle of the screen: a small brass flourish.
Audio itemFanfare(std::string& error)
{
    Song song = jingle(180, 4, 704);
    song.parts = {
        { Instrument::Brass, "G4:0.5 C5:0.5 E5:0.5 G5!:2.5", 0.8f, 0.1f },
        { Instrument::Brass, "C4+E4+G4:2.5", 0.45f, -0.2f, 1.5 },
        { Instrument::Glock, "G6:0.5 C7:2", 0.4f, 0.3f, 1.5 },
        { Instrument::Kick, "x:2.5", 0.5f, 0, 1.5 },
    };
    return renderSong(song, error);
}

// A stage is cleared: a bright brass fanfare over chords, bells and drums.
Audio stageClearFanfare(std::string& error)
{
    Song song = jingle(150, 9, 705);
    song.room.tail = 1.5;
    song.parts = {
        { Instrument::Brass, "C5:0.5 E5:0.5 G5:0.5 C6!:1.5 A5:0.5 B5:0.5 C6:0.5 D6:0.5 C6!:4", 0.8f, 0.1f },
        { Instrument::Brass, "C4+E4+G4:2 F4+A4+C5:1.5 G4+B4+D5:1.5 C4+E4+G4+C5:4", 0.4f, -0.2f },
        { Instrument::Glock, "r:5 C6:0.5 E6:0.5 G6:0.5 C7!:2.5", 0.4f, 0.35f },
        { Instrument::Bass, "C2:2 F2:1.5 G2:1.5 C2:4", 0.6f, 0 },
        { Instrument::Kick, "x!:2 x:1.5 x:1.5 x!:4", 0.5f, 0 },
    };
    return renderSong(song, error);
}

// The map marks a stage cleared: "ta-daa!".
Audio tadaClear(std::string& error)
{
    Song song = jingle(160, 3.75, 706);
    song.parts = {
        { Instrument::Brass, "C5+E5+G5:0.5 r:0.25 C5+E5+G5+C6!:3", 0.6f, 0 },
        { Instrument::Glock, "r:0.75 C7:1 E7.:2", 0.4f, 0.3f },
        { Instrument::Kick, "x:0.75 x!:3", 0.5f, 0 },
    };
    return renderSong(song, error);
}

} // namespace assetgen::sound::tunes
