// The generated sounds: every file the game plays is in the data folder, decodes to the end,
// lasts as long as its use needs, is audible, and loops without a click where it loops.
#include "AudioDecode.h"
#include "support/TempFolder.h"

#include "sound/Sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <vector>

namespace {

// What one file is held to. Both length limits are inclusive, and the loop flag adds the file to
// the looping suites below through loops().
struct SoundCase {
    const char* file;
    double minSeconds, maxSeconds;
    bool loop;
};

// Lengths follow what each sound accompanies (the gate moves for 1.3 s, pumping lasts 1.5 s,
// the jackhammer digs for 3 s, the music runs 15 to 31 s).
const SoundCase kSounds[] = {
    { "applause.mp3", 2.0, 5.0, false },
    { "arrow.mp3", 0.3, 1.5, false },
    { "balloon_explosion.mp3", 0.3, 1.5, false },
    { "big_explosion.mp3", 1.5, 4.0, false },
    { "block_fall.mp3", 0.5, 2.5, false },
    { "button_tick.mp3", 0.03, 0.3, false },
    { "clear_stamping.mp3", 0.2, 1.0, false },
    { "cracking_floor.mp3", 0.8, 2.5, false },
    { "crystal_moving.mp3", 3.0, 6.5, false },
    { "die_exclamation.mp3", 0.5, 2.0, false },
    { "ding_ding.mp3", 0.8, 4.0, false },
    { "ding_loop.mp3", 1.0, 4.0, true },
    { "drone_propeller.ogg", 0.5, 3.0, true },
    { "drop_object.mp3", 0.1, 0.8, false },
    { "emit_spray.mp3", 0.8, 2.5, false },
    { "fire_laser.mp3", 0.3, 1.5, false },
    { "firework.mp3", 0.5, 2.0, false },
    { "flame.ogg", 1.0, 5.0, true },
    { "footstep.mp3", 0.3, 2.0, true },
    { "footstep_fast.ogg", 0.2, 1.5, true },
    { "fox_drop.mp3", 0.2, 1.0, false },
    { "fx_shining.mp3", 1.5, 5.0, false },
    { "game_logo.mp3", 12.0, 31.0, false },
    { "gamestage_bg.mp3", 15.0, 31.0, true },
    { "gate_updown.mp3", 1.3, 2.5, false },
    { "get_item.mp3", 0.3, 3.0, false },
    { "ghost_fly.mp3", 2.0, 4.0, false },
    { "item_fanfare.mp3", 1.0, 4.0, false },
    { "jackhammer.mp3", 2.5, 3.5, false },
    { "journey-success.mp3", 15.0, 31.0, false },
    { "mapscene_bg.mp3", 15.0, 31.0, true },
    { "pumping.mp3", 1.0, 1.8, false },
    { "scream.mp3", 0.5, 2.0, false },
    { "small_explosion.mp3", 0.8, 2.5, false },
    { "stage_clear_fanfare.mp3", 2.0, 6.0, false },
    { "super_mattress.mp3", 0.5, 2.0, false },
    { "switch_floor.mp3", 0.8, 2.0, false },
    { "switch_onoff.mp3", 0.1, 0.6, false },
    { "tada_clear.mp3", 1.0, 4.0, false },
    { "teleport1.mp3", 0.6, 2.5, false },
    { "teleport2.mp3", 0.6, 2.5, false },
    { "trophy_bell.mp3", 1.0, 5.0, false },
};

// The folder comes from a macro that the build has to define; the tests append "sounds"
// themselves.
std::filesystem::path dataFolder()
{
    return BRUSHTRAIL_TEST_DATA;
}

class GeneratedSound : public ::testing::TestWithParam<SoundCase> { };

TEST_P(GeneratedSound, DecodesToTheEndWithItsLength)
{
    const auto& sound = GetParam();
    const auto path = dataFolder() / "sounds" / sound.file;
    // A missing file stops the test here with its path, before the decoder can give a less direct
    // error.
    ASSERT_TRUE(std::filesystem::is_regular_file(path)) << path;
    std::string error;
    const auto decoded = assettest::decodeAudio(path, error);
    ASSERT_TRUE(error.empty()) << sound.file << ": " << error;
    EXPECT_EQ(decoded.rate, 44100);
    EXPECT_TRUE(decoded.channels == 1 || decoded.channels == 2);
    // The limits are ranges, so a sound can be retuned without touching the table as long as it
    // still fits its use.
    EXPECT_GE(decoded.seconds(), sound.minSeconds) << sound.file;
    EXPECT_LE(decoded.seconds(), sound.maxSeconds) << sound.file;
}

TEST_P(GeneratedSound, IsAudibleAndDoesNotClip)
{
    std::string error;
    const auto decoded = assettest::decodeAudio(dataFolder() / "sounds" / GetParam().file, error);
    ASSERT_TRUE(error.empty()) << error;
    // An empty buffer would make the mean below a division by zero.
    ASSERT_FALSE(decoded.samples.empty());
    // Peak and energy run over the interleaved samples of both channels together, so a stereo file
    // gets one value of each.
    double peak = 0, energy = 0;
    for (float s : decoded.samples) {
        peak = std::max(peak, double(std::abs(s)));
        energy += double(s) * s;
    }
    // The root of the mean square: samples 0.3 and -0.4 give sqrt((0.09 + 0.16) / 2), about 0.35.
    const double rms = std::sqrt(energy / double(decoded.samples.size()));
    EXPECT_GT(peak, 0.2) << GetParam().file;
    // The peak alone is not enough: one loud click in a silent file would pass it, but its energy
    // spread over the whole length falls below this limit.
    EXPECT_GT(rms, 0.02) << GetParam().file;
    EXPECT_LE(peak, 1.0) << GetParam().file;
}

// Turns a file name into a name GoogleTest accepts: "journey-success.mp3" becomes
// "journey_success_mp3". Two files that differ just in punctuation would get the same name, which
// GoogleTest rejects within a suite.
std::string testName(const ::testing::TestParamInfo<SoundCase>& param)
{
    std::string name = param.param.file;
    std::replace_if(
        name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(EverySound, GeneratedSound, ::testing::ValuesIn(kSounds), testName);

// Picks the looping entries in table order. A null extension takes all seven; ".mp3" leaves four,
// as the other three are Ogg files. The extension is compared with its dot.
std::vector<SoundCase> loops(const char* extension)
{
    std::vector<SoundCase> out;
    for (const auto& sound : kSounds)
        if (sound.loop && (!extension || std::filesystem::path(sound.file).extension() == extension))
            out.push_back(sound);
    return out;
}

// A suite of its own, because a TEST_P runs for every parameter of its suite, and a one-shot sound
// has no seam to check.
class LoopingSound : public ::testing::TestWithParam<SoundCase> { };

// Where a loop wraps, the jump from its last sample to its first is no bigger than the usual
// step between neighbouring samples: no click on every repeat.
TEST_P(LoopingSound, LoopsWithoutAClick)
{
    const auto& sound = GetParam();
    std::string error;
    const auto decoded = assettest::decodeAudio(dataFolder() / "sounds" / sound.file, error);
    ASSERT_TRUE(error.empty()) << error;
    const std::size_t frames = decoded.frames(), channels = std::size_t(decoded.channels);
    // The average step below divides by frames - 1, which needs at least two frames.
    ASSERT_GT(frames, 2u);
    // Channels are checked one by one: neighbours in the interleaved buffer belong to different
    // channels, so a step within one channel spans `channels` entries.
    for (std::size_t c = 0; c < channels; ++c) {
        double steps = 0;
        for (std::size_t i = 1; i < frames; ++i)
            steps += std::abs(decoded.samples[i * channels + c] - decoded.samples[(i - 1) * channels + c]);
        const double usualStep = steps / double(frames - 1);
        const double seam = std::abs(decoded.samples[c] - decoded.samples[(frames - 1) * channels + c]);
        // The limit follows the material but does not drop below 0.03. A usual step of 0.005 would
        // allow just 0.015, so 0.03 applies; a step of 0.02 allows 0.06.
        EXPECT_LE(seam, std::max(0.03, 3 * usualStep)) << sound.file << " channel " << c;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLoop, LoopingSound, ::testing::ValuesIn(loops(nullptr)), testName);

// Separate from LoopingSound because the Ogg loops have no MPEG frame to look for.
class LoopingMp3 : public ::testing::TestWithParam<SoundCase> { };

// A looping MP3 needs the encoder's Info frame, or players would add a gap on every repeat.
TEST_P(LoopingMp3, CarriesItsGaplessInfo)
{
    const auto& sound = GetParam();
    std::ifstream in(dataFolder() / "sounds" / sound.file, std::ios::binary);
    // Just the start of the file is needed, as the Info frame comes first. In a shorter file the
    // rest of the buffer stays zero.
    std::string head(2048, '\0');
    in.read(head.data(), std::streamsize(head.size()));
    // An MPEG frame header is four bytes long. The count is checked rather than the stream state,
    // since a file shorter than the buffer sets the fail bit without being wrong here.
    ASSERT_GE(in.gcount(), 4);
    // An MPEG frame opens with eight set bits, while an ID3v2 tag opens with the letters ID3. The
    // cast is needed because a signed char would hold -1 here and not equal 0xFF.
    EXPECT_EQ(std::uint8_t(head[0]), 0xFF) << "the file starts with an MPEG frame, not a tag";
    EXPECT_NE(head.find("Info"), std::string::npos);
    // The encoder's name marks the block behind the Info header that holds the delay and padding a
    // player trims.
    EXPECT_NE(head.find("LAME"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(EveryLoopingMp3, LoopingMp3, ::testing::ValuesIn(loops(".mp3")), testName);

// The other half of the table check: an entry without a file fails the decoding test, a file
// without an entry fails here. A new sound therefore needs its line in kSounds.
TEST(GeneratedSounds, NoOtherFileInTheFolder)
{
    for (const auto& entry : std::filesystem::directory_iterator(dataFolder() / "sounds")) {
        const auto name = entry.path().filename().string();
        const bool known
            = std::any_of(std::begin(kSounds), std::end(kSounds), [&](const SoundCase& s) { return name == s.file; });
        EXPECT_TRUE(known) << "left over: " << name;
    }
}

TEST(GeneratedSounds, SameBytesOnEveryRun)
{
    // Both runs write below a temporary folder, so the game's own data is not touched.
    const support::TempFolder root("brushtrail_sounds");
    ASSERT_TRUE(assetgen::generateSounds(root.path() / "a"));
    ASSERT_TRUE(assetgen::generateSounds(root.path() / "b"));
    for (const auto& sound : kSounds) {
        const auto first = support::readFile(root.path() / "a" / "sounds" / sound.file);
        // Two empty reads would compare equal, so the first one must hold something for the next
        // check to mean anything.
        EXPECT_FALSE(first.empty()) << sound.file;
        EXPECT_TRUE(first == support::readFile(root.path() / "b" / "sounds" / sound.file)) << sound.file << " differs";
    }
}

} // namespace
