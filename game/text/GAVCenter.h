// The sound centre: every sound of the game goes through it, so that the player's sound switch
// silences all of them; it also keeps the one stage-music loop and the shared flame loop.
#pragma once

#include <string>

namespace DenGame {

class GAVCenter {
public:
    // The singleton, made (and initialised) on first use.
    static GAVCenter* getInstance();
    // Destroys the singleton; the next getInstance() makes a fresh one. Plays and stops nothing.
    static void release();

    GAVCenter(const GAVCenter&) = delete;
    GAVCenter& operator=(const GAVCenter&) = delete;

    // Reads the sound switch ("sound_on", on when absent) and forgets the burning flame floors.
    void init();

    // Starts the file and returns its id; -1 and nothing played while sound is off.
    int playSound(const std::string& file, bool loop = false, float volume = 1.0f);
    // Stops the sound unless id is -1, then sets id to -1.
    void stopSound(int& id);
    // Stops everything; the flame and stage-music ids become -1 (the flame count stays).
    void stopAllSounds();
    // Loads the file into the audio cache ahead of its first play.
    void preloadSound(const std::string& file);

    // The player's switch, stored in "sound_on".
    void soundOff();
    // Restarts the flame loop (at full volume) if flame floors burn, then the stage music.
    void soundOn();
    [[nodiscard]] bool isSoundOn() const { return m_soundOn; }

    // A flame floor starts or stops burning; one loop plays while any burns. Ignored while
    // sound is off.
    void playFlameSound();
    void stopFlameSound();

    // The stage music loop: started once, until stopped or until everything stops.
    void playStageBgSound();
    void stopStageBgSound();

private:
    GAVCenter();
    void startFlameLoop(float volume);

    int m_flameSound = -1;
    int m_flameCount = 0;
    int m_stageMusic = -1;
    bool m_soundOn = true;
};

} // namespace DenGame
