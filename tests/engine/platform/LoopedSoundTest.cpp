// The game's looped sounds as the mixer plays them (SDL_mixer's own decoders, on SDL's dummy
// device): each starts at once, without the silence and fade-in that a decoder which ignores the
// encoder's gapless information puts in front, and meets itself at the seam without a jump
// larger than the signal's own steps. A change of encoder or decoder cannot bring back a click
// or a gap on every repeat without this failing.
#include "engine/platform/sdl/SdlAudioBackend.h"

#include "engine/core/Log.h"
#include "engine/resource/DataFolder.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

using namespace engine;

namespace {

const char* const kLoops[] = { "sounds/gamestage_bg.mp3", "sounds/mapscene_bg.mp3", "sounds/footstep.mp3",
    "sounds/footstep_fast.ogg", "sounds/ding_loop.mp3", "sounds/flame.ogg", "sounds/drone_propeller.ogg" };

class LoopedSound : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        m_previousRoot = DataFolder::root();
        DataFolder::setRoot(BRUSHTRAIL_TEST_DATA);
        if (!DataFolder::exists(GetParam()))
            GTEST_SKIP() << "no generated sounds in " << BRUSHTRAIL_TEST_DATA;
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        m_audio = SdlAudioBackend::open();
        SDL_setenv("SDL_AUDIODRIVER", "", 1);
        ASSERT_TRUE(m_audio) << "SDL's dummy audio driver is missing";
    }
    void TearDown() override
    {
        m_audio.reset();
        DataFolder::setRoot(m_previousRoot);
    }

    std::unique_ptr<SdlAudioBackend> m_audio;

private:
    std::filesystem::path m_previousRoot;
};

TEST_P(LoopedSound, StartsAtOnceAndMeetsItselfAtTheSeam)
{
    const SdlAudioBackend::Samples decoded = m_audio->decodedSamples(GetParam());
    ASSERT_FALSE(decoded.samples.empty()) << GetParam() << " does not decode";
    const auto channels = static_cast<std::size_t>(decoded.channels);
    const std::size_t frames = decoded.samples.size() / channels;
    ASSERT_GT(frames, std::size_t(decoded.rate) / 10) << "shorter than 0.1 s";
    auto at = [&](std::size_t frame, std::size_t channel) {
        return static_cast<int>(decoded.samples[frame * channels + channel]);
    };
    // A decoder's lead-in is silence, then a ramp: the loop's first 2 ms must already carry as
    // much signal as any 2 ms of its last tenth of a second, where it comes round from.
    const std::size_t window = std::size_t(decoded.rate) / 500;
    auto loudness = [&](std::size_t from) {
        int peak = 0;
        for (std::size_t f = from; f < from + window; ++f)
            for (std::size_t c = 0; c < channels; ++c)
                peak = std::max(peak, std::abs(at(f, c)));
        return peak;
    };
    int tailQuietest = 1 << 16;
    for (std::size_t from = frames - std::size_t(decoded.rate) / 10; from + window <= frames; from += window)
        tailQuietest = std::min(tailQuietest, loudness(from));
    EXPECT_GE(loudness(0) * 2, tailQuietest) << GetParam() << " starts quieter than it ends: a lead-in";
    EXPECT_GT(loudness(0), 32) << GetParam() << " starts with silence";

    for (std::size_t c = 0; c < channels; ++c) {
        int largestStep = 0;
        for (std::size_t f = 1; f < frames; ++f)
            largestStep = std::max(largestStep, std::abs(at(f, c) - at(f - 1, c)));
        const int seam = std::abs(at(0, c) - at(frames - 1, c));
        EXPECT_LE(seam, largestStep) << GetParam() << " channel " << c << ": the seam jumps further than the sound ever does";
    }
}

INSTANTIATE_TEST_SUITE_P(Loops, LoopedSound, ::testing::ValuesIn(kLoops),
    [](const ::testing::TestParamInfo<const char*>& loop) {
        std::string name = std::filesystem::path(loop.param).stem().string();
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

} // namespace
