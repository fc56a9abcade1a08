// The sound centre over the engine's audio engine.
#include "text/GAVCenter.h"

#include "engine/audio/AudioEngine.h"
#include "map/GGameProgress.h"

#include <algorithm>
#include <memory>

namespace DenGame {
namespace {

constexpr const char* kFlameSound = "sounds/flame.ogg";
constexpr const char* kStageMusic = "sounds/gamestage_bg.mp3";

// Returns a reference so that getInstance() and release() act on the same pointer.
std::unique_ptr<GAVCenter>& instanceSlot()
{
    static std::unique_ptr<GAVCenter> instance;
    return instance;
}

engine::AudioEngine& audio() { return engine::AudioEngine::instance(); }

} // namespace

GAVCenter* GAVCenter::getInstance()
{
    auto& slot = instanceSlot();
    if (!slot)
        slot.reset(new GAVCenter);
    return slot.get();
}

// Pointers handed out earlier dangle after this; the next getInstance() builds a new centre with a
// flame count of 0.
void GAVCenter::release() { instanceSlot().reset(); }

GAVCenter::GAVCenter() { init(); }

void GAVCenter::init()
{
    m_soundOn = GGameProgress::isSoundOn();
    m_flameCount = 0;
}

int GAVCenter::playSound(const std::string& file, bool loop, float volume)
{
    if (!m_soundOn)
        return -1;
    return audio().play(file, loop, volume);
}

// Resets the caller's id to -1, so a second stop does nothing.
void GAVCenter::stopSound(int& id)
{
    if (id == -1)
        return;
    audio().stop(id);
    id = -1;
}

void GAVCenter::stopAllSounds()
{
    audio().stopAll();
    // Without these resets, playStageBgSound() would take the music as still running and not
    // restart it.
    m_flameSound = -1;
    m_stageMusic = -1;
}

void GAVCenter::preloadSound(const std::string& file) { audio().preload(file); }

void GAVCenter::soundOff()
{
    m_soundOn = false;
    stopAllSounds();
    GGameProgress::setSoundOn(false);
}

void GAVCenter::soundOn()
{
    // Must be set before playStageBgSound(), since playSound() returns -1 while the flag is false.
    m_soundOn = true;
    GGameProgress::setSoundOn(true);
    if (m_flameCount > 0)
        startFlameLoop(1.0f);
    playStageBgSound();
}

void GAVCenter::playFlameSound()
{
    if (!m_soundOn)
        return;
    ++m_flameCount;
    // Flames share one loop: two starts then one stop leave the count at 1 and the loop playing.
    // An id of -1 with a count above 1, as after stopAllSounds(), starts it again.
    if (m_flameCount > 1 && m_flameSound != -1)
        return;
    startFlameLoop(0.7f);
}

void GAVCenter::stopFlameSound()
{
    if (!m_soundOn)
        return;
    m_flameCount = std::max(m_flameCount - 1, 0);
    if (m_flameCount == 0)
        stopSound(m_flameSound);
}

void GAVCenter::playStageBgSound()
{
    if (m_stageMusic == -1)
        m_stageMusic = playSound(kStageMusic, true, 0.65f);
}

void GAVCenter::stopStageBgSound() { stopSound(m_stageMusic); }

// Skips the m_soundOn check in playSound(), so callers must ensure sound is on.
void GAVCenter::startFlameLoop(float volume)
{
    // A loop whose id were overwritten could never be stopped again.
    stopSound(m_flameSound);
    m_flameSound = audio().play(kFlameSound, true, volume);
}

} // namespace DenGame
