// The pieces the sounds are made with: the encoders keep every sample (no gap, no padding),
// scores catch slips, and loops come out exactly as long as written.
#include "AudioDecode.h"
#include "support/TempFolder.h"

#include "FileOut.h"
#include "sound/Encoders.h"
#include "sound/Song.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace assetgen::sound;

// Builds the encoder test's input at half of full scale. The channels get different pitches, 440
// and 660 Hz, so a decoder that swapped or merged them would miss the tolerance. Without stereo,
// the right channel stays empty.
Audio tone(double seconds, bool stereo)
{
    Audio audio;
    Oscillator left, right;
    audio.left = render(seconds, [&](double) { return 0.5 * left.sine(440); });
    if (stereo)
        audio.right = render(seconds, [&](double) { return 0.5 * right.sine(660); });
    return audio;
}

struct EncoderCase {
    const char* extension;
    bool stereo;
};

class Encoder : public ::testing::TestWithParam<EncoderCase> { };

TEST_P(Encoder, DecodesToTheSameSamplesAndLength)
{
    const auto& param = GetParam();
    const Audio audio = tone(0.75, param.stereo);
    std::string error;
    const bool ogg = std::string(param.extension) == ".ogg";
    // The extension picks the encoder, and the same extension later names the file the decoder
    // opens.
    const Bytes bytes = ogg ? encodeOgg(audio, 0.3f, error) : encodeMp3(audio, param.stereo ? 112 : 64, error);
    ASSERT_TRUE(error.empty()) << error;
    const support::TempFolder folder("brushtrail_encoder");
    const auto path = folder.path() / (std::string("tone") + param.extension);
    ASSERT_TRUE(assetgen::writeFileAtomically(path, std::string(bytes.begin(), bytes.end())));

    const auto decoded = assettest::decodeAudio(path, error);
    ASSERT_TRUE(error.empty()) << error;
    // The channel and frame counts must match before the samples are compared: the loop below
    // indexes the decoded buffer by the original's length.
    ASSERT_EQ(decoded.channels, param.stereo ? 2 : 1);
    ASSERT_EQ(decoded.frames(), audio.frames());
    double worst = 0;
    for (std::size_t i = 0; i < audio.frames(); ++i) {
        // Decoded samples are interleaved, the originals are kept per channel. In stereo, frame 3
        // has its left sample at index 6 and its right one at 7.
        worst = std::max(worst, double(std::abs(decoded.samples[i * std::size_t(decoded.channels)] - audio.left[i])));
        if (param.stereo)
            worst = std::max(worst, double(std::abs(decoded.samples[i * 2 + 1] - audio.right[i])));
    }
    // The limit also catches a shift in time. At 44100 samples a second, a 440 Hz tone of
    // amplitude 0.5 that slips by four samples is already off by about 0.125.
    EXPECT_LT(worst, 0.1) << "lossy, but the same tone in the same place";
}

INSTANTIATE_TEST_SUITE_P(BothFormats, Encoder,
    ::testing::Values(EncoderCase { ".mp3", false }, EncoderCase { ".mp3", true }, EncoderCase { ".ogg", false },
        EncoderCase { ".ogg", true }),
    [](const ::testing::TestParamInfo<EncoderCase>& param) {
        // Adding 1 skips the dot, which GoogleTest does not accept in a test name: ".mp3" in
        // stereo becomes "mp3_stereo".
        return std::string(param.param.extension + 1) + (param.param.stereo ? "_stereo" : "_mono");
    });

TEST(Score, ABarOfTheWrongLengthIsReported)
{
    Song song;
    // The first bar adds up to 1 + 1 + 1 = 3 beats and the second to 4, so the error has to name
    // the first, counted from 1.
    song.parts = { { Instrument::Marimba, "C4:1 E4:1 G4:1 | C5:4 |" } };
    std::string error;
    const Audio audio = renderSong(song, error);
    EXPECT_EQ(audio.frames(), 0u);
    EXPECT_NE(error.find("bar 1"), std::string::npos) << error;
}

TEST(Score, AnUnknownNoteIsReported)
{
    Song song;
    song.parts = { { Instrument::Marimba, "C4:1 H4:1" } };
    std::string error;
    EXPECT_EQ(renderSong(song, error).frames(), 0u);
    // The message must quote the whole token, length included, so that it can be found in the
    // score.
    EXPECT_NE(error.find("H4:1"), std::string::npos) << error;
}

// A loop lasts exactly its beats and its ends meet.
TEST(Score, ALoopLastsItsBeatsAndItsEndsMeet)
{
    Song song;
    song.bpm = 120;
    song.beats = 4;
    song.loop = true;
    song.parts = { { Instrument::Harp, "C4:1 E4:1 G4:1 C5:1 |" }, { Instrument::Pad, "C3+G3:4 |", 0.5f, 0, 0, 1.0 } };
    std::string error;
    const Audio audio = renderSong(song, error);
    ASSERT_TRUE(error.empty()) << error;
    // Four beats at 120 a minute take 4 x 0.5 = 2 seconds; notes still ringing then must not make
    // the loop longer.
    EXPECT_EQ(audio.frames(), framesOf(2.0));
    ASSERT_TRUE(audio.stereo());
    for (const Mono* channel : { &audio.left, &audio.right }) {
        double steps = 0;
        for (std::size_t i = 1; i < channel->size(); ++i)
            steps += std::abs((*channel)[i] - (*channel)[i - 1]);
        const double usualStep = steps / double(channel->size() - 1);
        // The seam may be up to three times the average step, and the small constant keeps a
        // nearly silent channel from failing on rounding.
        EXPECT_LE(std::abs(channel->front() - channel->back()), 3 * usualStep + 1e-4);
    }
}

// A note still ringing when the loop ends is heard again at its start, as it would be when
// the loop repeats.
TEST(Score, ARingPastTheLoopEndComesBackAtItsStart)
{
    Song song;
    song.bpm = 120;
    song.beats = 4;
    song.loop = true;
    // With the room's wet part at 0, sound at the start has to be the note's own ring.
    song.room.wet = 0;
    song.parts = { { Instrument::Harp, "r:3 C4:1 |" } };
    std::string error;
    const Audio audio = renderSong(song, error);
    ASSERT_TRUE(error.empty()) << error;
    double head = 0;
    // The three beats of rest last 1.5 seconds, so the first 0.05 seconds would be silent if
    // nothing wrapped round.
    for (std::size_t i = 0; i < framesOf(0.05); ++i)
        head = std::max(head, double(std::abs(audio.left[i])));
    EXPECT_GT(head, 0.01);
}

} // namespace
