// The SDL_mixer backend on SDL's dummy audio device: decoding of .wav, .ogg and .mp3, ids,
// pause and resume, the decoded-file cache, and silence when there is no device.
#include "GlTestSupport.h"
#include "SoundFiles.h"

#include "engine/core/Log.h"
#include "engine/platform/sdl/SdlAudioBackend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>

using namespace engine;

namespace {

// Opens the backend on the device named by `driver` for the test's duration.
std::unique_ptr<SdlAudioBackend> openOn(const char* driver)
{
    // SDL reads this variable when its audio is initialised, so it has to be set before the
    // backend opens. The last argument replaces a value already present.
    SDL_setenv("SDL_AUDIODRIVER", driver, 1);
    auto backend = SdlAudioBackend::open();
    // The environment belongs to the whole process, so the driver name is taken out again once the
    // backend has opened.
    SDL_setenv("SDL_AUDIODRIVER", "", 1);
    return backend;
}

// Writes the tone on first use and reuses the file afterwards. The length in milliseconds is part
// of the name, as in audio/tone-500.wav, so tones of different lengths do not overwrite each
// other. The returned name is relative to the scratch data folder, the form in which the tests
// pass it to the backend.
std::string tone(const std::string& format, float seconds = 0.5f)
{
    const std::string name = "audio/tone-" + std::to_string(static_cast<int>(seconds * 1000)) + "." + format;
    if (!std::filesystem::exists(bttest::scratchData() / name)) {
        std::filesystem::create_directories(bttest::scratchData() / "audio");
        EXPECT_TRUE(bttest::writeTone(bttest::scratchData() / name, format, seconds)) << name;
    }
    return name;
}

TEST(SdlAudioBackend, WithoutADeviceThereIsNoBackend)
{
    // The capture has to exist before the backend is opened, because the failure is logged during
    // that call.
    log::Capture capture;
    EXPECT_EQ(openOn("no-such-audio-driver"), nullptr);
    EXPECT_GE(capture.lines().size(), 1u);
}

// The parameter is the file extension, which tone uses both as the format to write and as the end
// of the file name.
class SoundFormats : public testing::TestWithParam<std::string> { };

TEST_P(SoundFormats, PlaysWithAFreshIdEachTime)
{
    auto audio = openOn("dummy");
    ASSERT_TRUE(audio) << "SDL's dummy audio driver is missing";
    const std::string file = tone(GetParam());
    const int a = audio->play(file, true, 0.5f);
    const int b = audio->play(file, true, 1.0f);
    ASSERT_NE(a, kInvalidSoundId);
    ASSERT_NE(b, kInvalidSoundId);
    EXPECT_NE(a, b);
    EXPECT_TRUE(audio->isActive(a));
    EXPECT_TRUE(audio->isActive(b));
    EXPECT_EQ(audio->cachedCount(), 1u); // decoded once
}

INSTANTIATE_TEST_SUITE_P(Files, SoundFormats, testing::Values("wav", "ogg", "mp3"));

TEST(SdlAudioBackend, PauseResumeAndStopActOnOneSound)
{
    auto audio = openOn("dummy");
    ASSERT_TRUE(audio);
    const std::string file = tone("wav");
    // Both sounds come from the same file, which shows that an id stands for one playback and not
    // for the file.
    const int a = audio->play(file, true, 1);
    const int b = audio->play(file, true, 1);
    audio->pause(a);
    EXPECT_TRUE(audio->isPaused(a));
    EXPECT_FALSE(audio->isPaused(b));
    audio->resume(a);
    EXPECT_FALSE(audio->isPaused(a));
    audio->stop(a);
    EXPECT_FALSE(audio->isActive(a));
    EXPECT_TRUE(audio->isActive(b));
    // Calls with ids that are gone or were never given do nothing.
    for (int id : { a, kInvalidSoundId, 9999 }) {
        audio->stop(id);
        audio->pause(id);
        audio->resume(id);
        audio->setVolume(id, 0.3f);
    }
    EXPECT_TRUE(audio->isActive(b));
}

TEST(SdlAudioBackend, PauseAllAndResumeAllCoverEverySound)
{
    auto audio = openOn("dummy");
    ASSERT_TRUE(audio);
    // Two formats are used so that the calls must reach sounds from different cached files.
    const int a = audio->play(tone("wav"), true, 1);
    const int b = audio->play(tone("ogg"), true, 1);
    audio->pauseAll();
    EXPECT_TRUE(audio->isPaused(a));
    EXPECT_TRUE(audio->isPaused(b));
    audio->resumeAll();
    EXPECT_FALSE(audio->isPaused(a));
    EXPECT_FALSE(audio->isPaused(b));
    audio->stopAll();
    EXPECT_FALSE(audio->isActive(a));
    EXPECT_FALSE(audio->isActive(b));
}

TEST(SdlAudioBackend, MoreSoundsThanChannelsAllPlay)
{
    auto audio = openOn("dummy");
    ASSERT_TRUE(audio);
    std::vector<int> ids;
    // SDL_mixer starts with eight mixing channels, so seventy sounds need more to be allocated.
    // The ids are checked only after the last play, which also catches an early sound being cut
    // off to make room for a later one.
    for (int i = 0; i < 70; ++i)
        ids.push_back(audio->play(tone("wav"), true, 1));
    for (int id : ids)
        EXPECT_TRUE(audio->isActive(id));
}

TEST(SdlAudioBackend, UncacheStopsTheFilesSoundsAndForgetsIt)
{
    auto audio = openOn("dummy");
    ASSERT_TRUE(audio);
    audio->preload(tone("wav"));
    audio->preload(tone("mp3"));
    EXPECT_EQ(audio->cachedCount(), 2u);
    // Playing preloaded files adds no cache entries, so the count is still 2 here and drops to 1
    // once the wav is uncached.
    const int a = audio->play(tone("wav"), true, 1);
    const int b = audio->play(tone("mp3"), true, 1);
    // A sound ends together with its file's cache entry, while sounds from other files go on.
    audio->uncache(tone("wav"));
    EXPECT_FALSE(audio->isActive(a));
    EXPECT_TRUE(audio->isActive(b));
    EXPECT_EQ(audio->cachedCount(), 1u);
    audio->uncacheAll();
    EXPECT_FALSE(audio->isActive(b));
    EXPECT_EQ(audio->cachedCount(), 0u);
    // Playing again decodes it again.
    EXPECT_NE(audio->play(tone("wav"), false, 1), kInvalidSoundId);
}

TEST(SdlAudioBackend, MissingAndBrokenFilesGiveNoIdAndALogLine)
{
    auto audio = openOn("dummy");
    ASSERT_TRUE(audio);
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before play reads it.
    std::ofstream(bttest::scratchData() / "audio/broken.ogg") << "not a sound at all";
    for (const char* file : { "audio/missing.ogg", "audio/broken.ogg" }) {
        log::Capture capture;
        EXPECT_EQ(audio->play(file, false, 1), kInvalidSoundId) << file;
        EXPECT_GE(capture.lines().size(), 1u) << file;
    }
    // A failed decode must leave no entry behind, or a later play could find a broken one.
    EXPECT_EQ(audio->cachedCount(), 0u);
}

} // namespace
