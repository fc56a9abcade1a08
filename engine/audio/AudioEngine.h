// The audio interface the game plays through: files by path (relative to the data folder),
// one integer id per playing sound, -1 for none. Backends: the SDL mixer on desktop, a
// recorder for tests, silence when there is no device.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

inline constexpr int kInvalidSoundId = -1;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Starts the file; returns its id, or kInvalidSoundId when it cannot be played.
    virtual int play(std::string_view file, bool loop, float volume) = 0;
    virtual void stop(int id) = 0;
    virtual void pause(int id) = 0;
    virtual void resume(int id) = 0;
    virtual void stopAll() = 0;
    virtual void pauseAll() = 0;
    virtual void resumeAll() = 0;
    virtual void setVolume(int id, float volume) = 0;
    virtual void preload(std::string_view file) = 0;
    virtual void uncache(std::string_view file) = 0;
    virtual void uncacheAll() = 0;
};

// The process-wide audio engine: forwards to the installed backend (silence by default).
class AudioEngine {
public:
    static AudioEngine& instance();
    // Installs a backend; null restores silence. Returns the previous one.
    std::unique_ptr<AudioBackend> setBackend(std::unique_ptr<AudioBackend> backend);
    [[nodiscard]] AudioBackend& backend() noexcept { return *m_backend; }

    int play(std::string_view file, bool loop = false, float volume = 1.0f) { return m_backend->play(file, loop, volume); }
    void stop(int id) { m_backend->stop(id); }
    void pause(int id) { m_backend->pause(id); }
    void resume(int id) { m_backend->resume(id); }
    void stopAll() { m_backend->stopAll(); }
    void pauseAll() { m_backend->pauseAll(); }
    void resumeAll() { m_backend->resumeAll(); }
    void setVolume(int id, float volume) { m_backend->setVolume(id, volume); }
    void preload(std::string_view file) { m_backend->preload(file); }
    void uncache(std::string_view file) { m_backend->uncache(file); }
    void uncacheAll() { m_backend->uncacheAll(); }

private:
    AudioEngine();
    std::unique_ptr<AudioBackend> m_backend;
};

} // namespace engine
