// The audio engine's forwarding and the recording backend the game's sound tests rely on.
#include "engine/audio/RecordingAudioBackend.h"

#include <gtest/gtest.h>

using engine::AudioEngine;
using engine::RecordingAudioBackend;
using Op = RecordingAudioBackend::Op;

namespace {

// Installs a recorder for one test and restores silence afterwards.
class AudioEngineTest : public ::testing::Test {
protected:
    // The engine takes ownership of the recorder. The raw pointer has to be fetched before the
    // move, which leaves the unique_ptr empty.
    void SetUp() override
    {
        auto recorder = std::make_unique<RecordingAudioBackend>();
        m_recorder = recorder.get();
        AudioEngine::instance().setBackend(std::move(recorder));
    }
    // The engine is a singleton, so a recorder left in place would carry over into later tests.
    void TearDown() override { AudioEngine::instance().setBackend(nullptr); }
    RecordingAudioBackend* m_recorder = nullptr;
};

TEST(AudioEngine, IsSilentWithoutABackend)
{
    auto& audio = AudioEngine::instance();
    // This test has no fixture to set the backend, so it clears it itself. The stop calls below
    // have nothing to act on and only need to return.
    audio.setBackend(nullptr);
    EXPECT_EQ(audio.play("sounds/arrow.mp3", false, 0.5f), engine::kInvalidSoundId);
    audio.stop(engine::kInvalidSoundId);
    audio.stopAll();
}

TEST_F(AudioEngineTest, ForwardsEveryCallInOrder)
{
    auto& audio = AudioEngine::instance();
    audio.preload("sounds/applause.mp3");
    const int music = audio.play("sounds/gamestage_bg.mp3", true, 0.65f);
    // Leaves out loop and volume; the expected record shows that they default to false and 1.
    const int tick = audio.play("sounds/button_tick.mp3");
    audio.setVolume(music, 0.3f);
    audio.pause(music);
    audio.resume(music);
    audio.stop(tick);
    audio.pauseAll();
    audio.resumeAll();
    audio.stopAll();
    audio.uncache("sounds/applause.mp3");
    audio.uncacheAll();

    // Fields not named in a row keep the defaults of Call. The two ids come from the play calls
    // above, so the test doesn't depend on how the recorder numbers its sounds.
    const std::vector<RecordingAudioBackend::Call> expected = {
        {.op = Op::Preload, .file = "sounds/applause.mp3"},
        {.op = Op::Play, .file = "sounds/gamestage_bg.mp3", .loop = true, .volume = 0.65f, .id = music},
        {.op = Op::Play, .file = "sounds/button_tick.mp3", .loop = false, .volume = 1.0f, .id = tick},
        {.op = Op::SetVolume, .volume = 0.3f, .id = music},
        {.op = Op::Pause, .id = music},
        {.op = Op::Resume, .id = music},
        {.op = Op::Stop, .id = tick},
        {.op = Op::PauseAll},
        {.op = Op::ResumeAll},
        {.op = Op::StopAll},
        {.op = Op::Uncache, .file = "sounds/applause.mp3"},
        {.op = Op::UncacheAll},
    };
    EXPECT_EQ(m_recorder->calls(), expected);
    EXPECT_NE(music, tick);
    EXPECT_EQ(m_recorder->calls(Op::Play).size(), 2u);
}

TEST_F(AudioEngineTest, TracksWhichSoundsPlayAndWhichArePaused)
{
    auto& audio = AudioEngine::instance();
    const int flame = audio.play("sounds/flame.ogg", true, 0.7f);
    const int steps = audio.play("sounds/footstep.mp3", true, 1.0f);
    EXPECT_EQ(m_recorder->fileOf(flame), "sounds/flame.ogg");

    audio.pause(flame);
    EXPECT_FALSE(m_recorder->isPlaying(flame));
    EXPECT_TRUE(m_recorder->isPaused(flame));
    // flame is already paused on its own here. resumeAll makes no distinction and wakes it
    // together with steps.
    audio.pauseAll();
    EXPECT_TRUE(m_recorder->playingIds().empty());
    audio.resumeAll();
    EXPECT_TRUE(m_recorder->isPlaying(flame) && m_recorder->isPlaying(steps));
    audio.stop(steps);
    EXPECT_EQ(m_recorder->playingIds(), std::set<int>{flame});
    // Paused again so that stopAll is seen to drop paused sounds as well as playing ones.
    audio.pause(flame);
    audio.stopAll();
    EXPECT_FALSE(m_recorder->isPlaying(flame) || m_recorder->isPaused(flame));

    audio.preload("sounds/drop_object.mp3");
    EXPECT_TRUE(m_recorder->preloaded().contains("sounds/drop_object.mp3"));
    audio.uncache("sounds/drop_object.mp3");
    // Empty although two files were played earlier: playing a file doesn't count as preloading it.
    EXPECT_TRUE(m_recorder->preloaded().empty());
}

} // namespace
