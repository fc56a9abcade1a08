// The sound centre: the sound switch, the shared flame loop and the stage music, recorded by the
// audio backend.
#include "support/EngineFixture.h"

#include "text/GAVCenter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace DenGame;
using engine::RecordingAudioBackend;

namespace {

// Files the sound centre is expected to hand to the backend. The table below compares them as
// text, so a renamed asset must be changed here too.
constexpr const char* kFlame = "sounds/flame.ogg";
constexpr const char* kMusic = "sounds/gamestage_bg.mp3";

// Gives each test a recording backend and a sound centre of its own. The centre is a singleton, so
// it is released before and after each test; the next centre() then builds a new one, which reads
// the stored sound switch again.
class AVCenterTest : public ::testing::Test {
protected:
    void SetUp() override { GAVCenter::release(); }
    void TearDown() override { GAVCenter::release(); }

    static GAVCenter& centre() { return *GAVCenter::getInstance(); }

    // Files now playing, with their loop flag and volume, in the order they started.
    [[nodiscard]] std::vector<RecordingAudioBackend::Call> playing() const
    {
        // Takes the recorded Play calls in order and keeps those whose id the backend still
        // reports as playing. The volume is therefore the one passed at the start of the sound.
        std::vector<RecordingAudioBackend::Call> result;
        for (const auto& call : audio->calls(RecordingAudioBackend::Op::Play))
            if (audio->isPlaying(call.id))
                result.push_back(call);
        return result;
    }

private:
    // Must stay declared above audio: members are initialised in declaration order, and audio's
    // initialiser asks this one for the backend.
    support::EngineServices m_services;

protected:
    RecordingAudioBackend* audio = m_services.audio();
};

enum class Step { FlameOn, FlameOff, SoundOff, SoundOn, StopAll, MusicOn, MusicOff };

struct Played {
    std::string file;
    bool loop;
    float volume;
};

struct SoundCase {
    const char* name;
    std::vector<Step> steps;
    std::vector<Played> playing; // what plays at the end, in starting order
    // Counts stopped sounds as well, which tells a loop that ran on from one that was stopped and
    // started again.
    int playCalls; // sounds started in all
};

// GoogleTest finds this by argument lookup and prints the case name in a failure instead of the
// bytes of the struct.
void PrintTo(const SoundCase& c, std::ostream* out) { *out << c.name; }

class SoundScript : public AVCenterTest, public ::testing::WithParamInterface<SoundCase> { };

TEST_P(SoundScript, PlaysWhatTheScriptLeavesRunning)
{
    const SoundCase& c = GetParam();
    for (Step step : c.steps) {
        switch (step) {
        case Step::FlameOn:
            centre().playFlameSound();
            break;
        case Step::FlameOff:
            centre().stopFlameSound();
            break;
        case Step::SoundOff:
            centre().soundOff();
            break;
        case Step::SoundOn:
            centre().soundOn();
            break;
        case Step::StopAll:
            centre().stopAllSounds();
            break;
        case Step::MusicOn:
            centre().playStageBgSound();
            break;
        case Step::MusicOff:
            centre().stopStageBgSound();
            break;
        }
    }

    const auto now = playing();
    // A fatal check, because the loop below indexes both lists by the same i.
    ASSERT_EQ(now.size(), c.playing.size());
    for (std::size_t i = 0; i < now.size(); ++i) {
        EXPECT_EQ(now[i].file, c.playing[i].file);
        EXPECT_EQ(now[i].loop, c.playing[i].loop);
        EXPECT_FLOAT_EQ(now[i].volume, c.playing[i].volume);
    }
    EXPECT_EQ(audio->calls(RecordingAudioBackend::Op::Play).size(), std::size_t(c.playCalls));
}

using S = Step;
// A flame first lit plays at 0.7, while one brought back by soundOn() plays at 1.0, so the volume
// shows which path started the loop. These objects are built in order of definition and copied
// into kScripts, so they stay above it.
const Played kFlameLoop{kFlame, true, 0.7f};
const Played kFlameRestarted{kFlame, true, 1.0f};
const Played kMusicLoop{kMusic, true, 0.65f};

// Flame starts are counted and share one loop. In the restart case the first flame is call 1, the
// second adds none, music is call 2, and soundOn() restarts both as calls 3 and 4. In the last
// case stopAllSounds() ends the loop but keeps the count at 1; the next flame makes it 2, so one
// stop leaves 1 and the loop goes on.
const SoundCase kScripts[] = {
    {"TwoFlameFloorsShareOneLoop", {S::FlameOn, S::FlameOn}, {kFlameLoop}, 1},
    {"OneOfTwoFlamesStopsAndTheLoopGoesOn", {S::FlameOn, S::FlameOn, S::FlameOff}, {kFlameLoop}, 1},
    {"TheLastFlameStopsTheLoop", {S::FlameOn, S::FlameOn, S::FlameOff, S::FlameOff}, {}, 1},
    {"ExtraStopsDoNotGoBelowZero", {S::FlameOff, S::FlameOff, S::FlameOn}, {kFlameLoop}, 1},
    {"SoundOnRestartsFlameAtFullVolumeAndMusic", {S::FlameOn, S::FlameOn, S::MusicOn, S::SoundOff, S::SoundOn},
        {kFlameRestarted, kMusicLoop}, 4},
    {"SoundOnWithoutFlamesStartsOnlyMusic", {S::SoundOff, S::SoundOn}, {kMusicLoop}, 1},
    {"FlamesLitWhileSoundIsOffAreNotCounted", {S::SoundOff, S::FlameOn, S::SoundOn}, {kMusicLoop}, 1},
    {"SoundOnWhileAlreadyOnLeavesOneFlameLoop", {S::FlameOn, S::SoundOn}, {kFlameRestarted, kMusicLoop}, 3},
    {"MusicStartsOnce", {S::MusicOn, S::MusicOn}, {kMusicLoop}, 1},
    {"MusicStartsAgainAfterStopAll", {S::MusicOn, S::StopAll, S::MusicOn}, {kMusicLoop}, 2},
    {"MusicStops", {S::MusicOn, S::MusicOff, S::MusicOff}, {}, 1},
    {"NoMusicWhileSoundIsOff", {S::SoundOff, S::MusicOn}, {}, 0},
    {"StopAllKeepsTheFlameCount", {S::FlameOn, S::StopAll, S::FlameOn, S::FlameOff}, {kFlameLoop}, 2},
};

// The case name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(AVCenter, SoundScript, ::testing::ValuesIn(kScripts),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(AVCenterTest, SoundOffPlaysNothingAndReturnsNoId)
{
    centre().soundOff();
    // Drops whatever soundOff() recorded, so the empty list at the end speaks only for playSound()
    // and stopSound().
    audio->clearCalls();

    int id = centre().playSound("sounds/arrow.mp3", false, 0.5f);
    EXPECT_EQ(id, -1);
    centre().stopSound(id);
    EXPECT_EQ(id, -1);
    EXPECT_TRUE(audio->calls().empty());
}

TEST_F(AVCenterTest, PlaySoundForwardsFileLoopAndVolumeAndStopClearsTheId)
{
    int id = centre().playSound("sounds/footstep.mp3", true, 0.5f);
    ASSERT_NE(id, -1);
    EXPECT_EQ(audio->calls(RecordingAudioBackend::Op::Play).front(),
        (RecordingAudioBackend::Call{RecordingAudioBackend::Op::Play, "sounds/footstep.mp3", true, 0.5f, id}));

    // stopSound() sets the caller's variable to -1, so the backend's id is copied first.
    const int started = id;
    centre().stopSound(id);
    EXPECT_EQ(id, -1);
    EXPECT_FALSE(audio->isPlaying(started));
}

TEST_F(AVCenterTest, TheSwitchIsStoredAndReadAtTheNextStart)
{
    centre().soundOff();
    // The default passed is the opposite of the expected value, so a key that was never written
    // fails the check.
    EXPECT_FALSE(engine::KeyValueStore::instance().getBool("sound_on", true));
    GAVCenter::release();
    EXPECT_FALSE(centre().isSoundOn());

    centre().soundOn();
    EXPECT_TRUE(engine::KeyValueStore::instance().getBool("sound_on", false));
    GAVCenter::release();
    EXPECT_TRUE(centre().isSoundOn());
}

TEST_F(AVCenterTest, SoundOffStopsEveryPlayingSound)
{
    centre().playSound("sounds/footstep.mp3", true, 1.0f);
    centre().playFlameSound();
    centre().soundOff();
    EXPECT_TRUE(audio->playingIds().empty());
}

TEST_F(AVCenterTest, PreloadWorksWhileSoundIsOff)
{
    centre().soundOff();
    centre().preloadSound("sounds/firework.mp3");
    EXPECT_TRUE(audio->preloaded().contains("sounds/firework.mp3"));
}

} // namespace
